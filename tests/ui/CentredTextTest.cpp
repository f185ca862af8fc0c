#include "ui/CentredText.h"

#include <gtest/gtest.h>

#include "tests/platform/PlatformFixture.h"
#include "ui/GameFont.h"

namespace lumidrift {
namespace {

class UiCentredText : public lumi::testing::PlatformFixture {};

// Every setter of a text renders it anew once it has a font: a popup's
// message or a notice rendered three times cost its frame twice over.
TEST_F(UiCentredText, IsRenderedOnceCentredAndWrappedToItsWidth) {
    writeResource(kGameFont);
    runScene();
    lumi::Text* text = makeCentredText("Fantastic!", 48, 460);
    const std::vector<lumi::TextRequest>& requests = backend->renderer_.textRequests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Fantastic!");
    EXPECT_FLOAT_EQ(requests[0].pixelSize, 48);
    EXPECT_EQ(requests[0].wrapPixels, 460);
    EXPECT_EQ(requests[0].align, lumi::TextAlign::Center);
    EXPECT_EQ(requests[0].fontFile, (resourceRoot / "res" / kGameFont).string());
    EXPECT_EQ(text->getContentSize().width, 460);
}

}  // namespace
}  // namespace lumidrift
