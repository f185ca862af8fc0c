#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scenefile/SceneFileError.h"

namespace lumi {

class Node;

// Builds the node tree of a scene file ("PlayScene.csb": JSON text, see
// docs/scene-files.md) found through the resource search paths. The root is
// autoreleased like any created node. Throws SceneFileError when the file is
// missing, not a regular file, too large or not valid JSON, or a node has an
// unknown kind or property, a value of the wrong shape or out of its range, or
// nesting beyond the limits (platform/scenefile/SceneFileLimits.h).
Node* loadSceneFile(const std::string& name);

// The same from the file's text already read; fileName only labels errors.
Node* loadSceneText(const std::string& text, const std::string& fileName);

// The same from a document already parsed.
Node* loadSceneDocument(const nlohmann::json& document, const std::string& fileName);

}  // namespace lumi
