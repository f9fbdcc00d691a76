#include "engine/core/trace.h"

#include <map>
#include <vector>

namespace eng {
namespace {

struct Registry {
    std::map<std::string, Trace::Writer> writers;
    // The writers in key order, and where the frame and the time go among them: worked out again
    // after a registration, not every frame.
    std::vector<std::pair<JsonKey, Trace::Writer*>> order;
    std::size_t frameAt = 0, timeAt = 0;
    bool stale = true;
    JsonWriter writer; // the lines, in room kept from frame to frame

    void arrange() {
        if (!stale) return;
        order.clear();
        for (auto& [k, write] : writers)
            order.emplace_back(k, &write);
        auto at = [this](std::string_view clock) {
            std::size_t i = 0;
            while (i < order.size() && !(order[i].first.text() > clock))
                ++i;
            return i;
        };
        frameAt = at("frame");
        timeAt = at("time");
        stale = false;
    }
};

Registry& registry() {
    static Registry all;
    return all;
}

void writeOne(JsonWriter& w, const JsonKey& key, Trace::Writer& write) {
    const JsonWriter::Mark start = w.mark();
    w.key(key);
    if (!write(w)) w.rewind(start);
}

} // namespace

void Trace::addWriter(std::string key, Writer w) {
    Registry& r = registry();
    r.writers[std::move(key)] = std::move(w);
    r.stale = true;
}

void Trace::addProvider(std::string key, Provider p) {
    addWriter(std::move(key), [p = std::move(p)](JsonWriter& w) {
        nlohmann::json v = p();
        if (v.is_null()) return false;
        w.value(v);
        return true;
    });
}

void Trace::writeFrame(long long frame, double time) {
    Registry& r = registry();
    r.arrange();
    JsonWriter& w = r.writer;
    w.beginObject();
    // The frame and the time go in their places among the keys, so nothing need be sorted.
    for (std::size_t i = 0; i <= r.order.size(); ++i) {
        if (i == r.frameAt) w.field("frame", frame);
        if (i == r.timeAt) w.field("time", time);
        if (i < r.order.size()) writeOne(w, r.order[i].first, *r.order[i].second);
    }
    w.endObject();
    w.endLine();
}

std::string_view Trace::lines() {
    return registry().writer.text();
}

void Trace::clearLines() {
    registry().writer.clear();
}

nlohmann::json Trace::snapshot() {
    Registry& r = registry();
    r.arrange();
    std::string text;
    JsonWriter w(text);
    w.beginObject();
    for (auto& [key, write] : r.order)
        writeOne(w, key, *write);
    w.endObject();
    return nlohmann::json::parse(text);
}

} // namespace eng
