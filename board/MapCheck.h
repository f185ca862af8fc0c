#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumidrift {

// What makes a map string unplayable, in words fit for an error line: a size
// that is not positive, a length other than rows x columns, a character no
// tile stands for, or a target count other than one. Nothing when it is fine.
std::optional<std::string> findMapProblem(std::string_view map, int rows, int columns);

}  // namespace lumidrift
