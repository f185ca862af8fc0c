#pragma once

#include <utility>

namespace lumi {

// A counted handle on a Ref: it holds one reference for as long as it lives,
// so what is kept through it cannot be freed under its keeper, and the keeper
// cannot forget to let it go. Copies share the object; a moved-from handle is
// empty.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    // Shares the object: the handle takes a reference of its own. Implicit, so
    // that a plain pointer the engine hands out can be kept as it comes.
    RefPtr(T* object) : object_(object) {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename Derived>
    RefPtr(const RefPtr<Derived>& other) : RefPtr(other.get()) {}
    template <typename Derived>
    RefPtr(RefPtr<Derived>&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() {
        if (object_ != nullptr) {
            object_->release();
        }
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference the caller holds already, such as the one a new
    // object starts with.
    static RefPtr adopt(T* object) {
        RefPtr handle;
        handle.object_ = object;
        return handle;
    }
    // Hands this handle's reference to the autorelease pool and empties the
    // handle: the object lives to the end of the frame unless kept elsewhere.
    T* autorelease() {
        T* object = std::exchange(object_, nullptr);
        if (object != nullptr) {
            object->autorelease();
        }
        return object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    // Reads as the plain pointer, for the engine calls that take one.
    operator T*() const { return object_; }

  private:
    template <typename>
    friend class RefPtr;

    T* object_ = nullptr;
};

}  // namespace lumi
