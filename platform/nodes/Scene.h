#pragma once

#include "platform/nodes/Node.h"

namespace lumi {

// The root of what is on screen. It covers the size it is made with: the
// view's visible size, which the screen making it asks the director for.
class Scene : public Node {
  public:
    static Scene* create(Size size);
    const char* kindName() const override { return "Scene"; }
};

// A full-screen node that screens derive from; it receives touches through the
// listeners registered for it. A screen sizes itself to the visible size as
// it initialises.
class Layer : public Node {
  public:
    static Layer* create(Size size);
    const char* kindName() const override { return "Layer"; }
};

}  // namespace lumi
