#pragma once

#include <cstddef>
#include <utility>

namespace lumi {

// A counted handle on a Ref: it holds one reference for as long as it lives,
// so what is kept through it cannot be freed under its keeper, and the keeper
// cannot forget to let it go. Copies share the object; a moved-from handle is
// empty.
//
// It is how the game keeps a node (or any Ref) past the call that handed it
// over: the screens keep theirs in handles, and a plain pointer field says
// in a comment who keeps its node alive. Neither way converts to the other
// by itself: a handle is made from a plain pointer by its explicit
// constructor (or adopt), and gives its plain pointer by get(). So a
// temporary handle cannot turn into a pointer that outlives it, and a plain
// pointer does not quietly take a reference where none was meant.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares the object: the handle takes a reference of its own.
    explicit RefPtr(T* object) : object_(object) {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    // A handle of a derived class converts: it is a handle still.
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

    // Lets go of the object held and shares the one given.
    void reset(T* object = nullptr) { *this = RefPtr(object); }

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

    // The plain pointer, for the engine calls that take one; it is good only
    // while this handle or another keeper holds the object.
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(std::nullptr_t) const { return object_ == nullptr; }
    template <typename Other>
    bool operator==(const RefPtr<Other>& other) const {
        return object_ == other.get();
    }

  private:
    template <typename>
    friend class RefPtr;

    T* object_ = nullptr;
};

}  // namespace lumi
