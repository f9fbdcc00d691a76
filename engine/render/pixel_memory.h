#pragma once
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace eng {

// Memory for pixels that starts out zero without being written: a large buffer is mapped fresh
// from the system, whose pages take no room until something is drawn into them (most of a glyph
// atlas never is); a small one comes from calloc.
template <class T> struct PixelMemory {
    using value_type = T;
    static constexpr std::size_t kMapped = 256 * 1024;

    PixelMemory() = default;
    template <class U> PixelMemory(const PixelMemory<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        void* p = bytes >= kMapped
                      ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : std::calloc(n, sizeof(T));
        if (p == MAP_FAILED || !p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= kMapped)
            munmap(p, n * sizeof(T));
        else
            std::free(p);
    }
    // Made zero already: value-initialising the new elements would write every page.
    template <class U> void construct(U*) noexcept {}
    template <class U, class... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U> bool operator==(const PixelMemory<U>&) const noexcept { return true; }
};

} // namespace eng
