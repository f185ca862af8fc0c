/*
 * Draws one picture over the widget's content rectangle. Loading a picture sets that rectangle to
 * the picture's point size, unless setContentSize was called before.
 */
#include "platform/widgets/ImageView.h"

namespace lumi {

ImageView* ImageView::create() {
    return createNode<ImageView>();
}

ImageView* ImageView::create(const std::string& name) {
    ImageView* image = create();
    image->loadTexture(name);
    return image;
}

void ImageView::loadTexture(const std::string& name) {
    picture_.load(name);
    if (!customSize_) {
        // The base call leaves customSize_ false, so the next picture can resize the view again.
        Widget::setContentSize(picture_.pointSize());
    }
}

void ImageView::setContentSize(Size size) {
    customSize_ = true;
    Widget::setContentSize(size);
}

void ImageView::draw(DrawContext& context, const Transform& nodeToFrame,
                     std::uint8_t displayedOpacity) {
    picture_.draw(context, nodeToFrame, getContentSize(), tint(displayedOpacity));
}

}  // namespace lumi
