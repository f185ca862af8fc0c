#pragma once

#include <set>
#include <string>

namespace lumi {

// Tells the player's terminal about a failure the game goes on through, once:
// a full disk would otherwise repeat the same line at every save.
class FailureReport {
  public:
    // Logs the message unless this same message was logged before.
    void reportOnce(const std::string& message);

  private:
    std::set<std::string> reported_;
};

}  // namespace lumi
