#pragma once

#include <string>

namespace lumi {

// What the platform's share sheet is given. The image is a file path, empty
// for a share without a picture.
struct ShareRequest {
    std::string text;
    std::string title;
    std::string image;
    std::string link;
};

// The system share sheet: the game hands it a request and hears nothing back.
class SharePlugin {
  public:
    virtual ~SharePlugin() = default;

    virtual void init() = 0;
    virtual void nativeShare(const ShareRequest& request) = 0;

    // Whether saving a picture to share needs a permission the player grants,
    // as a phone's shared storage does: a failed capture then asks for it;
    // elsewhere it names what stopped it.
    virtual bool savingNeedsPermission() const = 0;
};

}  // namespace lumi
