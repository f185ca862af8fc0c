#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/plugins/SharePlugin.h"
#include "platform/services/DataDir.h"
#include "platform/services/FailureReport.h"

namespace lumi {

// The share sheet on desktop: each request becomes a JSON file in the data
// folder's "shares" folder, "share-<time>-<n>.json", with a copy of its
// picture beside it, and a line in the debug log. Nothing is run: no text or
// path of a request can reach a command.
class DesktopShare final : public SharePlugin {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit DesktopShare(DataDir dataDir, Clock clock = std::chrono::system_clock::now);

    void init() override;
    void nativeShare(const ShareRequest& request) override;

    std::filesystem::path sharesFolder() const;

  private:
    // A base name "share-<time>-<n>" that no file in the folder starts with.
    std::string freshName();
    // The desktop file a request's image path stands for, or empty when it
    // names no file that may be shared.
    std::filesystem::path pictureFile(const std::string& image) const;
    // The copied picture's file name, or empty when there is none.
    std::string copyPicture(const std::string& image, const std::string& baseName);

    DataDir dataDir_;
    Clock clock_;
    FailureReport report_;
    int sharesMade_ = 0;
};

}  // namespace lumi
