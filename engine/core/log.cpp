/*
 * Fans each line out to a process-wide list of sinks, which here write to the terminal or a file
 * or keep lines in memory. One lock guards the list but is never held while a sink writes, so a
 * sink may itself log or change the list.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> all;
    return all;
}
// The window's opening thread may log while the game's thread does.
std::mutex& sinksLock() {
    static std::mutex m;
    return m;
}
} // namespace

void Log::write(std::string_view line) {
    // Copy: a sink may remove itself while writing.
    std::unique_lock lock(sinksLock());
    auto current = sinks();
    // The mutex is not recursive, so a sink calling back into Log would deadlock if it were still
    // held. The copied pointers keep a sink alive, so one removed meanwhile may still get this
    // line.
    lock.unlock();
    for (auto& s : current)
        s->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(sinksLock());
    sinks().push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(sinksLock());
    auto& all = sinks();
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void Log::clearSinks() {
    std::lock_guard lock(sinksLock());
    sinks().clear();
}

bool isProblemLine(std::string_view line) {
    for (std::string_view start : {"ERROR", "WARNING", "FATAL"})
        if (line.starts_with(start)) return true;
    // These count anywhere, with case and colon: "Load Error: x" is a problem, "no errors" is not.
    for (std::string_view inside : {"Exception", "Error:", "ERROR:", "WARNING:"})
        if (line.find(inside) != std::string_view::npos) return true;
    return false;
}

void StderrSink::write(std::string_view line) {
    if (!everything_ && !isProblemLine(line)) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

FileSink::FileSink(const std::string& path) {
    // Empties an existing file. On failure file_ is null and write() does nothing.
    file_ = std::fopen(path.c_str(), "w");
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(std::string_view line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed line by line, so a crash of the process loses none already written.
    std::fflush(file_);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t LogCapture::count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice counts once.
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) {
    Log::addSink(capture_);
}
ScopedLogCapture::~ScopedLogCapture() {
    Log::removeSink(capture_);
}

} // namespace eng
