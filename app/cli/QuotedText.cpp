#include "app/cli/QuotedText.h"

#include <array>

namespace lumidrift {
namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0xf];
}

}  // namespace

std::string printable(std::string_view text, std::size_t longest) {
    std::string out;
    std::string_view shown = text.substr(0, longest);
    for (char c : shown) {
        auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so that "\x00" in the message always
        // means a NUL byte and never the four characters.
        if (byte < 0x20 || byte > 0x7e || byte == '\\') {
            appendEscaped(out, byte);
        } else {
            out += c;
        }
    }
    if (shown.size() < text.size()) {
        out += "...";
    }
    return out;
}

std::string quotedForMessage(std::string_view text, std::size_t longest) {
    return "'" + printable(text, longest) + "'";
}

}  // namespace lumidrift
