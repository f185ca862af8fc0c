/*
 * Walks the text one sequence at a time: the lead byte gives a length, that many bytes must
 * remain, and then the continuation bytes and the decoded code point are checked. The first
 * failure ends the walk with false, and empty text passes.
 */
#include "platform/services/Utf8.h"

#include <cstdint>

namespace lumi {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence led by this byte takes, or 0 for a byte that
// cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out: they could only lead overlong forms of points below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::uint32_t decode(std::string_view sequence) {
    // Indexed by sequence length, these keep the lead's payload bits: E2 82 AC gives 0x2, then
    // 0x82, then 0x20AC.
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    auto bytes = reinterpret_cast<const unsigned char*>(sequence.data());
    std::uint32_t point = bytes[0] & leadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        point = (point << 6) | (bytes[i] & 0x3F);
    }
    return point;
}

bool isWellFormed(std::string_view sequence) {
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(sequence[i]))) {
            return false;
        }
    }
    // Also indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::uint32_t point = decode(sequence);
    bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point >= smallest[sequence.size()] && point <= 0x10FFFF && !surrogate;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // The length is compared first because substr would silently clip a sequence cut off by
        // the end.
        if (length == 0 || at + length > text.size() || !isWellFormed(text.substr(at, length))) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace lumi
