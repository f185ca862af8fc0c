#pragma once

#include "platform/plugins/SocialLoginPlugin.h"

namespace lumi {

// The game never signs in; on desktop bringing the plug-in up is only logged.
class DesktopSocialLogin final : public SocialLoginPlugin {
  public:
    void init() override;
};

}  // namespace lumi
