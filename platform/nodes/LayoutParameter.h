#pragma once

#include <optional>

namespace lumi {

// How a node follows its parent's size when the layout pass runs. Percentages
// are fractions of the parent's content size; margins are in points from the
// parent's edges. Margins win over percentages; a margin on both sides of an
// axis stretches the node along it.
struct LayoutParameter {
    std::optional<float> percentX;
    std::optional<float> percentY;
    std::optional<float> percentWidth;
    std::optional<float> percentHeight;
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> top;
    std::optional<float> bottom;
};

}  // namespace lumi
