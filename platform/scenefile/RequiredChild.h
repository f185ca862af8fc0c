#pragma once

#include <string>

#include "platform/nodes/Node.h"
#include "platform/scenefile/SceneFileError.h"

namespace lumi {

// The direct child a screen expects its scene file to hold. A scene file
// without it, or with a node of another kind under that name, stops the
// screen with an error that names both, instead of a crash later on.
template <typename Kind>
Kind* requireChild(Node* parent, const std::string& name) {
    std::string owner = parent->getName().empty() ? "the root" : "'" + parent->getName() + "'";
    Node* child = parent->getChildByName(name);
    if (child == nullptr) {
        throw SceneFileError(owner + " has no child named '" + name + "'");
    }
    auto* typed = dynamic_cast<Kind*>(child);
    if (typed == nullptr) {
        throw SceneFileError("'" + name + "' under " + owner + " is a " + child->kindName() +
                             ", not the kind this screen needs");
    }
    return typed;
}

}  // namespace lumi
