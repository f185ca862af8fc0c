#pragma once

#include <string>

#include "platform/nodes/Node.h"
#include "platform/render/Picture.h"

namespace lumi {

// Shows a picture file at its own size, centred on its position by default.
class Sprite : public Node {
  public:
    static Sprite* create(const std::string& pictureName);
    // An empty sprite whose picture is set later.
    static Sprite* create();
    Sprite();
    const char* kindName() const override { return "Sprite"; }

    // Takes the picture's size as the content size.
    void setTexture(const std::string& pictureName);
    const std::string& getTextureName() const { return picture_.name(); }

  protected:
    void draw(DrawContext& context, const Transform& nodeToFrame,
              std::uint8_t displayedOpacity) override;

  private:
    Picture picture_;
};

}  // namespace lumi
