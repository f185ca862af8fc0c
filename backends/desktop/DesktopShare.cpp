#include "backends/desktop/DesktopShare.h"

#include <system_error>
#include <utility>

#include "platform/plugins/Notices.h"
#include "platform/services/CappedFile.h"
#include "platform/services/Log.h"
#include "platform/services/OutputFile.h"
#include "platform/services/TimeText.h"

namespace lumi {
namespace {

// Far past any capture of the largest frame the game takes.
constexpr std::size_t largestPicture = std::size_t{64} << 20;

// "lumidrift-20261226-070203.png", then "-2", "-3" ... past names taken.
std::filesystem::path freshName(const std::filesystem::path& folder, const std::string& stamp,
                                const std::string& extension) {
    std::string base = "lumidrift-" + stamp;
    std::filesystem::path candidate = folder / (base + extension);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
         ++n) {
        candidate = folder / (base + "-" + std::to_string(n) + extension);
    }
    return candidate;
}

std::string clipboardText(const ShareRequest& request) {
    return request.link.empty() ? request.text : request.text + " " + request.link;
}

std::string copiedText(const std::optional<std::string>& clipboardFailure) {
    return clipboardFailure ? "The link could not be copied: " + *clipboardFailure
                            : "Copied the text and link: paste them to share";
}

}  // namespace

DesktopShare::DesktopShare(DataDir dataDir, DesktopSystem system, PicturesFolder picturesFolder,
                           Clock clock)
    : dataDir_(std::move(dataDir)),
      system_(std::move(system)),
      picturesFolder_(std::move(picturesFolder)),
      clock_(std::move(clock)) {}

void DesktopShare::init() {
    log("share: pictures are saved in %s, texts and links go on the clipboard (desktop)",
        picturesFolder().c_str());
}

std::filesystem::path DesktopShare::picturesFolder() const {
    std::optional<std::filesystem::path> folder =
        picturesFolder_ ? picturesFolder_() : std::nullopt;
    return folder.value_or(dataDir_.root());
}

void DesktopShare::nativeShare(const ShareRequest& request) {
    std::optional<std::string> clipboardFailure = system_.setClipboard(clipboardText(request));
    if (clipboardFailure) {
        log("share: the clipboard refused the text: %s", clipboardFailure->c_str());
    }
    if (request.image.empty()) {
        log("share: \"%s\" (%s) copied without a picture", request.title.c_str(),
            request.link.c_str());
        Notices::post(copiedText(clipboardFailure));
        return;
    }
    Notices::post(pictureLine(request) + copiedText(clipboardFailure));
}

// A line of its own: no full stop sticks to the path.
std::string DesktopShare::pictureLine(const ShareRequest& request) const {
    auto saved = savePicture(request.image);
    if (const auto* picture = std::get_if<std::filesystem::path>(&saved)) {
        log("share: \"%s\" (%s) with its picture saved as %s", request.title.c_str(),
            request.link.c_str(), picture->c_str());
        return "Saved the picture as " + picture->string() + "\n";
    }
    const std::string& why = std::get<std::string>(saved);
    log("share: picture %s not saved: %s", request.image.c_str(), why.c_str());
    return "The picture could not be saved: " + why + "\n";
}

// Read whole before anything is written: only a regular file of a picture's
// size is taken, and the copy appears whole or not at all.
std::variant<std::filesystem::path, std::string> DesktopShare::savePicture(
    const std::string& image) const {
    std::filesystem::path source = pictureFile(image);
    if (source.empty()) {
        return image + " is outside the shared storage";
    }
    FileText picture = readCappedFile(source, largestPicture);
    if (!picture.text) {
        return "cannot read " + source.string() + ": " + picture.reason;
    }
    std::filesystem::path folder = picturesFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot create " + folder.string() + ": " + error.message();
    }
    std::string extension = source.has_extension() ? source.extension().string() : ".png";
    std::filesystem::path target = freshName(folder, fileStamp(clock_()), extension);
    if (std::optional<FileError> failure = writeOutputFile(target, *picture.text)) {
        return failure->message();
    }
    return target;
}

// Paths of the device's shared storage lead into the data folder; any other
// path is a file of this computer, such as the one a screen capture reports.
std::filesystem::path DesktopShare::pictureFile(const std::string& image) const {
    if (image.starts_with("/sdcard")) {
        return dataDir_.mapSharedStorage(image).value_or(std::filesystem::path());
    }
    return image;
}

}  // namespace lumi
