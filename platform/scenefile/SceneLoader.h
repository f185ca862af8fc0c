#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scenefile/SceneFileError.h"

namespace lumi {

class Node;

// Builds the node tree of a scene file ("PlayScene.csb": JSON text, see
// docs/scene-files.md) found through the resource search paths. The root is
// autoreleased like any created node. Throws SceneFileError when the file is
// missing or not valid JSON, or a node has an unknown kind or property or a
// value of the wrong shape.
Node* loadSceneFile(const std::string& name);

// The same from a document already read; fileName only labels errors.
Node* loadSceneDocument(const nlohmann::json& document, const std::string& fileName);

}  // namespace lumi
