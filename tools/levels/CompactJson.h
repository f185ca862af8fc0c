#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lumidrift {

// JSON on one line with a space after every ',' and ':', keys in the order
// they were added: {"input": "right", "dot": [5, 4]}.
std::string compactJson(const nlohmann::ordered_json& value);

}  // namespace lumidrift
