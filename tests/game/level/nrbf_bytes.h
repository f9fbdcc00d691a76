/*
 * Builds binary streams in the .NET remoting format one field at a time. Each method appends to
 * the same byte vector and returns the builder, so a chained expression reads in stream order. The
 * record methods are thin layers over the integer, float and string writers. Nothing is checked,
 * neither ids nor counts nor order, which lets a test write a malformed stream as easily as a
 * sound one.
 */
#pragma once
// Hand-made MS-NRBF fixtures for the level file tests, byte by byte.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

struct NrbfBytes {
    std::vector<std::uint8_t> data;

    NrbfBytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    NrbfBytes& bytes(std::initializer_list<std::uint8_t> v) {
        data.insert(data.end(), v);
        return *this;
    }
    // Little-endian whatever the host: -3 becomes FD FF FF FF.
    NrbfBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& f32(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        return i32(v);
    }
    // The length prefix holds 7 bits per byte, low group first, with the high bit set while more
    // follow: 200 becomes C8 01. An empty string still writes one zero byte.
    NrbfBytes& str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            const auto low = static_cast<std::uint8_t>(n & 0x7F);
            n >>= 7;
            u8(n ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (n);
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }

    // Record starts.
    NrbfBytes& header(std::int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    NrbfBytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    NrbfBytes& end() { return u8(11); }
    NrbfBytes& ref(std::int32_t id) { return u8(9).i32(id); }
    NrbfBytes& null() { return u8(10); }
    NrbfBytes& classWithId(std::int32_t id, std::int32_t metadata) { return u8(1).i32(id).i32(metadata); }
    // Class or system class with members and types whose members are all Int32; values follow.
    NrbfBytes& intClass(std::int32_t id, std::string_view name,
                        std::initializer_list<std::string_view> members, std::int32_t library = 2,
                        bool system = false) {
        // Kind 5 ends with a library id and kind 4 does not.
        u8(system ? 4 : 5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members)
            str(m);
        for (std::size_t i = 0; i < members.size(); ++i)
            u8(0);
        for (std::size_t i = 0; i < members.size(); ++i)
            u8(8);
        if (!system) i32(library);
        return *this;
    }
    NrbfBytes& intArray(std::int32_t id, std::initializer_list<std::int32_t> values) {
        // Shape 0 is a single dimension, then rank 1, the length, and the element type: primitive,
        // Int32.
        u8(7).i32(id).u8(0).i32(1).i32(static_cast<std::int32_t>(values.size())).u8(0).u8(8);
        for (auto v : values)
            i32(v);
        return *this;
    }
    // A single-dimension array of objects of class `name`; its slots follow.
    NrbfBytes& classArray(std::int32_t id, std::int32_t length, std::string_view name,
                          std::int32_t library = 2) {
        return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).str(name).i32(library);
    }
};
