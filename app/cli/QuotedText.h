#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumidrift {

// Text from outside (a script's word, a command-line value) made fit for a
// one-line message: bytes that are not printable ASCII show as \xNN, so a NUL
// or a newline cannot cut or break the line, and anything past `longest`
// bytes is cut off with "..." after it.
std::string printable(std::string_view text, std::size_t longest = 40);

// The same, in single quotes: 'text'.
std::string quotedForMessage(std::string_view text, std::size_t longest = 40);

}  // namespace lumidrift
