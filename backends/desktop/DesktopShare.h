#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "backends/desktop/DesktopSystem.h"
#include "platform/plugins/SharePlugin.h"
#include "platform/services/DataDir.h"

namespace lumi {

// The share sheet on desktop: the text and link go on the clipboard, ready to
// paste wherever the player shares, and the picture is saved where the
// player keeps pictures (the desktop's pictures folder, else the data
// folder) as "lumidrift-<time>.png", never over an earlier file. A notice
// says what happened, with the picture's path. Nothing is run: no text or
// path of a request can reach a command.
class DesktopShare final : public SharePlugin {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Where pictures go, or nothing for the data folder.
    using PicturesFolder = std::function<std::optional<std::filesystem::path>()>;

    DesktopShare(DataDir dataDir, DesktopSystem system, PicturesFolder picturesFolder,
                 Clock clock = std::chrono::system_clock::now);

    void init() override;
    void nativeShare(const ShareRequest& request) override;
    // A desktop asks no permission to save a picture; only a folder can stop it.
    bool savingNeedsPermission() const override { return false; }

  private:
    // The notice's line about the request's picture, saved or not.
    std::string pictureLine(const ShareRequest& request) const;
    // The saved picture's path, or why there is none.
    std::variant<std::filesystem::path, std::string> savePicture(const std::string& image) const;
    // The desktop file a request's image path stands for, or empty when it
    // names no file that may be shared.
    std::filesystem::path pictureFile(const std::string& image) const;
    std::filesystem::path picturesFolder() const;

    DataDir dataDir_;
    DesktopSystem system_;
    PicturesFolder picturesFolder_;
    Clock clock_;
};

}  // namespace lumi
