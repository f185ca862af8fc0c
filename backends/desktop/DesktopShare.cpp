#include "backends/desktop/DesktopShare.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// Where the game's own captures are written.
bool inSharedStorage(const std::string& image) {
    return image.starts_with("/sdcard");
}

std::string clipboardText(const ShareRequest& request) {
    return request.link.empty() ? request.text : request.text + " " + request.link;
}

std::string copiedText(const std::optional<std::string>& clipboardFailure) {
    return clipboardFailure ? "The link could not be copied: " + *clipboardFailure
                            : "Copied the text and link: paste them to share";
}

// A capture is whole and on the disk before it is shared, and nothing
// writes into it afterwards (a new capture replaces the file), so its saved
// picture can be a second name for it: no copy, and no wait on the disk in
// the frame that shares. A crash before the folder's new entry reaches the
// disk loses that name only; the picture stays in the shared storage.
// Nothing when it cannot be linked: not a regular file (a link to one
// included), too large, or on another file system than the folder.
std::optional<std::filesystem::path> linkPicture(const std::filesystem::path& source,
                                                 const std::filesystem::path& folder,
                                                 const std::string& stamp,
                                                 const std::string& extension) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(source, error)) ||
        std::filesystem::file_size(source, error) > largestPicture || error) {
        return std::nullopt;
    }
    // A name taken between the look and the link is passed over, never replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path target = freshName(folder, stamp, extension);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 0) == 0) {
            return target;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Read whole before anything is written: only a regular file of a picture's
// size is taken, and the copy appears whole or not at all.
std::variant<std::filesystem::path, std::string> copyPicture(const std::filesystem::path& source,
                                                             const std::filesystem::path& target) {
    FileText picture = readCappedFile(source, largestPicture);
    if (!picture.text) {
        return "cannot read " + source.string() + ": " + picture.reason;
    }
    if (std::optional<FileError> failure = writeOutputFile(target, *picture.text)) {
        return failure->message();
    }
    return target;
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

std::variant<std::filesystem::path, std::string> DesktopShare::savePicture(
    const std::string& image) const {
    std::filesystem::path source = pictureFile(image);
    if (source.empty()) {
        return image + " is outside the shared storage";
    }
    std::filesystem::path folder = picturesFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot create " + folder.string() + ": " + error.message();
    }
    std::string extension = source.has_extension() ? source.extension().string() : ".png";
    std::string stamp = fileStamp(clock_());
    // Any other file may still change after it was shared.
    if (inSharedStorage(image)) {
        if (auto linked = linkPicture(source, folder, stamp, extension)) {
            return *linked;
        }
    }
    return copyPicture(source, freshName(folder, stamp, extension));
}

// Paths of the device's shared storage lead into the data folder; any other
// path is a file of this computer, such as the one a screen capture reports.
std::filesystem::path DesktopShare::pictureFile(const std::string& image) const {
    if (inSharedStorage(image)) {
        return dataDir_.mapSharedStorage(image).value_or(std::filesystem::path());
    }
    return image;
}

}  // namespace lumi
