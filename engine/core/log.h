#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One log for the whole process. Lines go to every sink; the game writes its own
// prefixes ("ERROR: ", "WARNING: ") as part of the text.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

class Log {
public:
    static void write(std::string_view line);
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();
};

inline void logLine(std::string_view line) {
    Log::write(line);
}

// Whether a line tells of something gone wrong: a warning, an error, an exception.
bool isProblemLine(std::string_view line);

// The terminal: by default only the lines that tell of problems; everything when verbose.
class StderrSink : public LogSink {
public:
    explicit StderrSink(bool everything = false) : everything_(everything) {}
    void write(std::string_view line) override;

private:
    bool everything_;
};

class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    bool ok() const { return file_ != nullptr; }
    void write(std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory; tests read it. Installs itself for its lifetime.
class LogCapture : public LogSink, public std::enable_shared_from_this<LogCapture> {
public:
    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// RAII capture for tests: installed on construction, removed on destruction.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    LogCapture& operator*() { return *capture_; }
    LogCapture* operator->() { return capture_.get(); }

private:
    std::shared_ptr<LogCapture> capture_;
};

} // namespace eng
