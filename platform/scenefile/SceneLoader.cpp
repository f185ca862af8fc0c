#include "platform/scenefile/SceneLoader.h"

#include <functional>
#include <map>

#include "platform/director/Director.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Sprite.h"
#include "platform/scenefile/PropertyReader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"

namespace lumi {

namespace {

void readWidgetFlags(Widget& widget, PropertyReader& in) {
    if (in.has("touchEnabled")) {
        widget.setTouchEnabled(in.boolean("touchEnabled"));
    }
    if (in.has("swallowTouches")) {
        widget.setSwallowTouches(in.boolean("swallowTouches"));
    }
}

Node* makeSprite(PropertyReader& in) {
    Sprite* sprite = Sprite::create();
    if (in.has("picture")) {
        sprite->setTexture(in.string("picture"));
    }
    return sprite;
}

Node* makeImageView(PropertyReader& in) {
    ImageView* image = ImageView::create();
    readWidgetFlags(*image, in);
    if (in.has("scale9")) {
        image->setScale9Enabled(in.boolean("scale9"));
    }
    if (in.has("capInsets")) {
        image->setCapInsets(in.rect("capInsets"));
    }
    if (in.has("picture")) {
        image->loadTexture(in.string("picture"));
    }
    return image;
}

Node* makeButton(PropertyReader& in) {
    Button* button = Button::create();
    readWidgetFlags(*button, in);
    if (in.has("scale9")) {
        button->setScale9Enabled(in.boolean("scale9"));
    }
    if (in.has("capInsets")) {
        button->setCapInsets(in.rect("capInsets"));
    }
    if (in.has("normal")) {
        button->loadTextureNormal(in.string("normal"));
    }
    if (in.has("pressed")) {
        button->loadTexturePressed(in.string("pressed"));
    }
    if (in.has("disabled")) {
        button->loadTextureDisabled(in.string("disabled"));
    }
    if (in.has("font")) {
        button->setTitleFontName(in.string("font"));
    }
    if (in.has("fontSize")) {
        button->setTitleFontSize(in.number("fontSize"));
    }
    if (in.has("titleColor")) {
        button->setTitleColor(in.color3("titleColor"));
    }
    if (in.has("title")) {
        button->setTitleText(in.string("title"));
    }
    if (in.has("enabled")) {
        button->setEnabled(in.boolean("enabled"));
    }
    return button;
}

Node* makeText(PropertyReader& in) {
    Text* text = Text::create();
    readWidgetFlags(*text, in);
    if (in.has("font")) {
        text->setFontName(in.string("font"));
    }
    if (in.has("fontSize")) {
        text->setFontSize(in.number("fontSize"));
    }
    if (in.has("textColor")) {
        text->setTextColor(in.color4("textColor"));
    }
    if (in.has("textArea")) {
        text->setTextAreaSize(in.size("textArea"));
    }
    if (in.has("align")) {
        text->setTextHorizontalAlignment(in.align("align"));
    }
    if (in.has("text")) {
        text->setString(in.string("text"));
    }
    return text;
}

Node* makeLayout(PropertyReader& in) {
    Layout* layout = Layout::create();
    readWidgetFlags(*layout, in);
    if (in.has("backgroundColor")) {
        layout->setBackgroundColor(in.color3("backgroundColor"));
    }
    if (in.has("backgroundOpacity")) {
        layout->setBackgroundColorOpacity(in.byte("backgroundOpacity"));
    }
    if (in.has("scale9")) {
        layout->setBackgroundImageScale9Enabled(in.boolean("scale9"));
    }
    if (in.has("capInsets")) {
        layout->setBackgroundImageCapInsets(in.rect("capInsets"));
    }
    if (in.has("backgroundPicture")) {
        layout->setBackgroundImage(in.string("backgroundPicture"));
    }
    return layout;
}

using Maker = std::function<Node*(PropertyReader&)>;

const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"Node", [](PropertyReader&) { return Node::create(); }},
        {"Sprite", makeSprite},
        {"ImageView", makeImageView},
        {"Button", makeButton},
        {"Text", makeText},
        {"Layout", makeLayout},
    };
    return table;
}

std::optional<float> optionalNumber(PropertyReader& in, const std::string& key) {
    if (!in.has(key)) {
        return std::nullopt;
    }
    return in.number(key);
}

