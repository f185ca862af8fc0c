/*
 * Builds a text of fixed width whose height is left at 0; callers read the wrapped height from its
 * content size.
 */
#include "ui/CentredText.h"

#include "ui/GameFont.h"

namespace lumidrift {

lumi::Text* makeCentredText(const std::string& text, float fontSize, float width) {
    lumi::Text* line = lumi::Text::create();
    line->setTextAreaSize({width, 0});
    line->setTextHorizontalAlignment(lumi::TextAlign::Center);
    line->setString(text);
    line->setFontSize(fontSize);
    line->setFontName(kGameFont);
    return line;
}

}  // namespace lumidrift
