#pragma once
#include <memory>

namespace eng {

// A non-owning reference to a scene object or component that knows when its target is gone.
// The scene owns everything through shared pointers; handles hold weak ones. A target that was
// destroyed (even before the end-of-frame sweep releases it) reads as none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}
    Ref(T* raw) {
        if (raw) ptr_ = std::static_pointer_cast<T>(raw->sharedSelf());
    }

    T* get() const {
        auto p = ptr_.lock();
        if (!p || p->isDestroyed()) return nullptr;
        return p.get(); // the scene keeps it alive until the frame ends
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    // Identity (also for dead targets): the handle was made from this object.
    bool refersTo(const void* p) const {
        auto s = ptr_.lock();
        return s && s.get() == p;
    }
    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

private:
    std::weak_ptr<T> ptr_;
};

} // namespace eng
