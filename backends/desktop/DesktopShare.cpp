#include "backends/desktop/DesktopShare.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/services/DurableFile.h"
#include "platform/services/Log.h"
#include "platform/services/TimeText.h"

namespace lumi {
namespace {

bool nameTaken(const std::filesystem::path& folder, const std::string& baseName) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().stem() == baseName) {
            return true;
        }
    }
    return false;
}

std::string requestText(const ShareRequest& request, const std::string& picture) {
    nlohmann::json record = {
        {"text", request.text},
        {"title", request.title},
        {"link", request.link},
        {"image", picture.empty() ? nlohmann::json() : nlohmann::json(picture)}};
    return record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

DesktopShare::DesktopShare(DataDir dataDir, Clock clock)
    : dataDir_(std::move(dataDir)), clock_(std::move(clock)) {}

void DesktopShare::init() {
    log("share: shares are written to %s (desktop)", sharesFolder().c_str());
}

std::filesystem::path DesktopShare::sharesFolder() const {
    return dataDir_.file("shares");
}

void DesktopShare::nativeShare(const ShareRequest& request) {
    std::error_code folderError;
    std::filesystem::create_directories(sharesFolder(), folderError);
    if (folderError) {
        report_.reportOnce("share not saved: cannot create " + sharesFolder().string() + ": " +
                           folderError.message());
        return;
    }
    std::string baseName = freshName();
    std::string picture = copyPicture(request.image, baseName);
    std::filesystem::path file = sharesFolder() / (baseName + ".json");
    if (std::optional<FileError> error = replaceFileDurably(file, requestText(request, picture))) {
        report_.reportOnce("share not saved: " + error->message());
        return;
    }
    log("share: \"%s\" (%s) with %s saved as %s", request.title.c_str(), request.link.c_str(),
        picture.empty() ? "no picture" : picture.c_str(), file.c_str());
}

std::string DesktopShare::freshName() {
    std::string stamp = fileStamp(clock_());
    std::string name;
    do {
        name = "share-" + stamp + "-" + std::to_string(++sharesMade_);
    } while (nameTaken(sharesFolder(), name));
    return name;
}

// Paths of the device's shared storage lead into the data folder; any other
// path is a file of this computer, such as the one a screen capture reports.
std::filesystem::path DesktopShare::pictureFile(const std::string& image) const {
    if (image.empty()) {
        return {};
    }
    if (image.starts_with("/sdcard")) {
        return dataDir_.mapSharedStorage(image).value_or(std::filesystem::path());
    }
    return image;
}

// Only a regular file is copied: a folder, a device or a pipe named as the
// picture would copy nothing useful or never end.
std::string DesktopShare::copyPicture(const std::string& image, const std::string& baseName) {
    std::filesystem::path source = pictureFile(image);
    std::error_code error;
    if (source.empty() || !std::filesystem::is_regular_file(source, error)) {
        if (!image.empty()) {
            log("share: picture %s not found, shared without it", image.c_str());
        }
        return {};
    }
    std::string copyName = baseName + source.extension().string();
    std::filesystem::copy_file(source, sharesFolder() / copyName, error);
    if (error) {
        report_.reportOnce("share picture not copied: " + error.message());
        return {};
    }
    return copyName;
}

}  // namespace lumi
