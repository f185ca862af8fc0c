// Where the floating "+1" and "-1" of the undo counter go, at every frame size.
#include <string>

#include "data/SettingsKeys.h"
#include "platform/widgets/Text.h"
#include "tests/harness/LayoutFrames.h"
#include "tests/harness/NodeBoxes.h"
#include "tests/play/PlayFixture.h"

namespace lumidrift::testing {
namespace {

constexpr const char* kMap = "000010002000000020000020000000";

class UndoChangeLook : public PlayFixture, public ::testing::WithParamInterface<lumi::Size> {
  protected:
    UndoChangeLook() : PlayFixture(GetParam()) {}

    // Looks through the root's direct children for a text with exactly this label, passing over
    // the counter itself. Gives null once no such text is there.
    lumi::Text* floating(const std::string& label) const {
        for (lumi::Node* node : root()->getChildren()) {
            auto* text = dynamic_cast<lumi::Text*>(node);
            if (text != nullptr && text != child("text_undo") && text->getString() == label) {
                return text;
            }
        }
        return nullptr;
    }
};

// The change floats clear of the digit (over it a one-digit stock would
// read "1+1") and of the "+" button, for a long count and a short one.
TEST_P(UndoChangeLook, TheChangeFloatsClearOfTheCountAndTheButton) {
    // The stock is stored before the screen opens, so the counter starts from it. 99999 grows to
    // six digits with the first change, while 1 becomes 2 and stays the narrowest case.
    for (int stock : {99999, 1}) {
        game.settings().setIntegerForKey(settings_keys::kNumOfUndo, stock);
        open(addLevel(kMap, 6, 5));
        // Adding first and then taking away brings the stock back to where it began, so it never
        // drops below 1.
        for (int delta : {1, -1}) {
            screen().setNumOfUndo(delta);
            std::string label = delta > 0 ? "+1" : "-1";
            // The text moves, so its box is measured afresh on every frame and not just where it
            // starts. It must also last all 28 frames; the null check comes first because the box
            // is read through the pointer.
            for (int frame = 0; frame < 28; ++frame) {
                game.step();
                lumi::Text* change = floating(label);
                ASSERT_NE(change, nullptr) << label << " gone at frame " << frame;
                lumi::Rect box = worldBox(*change);
                EXPECT_FALSE(overlap(box, worldBox(*child("text_undo"))))
                    << label << " on a stock of " << stock << ", frame " << frame;
                EXPECT_FALSE(overlap(box, worldBox(*child("button_buy_undo"))))
                    << label << " on a stock of " << stock << ", frame " << frame;
            }
            // Leaves the old change time to go before the next one floats.
            game.stepSeconds(0.5);
        }
    }
}

// The shapes run from 768 x 1024, with a width of 0.75 of the height, to 1080 x 2400, with 0.45.
// 1536 x 2048 repeats the widest shape at twice the size.
INSTANTIATE_TEST_SUITE_P(Frames, UndoChangeLook,
                         ::testing::Values(lumi::Size{640, 1136}, lumi::Size{768, 1024},
                                           lumi::Size{480, 800}, lumi::Size{640, 960},
                                           lumi::Size{1080, 2400}, lumi::Size{1536, 2048},
                                           lumi::Size{720, 1280}),
                         [](const ::testing::TestParamInfo<lumi::Size>& param) {
                             return frameName(param.param);
                         });

}  // namespace
}  // namespace lumidrift::testing
