/*
 * Appends words to the string of the installed recording, reached through one static pointer, and
 * drops them while that pointer is null.
 */
#include "platform/director/FrameMarks.h"

#include <utility>

namespace lumi {
namespace {

std::string*& recording() {
    static std::string* marks = nullptr;
    return marks;
}

}  // namespace

void FrameMarks::mark(const std::string& word) {
    if (recording() != nullptr) {
        *recording() += " " + word;
    }
}

FrameMarks::Recording::Recording() : installed_(recording(), &marks_) {}

std::string FrameMarks::Recording::take() {
    return std::exchange(marks_, {});
}

}  // namespace lumi
