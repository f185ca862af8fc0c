#pragma once

#include "platform/nodes/Node.h"

namespace lumi {

// The root of what is on screen; it covers the visible size.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* kindName() const override { return "Scene"; }
};

// A full-screen node that screens derive from; it receives touches through the
// listeners registered for it.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    const char* kindName() const override { return "Layer"; }
};

}  // namespace lumi
