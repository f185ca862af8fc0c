#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/services/DataDir.h"
#include "platform/services/FailureReport.h"

namespace lumi {

// Analytics on desktop: every screen report is one JSON line,
// {"time": "2026-12-23T15:46:34Z", "screen": "Main Scene"}, appended to the
// data folder's "analytics.jsonl". Lines are only ever added, and none is
// flushed to disk: the title screen reports itself at every launch, which must
// not wait on the disk, and a crash may cost the last lines, never an earlier
// one nor the progress.
class DesktopAnalytics final : public AnalyticsPlugin {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::string_view fileName = "analytics.jsonl";

    explicit DesktopAnalytics(DataDir dataDir, Clock clock = std::chrono::system_clock::now);

    void init() override;
    void logScreen(const std::string& name) override;

  private:
    DataDir dataDir_;
    Clock clock_;
    FailureReport report_;
};

}  // namespace lumi
