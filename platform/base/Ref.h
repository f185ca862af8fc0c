#pragma once

#include <vector>

namespace lumi {

// Intrusive reference count shared by every engine object the game keeps plain
// pointers to. An object starts with one reference; autorelease() hands that
// reference to the autorelease pool, which gives it up at the end of the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Gives up one reference at the next drain of the pool instead of now.
    Ref* autorelease();
    int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    int referenceCount_ = 1;
};

// Holds the references handed over by autorelease() until the Director drains
// it at the end of a frame. Deletion is deferred this way so that nodes removed
// while the tree is being walked stay valid until the walk is over.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void add(Ref* object) { pending_.push_back(object); }
    // Objects released here may autorelease others (a dying parent hands back
    // its children), so this repeats until nothing is pending.
    void drain();
    bool contains(const Ref* object) const;

  private:
    std::vector<Ref*> pending_;
};

}  // namespace lumi
