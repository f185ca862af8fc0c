#pragma once

#include <string>

namespace lumi {

// Usage analytics: which screens the player opens.
class AnalyticsPlugin {
  public:
    virtual ~AnalyticsPlugin() = default;

    virtual void init() = 0;
    virtual void logScreen(const std::string& name) = 0;
};

}  // namespace lumi
