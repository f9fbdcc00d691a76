#include "engine/core/json_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/std_compat.h"

namespace eng {
namespace {

static_assert(std::endian::native == std::endian::little,
              "texts are read eight bytes to a word, lowest first");

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

template <class W> W load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

constexpr std::uint64_t zeroByteIn(std::uint64_t w) {
    return (w - kOnes) & ~w & kHighs;
}

// Whether all eight bytes of a word are characters nlohmann::json writes as they are: printable
// ASCII but the quote and the backslash (anything else takes its escaping path).
constexpr bool plainWord(std::uint64_t w) {
    const std::uint64_t high = w & kHighs, control = (w - 0x20 * kOnes) & ~w & kHighs;
    return !(high | control | zeroByteIn(w ^ ('"' * kOnes)) | zeroByteIn(w ^ ('\\' * kOnes)));
}

// A text's first bytes (up to eight, zero after its end) as one word, read without going past it.
std::uint64_t head(const char* s, std::size_t n) {
    if (n >= 8) return load<std::uint64_t>(s);
    if (n >= 4)
        return load<std::uint32_t>(s) | std::uint64_t{load<std::uint32_t>(s + n - 4)} << (8 * (n - 4));
    if (n >= 2)
        return load<std::uint16_t>(s) | std::uint64_t{load<std::uint16_t>(s + n - 2)} << (8 * (n - 2));
    return n ? static_cast<unsigned char>(*s) : 0;
}

// Whether nothing in a text whose head is `first` needs escaping.
bool plain(std::string_view s, std::uint64_t first) {
    const std::size_t n = s.size();
    if (n < 8)
        return plainWord(first | ((~std::uint64_t{0} << (8 * n)) & ('a' * kOnes))); // past the end: plain
    bool all = plainWord(load<std::uint64_t>(s.data() + n - 8)); // overlapping the last whole word
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        all &= plainWord(load<std::uint64_t>(s.data() + i));
    return all;
}

// Copies a text whose first word is known to `to`, which has room for eight bytes past it: names
// and keys are short, and a call to memcpy costs more than the copy.
void copyText(char* to, std::string_view s, std::uint64_t first) {
    const std::size_t n = s.size();
    if (n > 16) {
        std::memcpy(to, s.data(), n);
        return;
    }
    std::memcpy(to, &first, sizeof first);
    if (n > 8) {
        const std::uint64_t last = load<std::uint64_t>(s.data() + n - 8);
        std::memcpy(to + n - 8, &last, sizeof last);
    }
}

} // namespace

JsonKey::JsonKey(std::string_view k) : text_(k) {
    const std::uint64_t first = head(k.data(), k.size());
    head_ = __builtin_bswap64(first);
    plain_ = plain(k, first);
}

void JsonWriter::grow(std::size_t n) {
    text_.resize(std::max(2 * text_.size(), size_ + n + 4096));
}

void JsonWriter::handOut() {
    if (!out_) return;
    out_->append(text_.data(), size_);
    size_ = 0;
}

void JsonWriter::growMembers() {
    members_.resize(2 * members_.size() + 16);
}

void JsonWriter::put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    size_ += s.size();
}

JsonWriter& JsonWriter::key(const JsonKey& k) {
    if (!k.plain_) return escapedKey(k);
    const std::size_t n = k.text_.size();
    char* p = room(n + 16);
    Level& l = levels_.back();
    *p = ',';
    p += !l.first;
    l.first = false;
    const std::size_t at = static_cast<std::size_t>(p - text_.data());
    if (l.sorted && memberCount_ > l.members) l.sorted = follows(members_[memberCount_ - 1], k);
    addMember({at, n, k.head_});
    p[0] = '"';
    copyText(p + 1, k.text_, __builtin_bswap64(k.head_));
    p[n + 1] = '"';
    p[n + 2] = ':';
    size_ = at + n + 3;
    afterKey_ = true;
    return *this;
}

bool JsonWriter::follows(const Member& last, const JsonKey& k) const {
    if (last.head != k.head_) return last.head < k.head_;
    return std::string_view(text_.data() + last.at + 1, last.keyLen) < k.text_;
}

