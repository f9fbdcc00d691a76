#pragma once
// The few C++20 library pieces the web build's libc++ (13) lacks, filled in there only; every
// other build uses its own library's. Include this in place of <bit>, <charconv> or <coroutine>
// where std::bit_cast, a float's std::to_chars or coroutines are used.
#include <bit>
#include <charconv>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <type_traits>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The shortest text that reads back to the same float, as the standard's to_chars(first, last, v).
inline to_chars_result to_chars(char* first, char* last, float v) {
    char buf[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(n));
    return {first + n, errc{}};
}

} // namespace std
#else
#include <coroutine>
#endif
