#pragma once

#include <optional>
#include <string>

#include "menus/LocalDate.h"

namespace lumidrift {

// "2026-12-31" as a real calendar day from year 1900 to 9999; nothing for
// anything else, so a mistyped --today never grants a bonus on a day that
// does not exist.
std::optional<LocalDate> parseIsoDate(const std::string& text);

}  // namespace lumidrift