JsonWriter& JsonWriter::escapedKey(const JsonKey& k) {
    Level& l = levels_.back();
    if (!l.first) put(",");
    l.first = false;
    l.sorted = false; // sorted by their written text, as ever
    addMember({size_, k.text_.size(), k.head_});
    put(nlohmann::json(std::string(k.text_)).dump());
    put(":");
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    char* p = beginValue(1);
    *p++ = '{';
    size_ = static_cast<std::size_t>(p - text_.data());
    levels_.push_back({true, true, true, memberCount_});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    const Level l = levels_.back();
    if (!l.sorted) sortMembers(l.members);
    memberCount_ = l.members;
    levels_.pop_back();
    char* p = room(1);
    *p++ = '}';
    endValue(p);
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    char* p = beginValue(1);
    *p++ = '[';
    size_ = static_cast<std::size_t>(p - text_.data());
    levels_.push_back({false, true, true, memberCount_});
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    levels_.pop_back();
    char* p = room(1);
    *p++ = ']';
    endValue(p);
    return *this;
}

// The members as a std::map would order them.
void JsonWriter::sortMembers(std::size_t from) {
    if (memberCount_ - from < 2) return;
    auto keyOf = [this](const Member& m) { return std::string_view(text_.data() + m.at + 1, m.keyLen); };
    const std::size_t begin = members_[from].at, end = size_;
    const std::string_view text(text_.data(), size_);
    std::vector<std::pair<std::string_view, std::string_view>> parts; // key, the member's text
    for (std::size_t i = from; i < memberCount_; ++i) {
        const std::size_t stop = i + 1 < memberCount_ ? members_[i + 1].at - 1 : end; // before the next comma
        parts.emplace_back(keyOf(members_[i]), text.substr(members_[i].at, stop - members_[i].at));
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string joined;
    joined.reserve(end - begin);
    for (const auto& p : parts) {
        if (!joined.empty()) joined.push_back(',');
        joined.append(p.second);
    }
    std::memcpy(text_.data() + begin, joined.data(),
                joined.size()); // the same length: members and commas moved
}

JsonWriter& JsonWriter::null() {
    char* p = beginValue(4);
    std::memcpy(p, "null", 4);
    endValue(p + 4);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    char* p = beginValue(5);
    std::memcpy(p, b ? "true" : "false", 5);
    endValue(p + (b ? 4 : 5));
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    if (!std::isfinite(d)) return null();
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
    char* p = beginValue(k.text.size());
    std::memcpy(p, k.text.data(), k.text.size());
    endValue(p + k.len);
    return *this;
}

JsonWriter& JsonWriter::integer(long long i) {
    char* p = beginValue(24);
    endValue(std::to_chars(p, p + 24, i).ptr);
    return *this;
}

JsonWriter& JsonWriter::unsignedInteger(unsigned long long i) {
    char* p = beginValue(24);
    endValue(std::to_chars(p, p + 24, i).ptr);
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    char* p = beginValue(s.size() + 16);
    const std::uint64_t first = head(s.data(), s.size());
    if (plain(s, first)) {
        *p++ = '"';
        copyText(p, s, first);
        p += s.size();
        *p++ = '"';
        endValue(p);
    } else {
        size_ = static_cast<std::size_t>(p - text_.data());
        put(nlohmann::json(std::string(s)).dump()); // escapes, and refuses bad UTF-8, as before
        endValue(text_.data() + size_);
    }
    return *this;
}

JsonWriter& JsonWriter::value(const Vec3& v) {
    beginArray();
    value(v.x).value(v.y).value(v.z);
    return endArray();
}

JsonWriter& JsonWriter::value(const nlohmann::json& j) {
    size_ = static_cast<std::size_t>(beginValue(0) - text_.data());
    put(j.dump());
    endValue(text_.data() + size_);
    return *this;
}

void JsonWriter::endLine() {
    *room(1) = '\n';
    ++size_;
}

void JsonWriter::clear() {
    size_ = 0;
    levels_.clear();
    memberCount_ = 0;
    afterKey_ = false;
}

JsonWriter::Mark JsonWriter::mark() const {
    const bool open = !levels_.empty();
    const bool first = open ? levels_.back().first : true, sorted = open ? levels_.back().sorted : true;
    return {size_, out_ ? out_->size() : 0, levels_.size(), first, sorted, memberCount_};
}

void JsonWriter::rewind(const Mark& m) {
    if (out_) out_->resize(m.handed);
    size_ = m.size;
    levels_.resize(m.depth);
    if (!levels_.empty()) {
        levels_.back().first = m.first;
        levels_.back().sorted = m.sorted;
    }
    memberCount_ = m.members;
    afterKey_ = false;
}

} // namespace eng