// [a, b] where either may be null: the axis is then left alone.
void readPercentPair(PropertyReader& in, const std::string& key, std::optional<float>& first,
                     std::optional<float>& second) {
    if (!in.has(key)) {
        return;
    }
    const auto& pair = in.raw(key);
    auto element = [&](std::size_t i) -> std::optional<float> {
        if (pair[i].is_null()) {
            return std::nullopt;
        }
        if (!pair[i].is_number()) {
            in.fail(key, "expected [x, y] of numbers or null");
        }
        return pair[i].get<float>();
    };
    if (!pair.is_array() || pair.size() != 2) {
        in.fail(key, "expected [x, y] of numbers or null");
    }
    first = element(0);
    second = element(1);
}

LayoutParameter readLayoutParameter(PropertyReader& owner) {
    const auto& object = owner.raw("layout");
    if (!object.is_object()) {
        owner.fail("layout", "expected an object");
    }
    PropertyReader in(object, owner.fileName(), owner.pointerTo("layout"));
    LayoutParameter parameter;
    readPercentPair(in, "percentPosition", parameter.percentX, parameter.percentY);
    readPercentPair(in, "percentSize", parameter.percentWidth, parameter.percentHeight);
    parameter.left = optionalNumber(in, "left");
    parameter.right = optionalNumber(in, "right");
    parameter.top = optionalNumber(in, "top");
    parameter.bottom = optionalNumber(in, "bottom");
    in.rejectUnread();
    return parameter;
}

void readCommon(Node& node, PropertyReader& in) {
    if (in.has("name")) {
        node.setName(in.string("name"));
    }
    if (in.has("tag")) {
        node.setTag(in.integer("tag"));
    }
    if (in.has("size")) {
        node.setContentSize(in.size("size"));
    }
    if (in.has("anchor")) {
        node.setAnchorPoint(in.vec2("anchor"));
    }
    if (in.has("position")) {
        node.setPosition(in.vec2("position"));
    }
    if (in.has("scale")) {
        Vec2 scale = in.scale("scale");
        node.setScale(scale.x, scale.y);
    }
    if (in.has("rotation")) {
        node.setRotation(in.number("rotation"));
    }
    if (in.has("visible")) {
        node.setVisible(in.boolean("visible"));
    }
    if (in.has("opacity")) {
        node.setOpacity(in.byte("opacity"));
    }
    if (in.has("color")) {
        node.setColor(in.color3("color"));
    }
    if (in.has("layout")) {
        node.setLayoutParameter(readLayoutParameter(in));
    }
}

Node* buildNode(const nlohmann::json& object, const std::string& fileName,
                const std::string& pointer, int& zOrder);

void buildChildren(Node& parent, PropertyReader& in, const std::string& pointer) {
    if (!in.has("children")) {
        return;
    }
    const auto& children = in.raw("children");
    if (!children.is_array()) {
        in.fail("children", "expected an array of nodes");
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int zOrder = 0;
        Node* child = buildNode(children[i], in.fileName(),
                                pointer + "/children/" + std::to_string(i), zOrder);
        parent.addChild(child, zOrder);
    }
}

Node* buildNode(const nlohmann::json& object, const std::string& fileName,
                const std::string& pointer, int& zOrder) {
    PropertyReader in(object, fileName, pointer);
    if (!object.is_object()) {
        in.fail("", "expected a node object");
    }
    if (!in.has("kind")) {
        in.fail("", "a node needs a \"kind\"");
    }
    std::string kind = in.string("kind");
    auto maker = makers().find(kind);
    if (maker == makers().end()) {
        in.fail("kind", "unknown kind \"" + kind +
                            "\" (known: Node, Sprite, ImageView, Button, Text, Layout)");
    }
    Node* node = maker->second(in);
    readCommon(*node, in);
    if (in.has("z")) {
        zOrder = in.integer("z");
    }
    buildChildren(*node, in, pointer);
    in.rejectUnread();
    return node;
}

}  // namespace

Node* loadSceneDocument(const nlohmann::json& document, const std::string& fileName) {
    int zOrder = 0;
    return buildNode(document, fileName, "", zOrder);
}

Node* loadSceneFile(const std::string& name) {
    auto text = Director::getInstance().fileUtils().getStringFromFile(name);
    if (!text) {
        throw SceneFileError(name + ": file not found in the resource search paths");
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneFileError(name + ": not valid JSON: " + error.what());
    }
    return loadSceneDocument(document, name);
}

}  // namespace lumi
