#include "platform/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace lumi {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: the Director drains it while it shuts down at exit, in
    // whatever order the statics go.
    static auto* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::drain() {
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

}  // namespace lumi
