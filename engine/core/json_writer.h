#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// A member's name, with what writing it takes worked out once: while compiling for the names
// written in the code, on making it for the others.
class JsonKey {
public:
    template <std::size_t N> consteval JsonKey(const char (&k)[N]) : text_(k, N - 1), head_(0), plain_(true) {
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const auto c = static_cast<unsigned char>(k[i]);
            plain_ = plain_ && c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
            if (i < 8) head_ |= std::uint64_t{c} << (56 - 8 * i);
        }
    }
    JsonKey(std::string_view k);
    JsonKey(const std::string& k) : JsonKey(std::string_view(k)) {}
    std::string_view text() const { return text_; }

private:
    friend class JsonWriter;
    std::string_view text_;
    std::uint64_t
        head_;   // its first eight bytes, zero after its end: as numbers, heads order keys as std::map does
    bool plain_; // nothing in it needs escaping
};

// Writes compact JSON, byte for byte as nlohmann::json's dump() would write the same values:
// members of an object come out sorted by key whatever order they are written in, a float is
// written as the double it widens to, a non-finite number as null. The text is built in the
// writer's own room: added to `out` whole when the outermost value closes, or, without an `out`,
// kept there, value after value, until it is read and cleared.
// For state written every frame, where building a document first would cost more than the frame;
// members written in key order cost nothing to sort.
class JsonWriter {
public:
    JsonWriter() = default;
    explicit JsonWriter(std::string& out) : out_(&out) {}
    // What was kept (without an `out`), and forgetting it while keeping the room grown so far.
    std::string_view text() const { return {text_.data(), size_}; }
    void clear();
    // A newline after a whole value: one value a line.
    void endLine();

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The member that the next value (or object or array) belongs to.
    JsonWriter& key(const JsonKey& k);

    JsonWriter& null();
    JsonWriter& value(std::nullptr_t) { return null(); }
    JsonWriter& value(bool b);
    JsonWriter& value(double d);
    JsonWriter& value(float f) { return value(static_cast<double>(f)); }
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(const Vec3& v);
    JsonWriter& value(const nlohmann::json& j);
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    JsonWriter& value(I i) {
        if constexpr (std::is_signed_v<I>)
            return integer(static_cast<long long>(i));
        else
            return unsignedInteger(static_cast<unsigned long long>(i));
    }
    // A member in one call.
    template <class T> JsonWriter& field(const JsonKey& k, const T& v) {
        key(k);
        return value(v);
    }

    // To take back what was written since: a value that turned out to have nothing to say.
    struct Mark {
        std::size_t size, handed, depth;
        bool first, sorted;
        std::size_t members;
    };
    Mark mark() const;
    void rewind(const Mark& m);

private:
    struct Level {
        bool object, first = true, sorted = true;
        std::size_t members = 0; // index of this object's first member in members_
    };
    struct Member {
        std::size_t at, keyLen; // where its key's opening quote is, and the key's length within
        std::uint64_t head;     // the key's (see JsonKey)
    };
    // Room for n bytes where the text goes on.
    char* room(std::size_t n) {
        if (text_.size() - size_ < n) grow(n);
        return text_.data() + size_;
    }
    void grow(std::size_t n);
    // Room for a value of n bytes, after the comma if one goes before it.
    char* beginValue(std::size_t n) {
        char* p = room(n + 1);
        if (afterKey_) {
            afterKey_ = false;
        } else if (!levels_.empty()) {
            Level& l = levels_.back();
            if (!l.first) *p++ = ',';
            l.first = false;
        }
        return p;
    }
    // The text now ends at p: a value is complete.
    void endValue(char* p) {
        size_ = static_cast<std::size_t>(p - text_.data());
        if (levels_.empty()) handOut();
    }
    void handOut();
    void put(std::string_view s);
    void addMember(const Member& m) {
        if (memberCount_ == members_.size()) growMembers();
        members_[memberCount_++] = m;
    }
    void growMembers();
    // Whether a key goes after the member before it, as a std::map orders them.
    bool follows(const Member& last, const JsonKey& k) const;
    JsonWriter& escapedKey(const JsonKey& k);
    JsonWriter& integer(long long i);
    JsonWriter& unsignedInteger(unsigned long long i);
    void sortMembers(std::size_t from);

    std::string* out_ = nullptr;
    std::string text_; // the value being written, in its first size_ bytes; the rest is room
    std::size_t size_ = 0;
    std::vector<Level> levels_;
    std::vector<Member> members_; // of the objects open, in their first memberCount_; the rest is room
    std::size_t memberCount_ = 0;
    bool afterKey_ = false;
};

} // namespace eng
