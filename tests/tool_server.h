#pragma once
// "tollimere-tool news serve|web serve DIR --port 0 ...", run as the tests' local server: started
// on a free loopback port, its request log kept in a file, stopped by itself after the bounds its
// arguments give and by the test at its end.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ToolServer {
public:
    bool start(const std::vector<std::string>& args, const std::filesystem::path& log) {
        int out[2];
        if (::pipe(out) != 0) return false;
        const std::string tool = std::string(TOLLIMERE_BIN_DIR) + "/tollimere-tool";
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execv(tool.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        file_ = ::fdopen(out[0], "r");
        char line[512];
        // "news serve: serving DIR on http://127.0.0.1:PORT"
        if (!file_ || !std::fgets(line, sizeof line, file_)) return false;
        const std::string s(line);
        const auto at = s.rfind("http://127.0.0.1:");
        if (at == std::string::npos) return false;
        base_ = s.substr(at, s.find_first_of("\r\n", at) - at);
        port_ = std::stoi(base_.substr(base_.rfind(':') + 1));
        logPath_ = log;
        logger_ = std::thread([this] {
            std::ofstream logFile(logPath_);
            char l[512];
            while (std::fgets(l, sizeof l, file_))
                logFile << l << std::flush;
        });
        return true;
    }
    // Waits for the server to stop by itself; its exit status.
    int wait() {
        int status = -1;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        if (logger_.joinable()) logger_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Stops it now, before the test removes the folder its log is written to.
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (logger_.joinable()) logger_.join();
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }
    ~ToolServer() { stop(); }
    const std::string& base() const { return base_; }
    int port() const { return port_; }
    std::string log() const {
        std::ifstream in(logPath_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t served(const std::string& path) const {
        const std::string text = log(), needle = "GET " + path + " -> 200";
        std::size_t n = 0;
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    pid_t pid_ = -1;
    std::FILE* file_ = nullptr;
    std::thread logger_;
    std::string base_;
    int port_ = 0;
    std::filesystem::path logPath_;
};
