#include "engine/core/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

// Characters that nlohmann::json writes as they are; anything else takes its escaping path.
bool plain(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

} // namespace

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& l = levels_.back();
    if (!l.first) out_->push_back(',');
    l.first = false;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    Level& l = levels_.back();
    if (!l.first) out_->push_back(',');
    l.first = false;
    members_.push_back({out_->size(), k.size()});
    if (plain(k)) {
        out_->push_back('"');
        out_->append(k);
        out_->push_back('"');
    } else {
        out_->append(nlohmann::json(std::string(k)).dump());
    }
    out_->push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_->push_back('{');
    levels_.push_back({true, true, members_.size()});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    sortMembers(levels_.back().members);
    members_.resize(levels_.back().members);
    levels_.pop_back();
    out_->push_back('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_->push_back('[');
    levels_.push_back({false, true, members_.size()});
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    levels_.pop_back();
    out_->push_back(']');
    return *this;
}

// The members as a std::map would order them; the usual case, already in order, costs a
// comparison per member.
void JsonWriter::sortMembers(std::size_t from) {
    const std::size_t n = members_.size() - from;
    if (n < 2) return;
    auto keyOf = [this](const Member& m) { return std::string_view(*out_).substr(m.at + 1, m.keyLen); };
    bool sorted = true;
    for (std::size_t i = from + 1; i < members_.size() && sorted; ++i) sorted = keyOf(members_[i - 1]) < keyOf(members_[i]);
    if (sorted) return;
    const std::size_t begin = members_[from].at, end = out_->size();
    std::vector<std::pair<std::string_view, std::string_view>> parts; // key, the member's text
    for (std::size_t i = from; i < members_.size(); ++i) {
        const std::size_t stop = i + 1 < members_.size() ? members_[i + 1].at - 1 : end; // before the next comma
        parts.emplace_back(keyOf(members_[i]), std::string_view(*out_).substr(members_[i].at, stop - members_[i].at));
    }
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string joined;
    joined.reserve(end - begin);
    for (const auto& p : parts) {
        if (!joined.empty()) joined.push_back(',');
        joined.append(p.second);
    }
    out_->replace(begin, end - begin, joined);
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_->append("null");
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    beforeValue();
    out_->append(b ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    beforeValue();
    if (!std::isfinite(d)) {
        out_->append("null");
        return *this;
    }
    std::array<char, 64> buf{};
    char* end = nlohmann::detail::to_chars(buf.data(), buf.data() + buf.size(), d);
    out_->append(buf.data(), end);
    return *this;
}

JsonWriter& JsonWriter::integer(long long i) {
    beforeValue();
    std::array<char, 24> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), i);
    out_->append(buf.data(), r.ptr);
    return *this;
}

JsonWriter& JsonWriter::unsignedInteger(unsigned long long i) {
    beforeValue();
    std::array<char, 24> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), i);
    out_->append(buf.data(), r.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    beforeValue();
    if (plain(s)) {
        out_->push_back('"');
        out_->append(s);
        out_->push_back('"');
    } else {
        out_->append(nlohmann::json(std::string(s)).dump()); // escapes, and refuses bad UTF-8, as before
    }
    return *this;
}

JsonWriter& JsonWriter::value(const Vec3& v) {
    beginArray();
    value(v.x).value(v.y).value(v.z);
    return endArray();
}

JsonWriter& JsonWriter::value(const nlohmann::json& j) {
    beforeValue();
    out_->append(j.dump());
    return *this;
}

JsonWriter::Mark JsonWriter::mark() const {
    return {out_->size(), levels_.size(), levels_.empty() ? true : levels_.back().first, members_.size()};
}

void JsonWriter::rewind(const Mark& m) {
    out_->resize(m.size);
    levels_.resize(m.depth);
    if (!levels_.empty()) levels_.back().first = m.first;
    members_.resize(m.members);
    afterKey_ = false;
}

} // namespace eng
