#pragma once

#include <string_view>

namespace lumi {

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates and nothing above U+10FFFF. JSON can only hold
// such text, so whatever goes into a JSON file is checked with this first.
bool isValidUtf8(std::string_view text);

}  // namespace lumi
