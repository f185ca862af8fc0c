#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/SharePlugin.h"
#include "platform/plugins/SocialLoginPlugin.h"
#include "platform/plugins/StoreReviewPlugin.h"

namespace lumi {

// The browser's share sheet where it has one, with the picture as
// "screenshot.png"; without one the picture is downloaded under that name,
// and a share without a picture puts its text and link on the clipboard,
// saying so in a notice. The page keeps what the last share did in
// Module.lumidriftLastShare, for tests.
class WebShare final : public SharePlugin {
  public:
    // Where a picture named by the game is written, or nothing for a name
    // outside the writable folder.
    using WritablePath = std::function<std::optional<std::string>(const std::string& path)>;

    explicit WebShare(WritablePath writablePath) : writablePath_(std::move(writablePath)) {}

    void init() override;
    void nativeShare(const ShareRequest& request) override;
    // The page's files are its own: only a failed write stops a capture.
    bool savingNeedsPermission() const override;

  private:
    WritablePath writablePath_;
};

// A page has no app store to rate the game in: it says so in a notice and on
// the console.
class WebStoreReview final : public StoreReviewPlugin {
  public:
    void init() override;
    void rate() override;
};

// The screens the player opens, on the console. Kept in the browser's
// storage as on the desktop, the record would grow with every visit and be
// copied whole to IndexedDB on each screen.
class WebAnalytics final : public AnalyticsPlugin {
  public:
    void init() override;
    void logScreen(const std::string& name) override;
};

// Nor an account to sign in with.
class WebSocialLogin final : public SocialLoginPlugin {
  public:
    void init() override;
};

}  // namespace lumi
