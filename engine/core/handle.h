#pragma once
#include <memory>

namespace eng {

// A non-owning reference to a scene object or component that knows when its target is gone.
// The scene owns everything through shared pointers; handles hold weak ones. A target that was
// destroyed (even before the end-of-frame sweep releases it) reads as none.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.ptr_.expired() ? nullptr : other.raw_) {}
    Ref(T* raw) {
        if (raw) {
            ptr_ = std::static_pointer_cast<T>(raw->sharedSelf());
            raw_ = raw;
        }
    }

    // The scene and its handles live on the game's one thread: while an owner still holds the
    // target its address is good, so reading a handle takes no lock (handles are read all frame).
    T* get() const {
        if (!raw_ || ptr_.expired() || raw_->isDestroyed()) return nullptr;
        return raw_; // the scene keeps it alive until the frame ends
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    // Identity (also for dead targets): the handle was made from this object.
    bool refersTo(const void* p) const {
        return raw_ && !ptr_.expired() && static_cast<const void*>(raw_) == p;
    }
    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

private:
    template <class U> friend class Ref;
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

} // namespace eng
