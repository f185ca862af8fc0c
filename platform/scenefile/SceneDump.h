#pragma once

#include <nlohmann/json.hpp>

namespace lumi {

class Scene;

// The scene graph as JSON, for scripts and tests. Each node gives "kind",
// "name", "visible", "opacity" (its own, 0-255), "rect" ([x, y, width, height]
// of its bounding box on the frame, in pixels from the top-left), "children",
// and "text" for texts, "title" and "enabled" for buttons. During a
// transition the two scenes are its children, outgoing first.
nlohmann::json dumpSceneGraph(const Scene& scene);

}  // namespace lumi
