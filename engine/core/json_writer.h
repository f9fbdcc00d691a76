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

// Writes compact JSON straight into a string, byte for byte as nlohmann::json's dump() would
// write the same values: members of an object come out sorted by key whatever order they are
// written in, a float is written as the double it widens to, a non-finite number as null.
// For state written every frame, where building a document first would cost more than the frame;
// members written in key order cost nothing to sort.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(&out) {}
    // Writing anew into `out`, keeping the room grown so far (a writer kept from frame to frame).
    void restart(std::string& out);

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The member that the next value (or object or array) belongs to.
    JsonWriter& key(std::string_view k);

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
        if constexpr (std::is_signed_v<I>) return integer(static_cast<long long>(i));
        else return unsignedInteger(static_cast<unsigned long long>(i));
    }
    // A member in one call.
    template <class T>
    JsonWriter& field(std::string_view k, const T& v) {
        key(k);
        return value(v);
    }

    // To take back what was written since: a value that turned out to have nothing to say.
    struct Mark {
        std::size_t size, depth;
        bool first;
        std::size_t members;
    };
    Mark mark() const;
    void rewind(const Mark& m);

private:
    struct Level {
        bool object, first = true;
        std::size_t members = 0; // index of this object's first member in members_
    };
    struct Member {
        std::size_t at, keyLen; // where its key's opening quote is, and the key's length within
    };
    // Whether a comma goes before the next value (and that one is coming).
    bool takeComma();
    void beforeValue();
    JsonWriter& integer(long long i);
    JsonWriter& unsignedInteger(unsigned long long i);
    void sortMembers(std::size_t from);

    std::string* out_;
    std::vector<Level> levels_;
    std::vector<Member> members_;
    bool afterKey_ = false;
};

} // namespace eng
