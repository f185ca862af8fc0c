#pragma once

namespace lumi {

// Signing in with a social account. The game only brings it up at launch.
class SocialLoginPlugin {
  public:
    virtual ~SocialLoginPlugin() = default;

    virtual void init() = 0;
};

}  // namespace lumi
