#include "engine/core/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Characters that nlohmann::json writes as they are; anything else takes its escaping path.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

bool plain(std::string_view s) {
    for (char c : s)
        if (!kPlain[static_cast<unsigned char>(c)]) return false;
    return true;
}

// Copies a few bytes without a library call: keys and names are short, and a call to memcpy
// costs more than the copy.
inline void copyFew(char* to, const char* from, std::size_t n) {
    auto move = [&](std::size_t at, auto word) {
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(to + at, &word, sizeof word);
    };
    if (n >= 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) { // two words that may overlap
        move(0, std::uint64_t{});
        move(n - 8, std::uint64_t{});
    } else if (n >= 4) {
        move(0, std::uint32_t{});
        move(n - 4, std::uint32_t{});
    } else if (n >= 2) {
        move(0, std::uint16_t{});
        move(n - 2, std::uint16_t{});
    } else if (n == 1) {
        *to = *from;
    }
}

// A quoted plain text, after a comma or not and before a colon or not, in one append.
void appendQuoted(std::string& out, bool comma, std::string_view s, bool colon) {
    std::array<char, 64> buf;
    if (s.size() + 4 > buf.size()) {
        if (comma) out.push_back(',');
        out.append(1, '"').append(s).append(1, '"');
        if (colon) out.push_back(':');
        return;
    }
    char* p = buf.data();
    if (comma) *p++ = ',';
    *p++ = '"';
    copyFew(p, s.data(), s.size());
    p += s.size();
    *p++ = '"';
    if (colon) *p++ = ':';
    out.append(buf.data(), static_cast<std::size_t>(p - buf.data()));
}

} // namespace

bool JsonWriter::takeComma() {
    if (afterKey_) {
        afterKey_ = false;
        return false;
    }
    if (levels_.empty()) return false;
    Level& l = levels_.back();
    const bool comma = !l.first;
    l.first = false;
    return comma;
}

void JsonWriter::beforeValue() {
    if (takeComma()) out_->push_back(',');
}

JsonWriter& JsonWriter::key(std::string_view k) {
    Level& l = levels_.back();
    const bool comma = !l.first;
    l.first = false;
    members_.push_back({out_->size() + (comma ? 1 : 0), k.size()});
    if (plain(k)) {
        appendQuoted(*out_, comma, k, true);
    } else {
        if (comma) out_->push_back(',');
        out_->append(nlohmann::json(std::string(k)).dump());
        out_->push_back(':');
    }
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
    auto keyOf = [this](const Member& m) { return std::string_view(out_->data() + m.at + 1, m.keyLen); };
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
    // Most numbers of a frame are those of the frame before (a speed, a still camera): their
    // text is kept by their bits, as the shortest round trip would write them again.
    struct Known {
        std::uint64_t bits = ~std::uint64_t{0};
        std::uint8_t len = 0;
        std::array<char, 31> text{};
    };
    thread_local std::array<Known, 64> known;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Known& k = known[((bits * 0x9E3779B97F4A7C15ull) >> 58) & 63];
    if (k.bits != bits) {
        char* end = nlohmann::detail::to_chars(k.text.data(), k.text.data() + k.text.size(), d);
        k.len = static_cast<std::uint8_t>(end - k.text.data());
        k.bits = bits;
    }
    out_->append(k.text.data(), k.len);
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
    if (plain(s)) {
        appendQuoted(*out_, takeComma(), s, false);
    } else {
        beforeValue();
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

void JsonWriter::restart(std::string& out) {
    out_ = &out;
    levels_.clear();
    members_.clear();
    afterKey_ = false;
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
