#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> all;
    return all;
}
} // namespace

void Log::write(std::string_view line) {
    // Copy: a sink may remove itself while writing.
    auto current = sinks();
    for (auto& s : current) s->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks().push_back(std::move(sink)); }

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& all = sinks();
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void Log::clearSinks() { sinks().clear(); }

void StderrSink::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

FileSink::FileSink(const std::string& path) { file_ = std::fopen(path.c_str(), "w"); }

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(std::string_view line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

std::size_t LogCapture::count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) { Log::addSink(capture_); }
ScopedLogCapture::~ScopedLogCapture() { Log::removeSink(capture_); }

} // namespace eng
