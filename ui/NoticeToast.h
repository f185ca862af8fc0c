#pragma once

#include <string>

namespace lumidrift {

// Shows the platform's notices in the game's own scene: a dark strip near
// the bottom of the running screen with the line in white, fading out after a
// few seconds. It is a child of that screen's scene, so it leaves with the
// screen; it takes no touches. A new notice replaces the one on show. It goes
// up three frames after it is posted; one posted while no screen is up, or
// while screens change, waits for the next screen that settles.
class NoticeToast {
  public:
    static void show(const std::string& text);

    // The names the strip and its text go by in the scene graph.
    static constexpr const char* kPanelName = "layout_notice";
    static constexpr const char* kTextName = "text_notice";
    // Fully shown for this long, between a short fade in and out.
    static constexpr double kShownSeconds = 4.0;
};

}  // namespace lumidrift
