#include "engine/core/trace.h"

#include <map>

namespace eng {
namespace {
std::map<std::string, Trace::Writer>& writers() {
    static std::map<std::string, Trace::Writer> all;
    return all;
}

void writeProviders(JsonWriter& w, const std::function<void(const std::string&)>& before = {}) {
    for (auto& [k, write] : writers()) {
        if (before) before(k);
        const JsonWriter::Mark start = w.mark();
        w.key(k);
        if (!write(w)) w.rewind(start);
    }
}
} // namespace

void Trace::addWriter(std::string key, Writer w) { writers()[std::move(key)] = std::move(w); }

void Trace::addProvider(std::string key, Provider p) {
    addWriter(std::move(key), [p = std::move(p)](JsonWriter& w) {
        nlohmann::json v = p();
        if (v.is_null()) return false;
        w.value(v);
        return true;
    });
}

void Trace::writeFrame(std::string& out, long long frame, double time) {
    JsonWriter w(out);
    w.beginObject();
    // The frame and the time go in their places among the keys, so nothing need be sorted.
    bool frameDone = false, timeDone = false;
    auto clock = [&](const std::string& next) {
        if (!frameDone && next > "frame") {
            w.field("frame", frame);
            frameDone = true;
        }
        if (!timeDone && next > "time") {
            w.field("time", time);
            timeDone = true;
        }
    };
    writeProviders(w, clock);
    clock("~"); // after every key
    w.endObject();
}

nlohmann::json Trace::snapshot() {
    std::string text;
    JsonWriter w(text);
    w.beginObject();
    writeProviders(w);
    w.endObject();
    return nlohmann::json::parse(text);
}

} // namespace eng
