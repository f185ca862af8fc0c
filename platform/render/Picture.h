#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Transform.h"
#include "platform/device/Renderer.h"

namespace lumi {

class DrawContext;

// A picture file as a node shows it: stretched over the node's size, or cut
// in nine slices so its corners keep their size.
class Picture {
  public:
    // Loads through the texture cache; a missing picture leaves this empty and
    // says so on the error stream.
    void load(const std::string& name);
    void clear();
    bool empty() const { return texture_ == nullptr; }
    const std::string& name() const { return name_; }
    // The picture's size in points: pixels divided by the content scale factor.
    Size pointSize() const;

    void setScale9(bool enabled) { scale9_ = enabled; }
    bool isScale9() const { return scale9_; }
    void setCapInsets(Rect insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }

    void draw(DrawContext& context, const Transform& nodeToFrame, Size size, Color4B color) const;

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace lumi
