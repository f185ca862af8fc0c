#pragma once

#include <utility>

namespace lumi {

// The one way a global handle is set: it is installed while this object
// lives, and what was there before comes back when it goes, so that neither
// a test nor a start-up cut short by an exception can leave one behind. The
// slot is the global's own, hidden in its file; each global offers an
// Installation made of this.
template <typename T>
class Installed {
  public:
    Installed(T*& slot, T* handle) : slot_(slot), previous_(std::exchange(slot, handle)) {}
    ~Installed() { slot_ = previous_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    T*& slot_;
    T* previous_;
};

}  // namespace lumi
