#pragma once

#include <string>

#include "platform/widgets/Text.h"

namespace lumidrift {

// A text in the game's font, centred and wrapped to the width, rendered once:
// each of Text's setters renders it anew once it has a font, so the font
// comes last.
lumi::Text* makeCentredText(const std::string& text, float fontSize, float width);

}  // namespace lumidrift
