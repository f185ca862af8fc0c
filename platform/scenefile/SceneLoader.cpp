#include "platform/scenefile/SceneLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "platform/director/Director.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Sprite.h"
#include "platform/scenefile/PropertyReader.h"
#include "platform/scenefile/SceneFileLimits.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Widget.h"

namespace lumi {

namespace {

constexpr NumberRange kLengths{-kMaxSceneLength, kMaxSceneLength};
constexpr NumberRange kFractions{-kMaxSceneScale, kMaxSceneScale};
constexpr NumberRange kFontSizes{kMinSceneFontSize, kMaxSceneFontSize};

// One property a kind of node takes: its key and how its value reaches the
// node. A kind's table lists them in the order they are set, which matters:
// a button's font comes before its title, a picture's cap insets before it,
// and a font's size before the font, which a text opens as it gets it.
template <typename Target>
struct Property {
    const char* key;
    void (*set)(Target& node, PropertyReader& in, const std::string& key);
};

template <typename Target>
using Properties = std::vector<Property<Target>>;

template <typename Target>
void readProperties(Target& node, PropertyReader& in, const Properties<Target>& table) {
    for (const Property<Target>& property : table) {
        if (in.has(property.key)) {
            property.set(node, in, property.key);
        }
    }
}

using Key = const std::string&;

const Properties<Widget> kWidgetFlags = {
    {"touchEnabled",
     [](Widget& w, PropertyReader& in, Key k) { w.setTouchEnabled(in.boolean(k)); }},
    {"swallowTouches",
     [](Widget& w, PropertyReader& in, Key k) { w.setSwallowTouches(in.boolean(k)); }},
};

const Properties<Sprite> kSprite = {
    {"picture", [](Sprite& s, PropertyReader& in, Key k) { s.setTexture(in.string(k)); }},
};

const Properties<ImageView> kImageView = {
    {"scale9", [](ImageView& i, PropertyReader& in, Key k) { i.setScale9Enabled(in.boolean(k)); }},
    {"capInsets", [](ImageView& i, PropertyReader& in, Key k) { i.setCapInsets(in.rect(k)); }},
    {"picture", [](ImageView& i, PropertyReader& in, Key k) { i.loadTexture(in.string(k)); }},
};

const Properties<Button> kButton = {
    {"scale9", [](Button& b, PropertyReader& in, Key k) { b.setScale9Enabled(in.boolean(k)); }},
    {"capInsets", [](Button& b, PropertyReader& in, Key k) { b.setCapInsets(in.rect(k)); }},
    {"normal", [](Button& b, PropertyReader& in, Key k) { b.loadTextureNormal(in.string(k)); }},
    {"pressed", [](Button& b, PropertyReader& in, Key k) { b.loadTexturePressed(in.string(k)); }},
    {"disabled", [](Button& b, PropertyReader& in, Key k) { b.loadTextureDisabled(in.string(k)); }},
    {"fontSize",
     [](Button& b, PropertyReader& in, Key k) { b.setTitleFontSize(in.number(k, kFontSizes)); }},
    {"font", [](Button& b, PropertyReader& in, Key k) { b.setTitleFontName(in.string(k)); }},
    {"titleColor", [](Button& b, PropertyReader& in, Key k) { b.setTitleColor(in.color3(k)); }},
    {"title", [](Button& b, PropertyReader& in, Key k) { b.setTitleText(in.string(k)); }},
    {"enabled", [](Button& b, PropertyReader& in, Key k) { b.setEnabled(in.boolean(k)); }},
};

const Properties<Text> kText = {
    {"fontSize",
     [](Text& t, PropertyReader& in, Key k) { t.setFontSize(in.number(k, kFontSizes)); }},
    {"font", [](Text& t, PropertyReader& in, Key k) { t.setFontName(in.string(k)); }},
    {"textColor", [](Text& t, PropertyReader& in, Key k) { t.setTextColor(in.color4(k)); }},
    {"textArea", [](Text& t, PropertyReader& in, Key k) { t.setTextAreaSize(in.size(k)); }},
    {"align",
     [](Text& t, PropertyReader& in, Key k) { t.setTextHorizontalAlignment(in.align(k)); }},
    {"text", [](Text& t, PropertyReader& in, Key k) { t.setString(in.string(k)); }},
};

const Properties<Layout> kLayout = {
    {"backgroundColor",
     [](Layout& l, PropertyReader& in, Key k) { l.setBackgroundColor(in.color3(k)); }},
    {"backgroundOpacity",
     [](Layout& l, PropertyReader& in, Key k) { l.setBackgroundColorOpacity(in.byte(k)); }},
    {"scale9", [](Layout& l, PropertyReader& in,
                  Key k) { l.setBackgroundImageScale9Enabled(in.boolean(k)); }},
    {"capInsets",
     [](Layout& l, PropertyReader& in, Key k) { l.setBackgroundImageCapInsets(in.rect(k)); }},
    {"backgroundPicture",
     [](Layout& l, PropertyReader& in, Key k) { l.setBackgroundImage(in.string(k)); }},
};

template <typename Target>
Node* make(PropertyReader& in, const Properties<Target>& table) {
    Target* node = Target::create();
    readProperties(*node, in, table);
    return node;
}

template <typename Target>
Node* makeWidget(PropertyReader& in, const Properties<Target>& table) {
    Target* widget = Target::create();
    readProperties<Widget>(*widget, in, kWidgetFlags);
    readProperties(*widget, in, table);
    return widget;
}

using Maker = std::function<Node*(PropertyReader&)>;

const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"Node", [](PropertyReader&) { return Node::create(); }},
        {"Sprite", [](PropertyReader& in) { return make(in, kSprite); }},
        {"ImageView", [](PropertyReader& in) { return makeWidget(in, kImageView); }},
        {"Button", [](PropertyReader& in) { return makeWidget(in, kButton); }},
        {"Text", [](PropertyReader& in) { return makeWidget(in, kText); }},
        {"Layout", [](PropertyReader& in) { return makeWidget(in, kLayout); }},
    };
    return table;
}

std::optional<float> optionalNumber(PropertyReader& in, const std::string& key) {
    if (!in.has(key)) {
        return std::nullopt;
    }
    return in.number(key, kLengths);
}

// [a, b] where either may be null: the axis is then left alone.
void readPercentPair(PropertyReader& in, const std::string& key, std::optional<float>& first,
                     std::optional<float>& second) {
    if (!in.has(key)) {
        return;
    }
    const auto& pair = in.raw(key);
    const std::string expected = "expected [x, y] of numbers " + kFractions.describe() + " or null";
    auto element = [&](std::size_t i) -> std::optional<float> {
        if (pair[i].is_null()) {
            return std::nullopt;
        }
        if (!pair[i].is_number() || !kFractions.holds(pair[i].get<float>())) {
            in.fail(key, expected);
        }
        return pair[i].get<float>();
    };
    if (!pair.is_array() || pair.size() != 2) {
        in.fail(key, expected);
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

const Properties<Node> kCommon = {
    {"name", [](Node& n, PropertyReader& in, Key k) { n.setName(in.string(k)); }},
    {"tag", [](Node& n, PropertyReader& in, Key k) { n.setTag(in.integer(k)); }},
    {"size", [](Node& n, PropertyReader& in, Key k) { n.setContentSize(in.size(k)); }},
    {"anchor",
     [](Node& n, PropertyReader& in, Key k) { n.setAnchorPoint(in.vec2(k, kFractions)); }},
    {"position", [](Node& n, PropertyReader& in, Key k) { n.setPosition(in.vec2(k, kLengths)); }},
    {"scale",
     [](Node& n, PropertyReader& in, Key k) {
         Vec2 scale = in.scale(k);
         n.setScale(scale.x, scale.y);
     }},
    {"rotation",
     [](Node& n, PropertyReader& in, Key k) { n.setRotation(in.number(k, kAnyFiniteNumber)); }},
    {"visible", [](Node& n, PropertyReader& in, Key k) { n.setVisible(in.boolean(k)); }},
    {"opacity", [](Node& n, PropertyReader& in, Key k) { n.setOpacity(in.byte(k)); }},
    {"color", [](Node& n, PropertyReader& in, Key k) { n.setColor(in.color3(k)); }},
    {"layout",
     [](Node& n, PropertyReader& in, Key) { n.setLayoutParameter(readLayoutParameter(in)); }},
};

// Where the tree builder is in a file: the place of the node it builds, how
// deep that is and how many nodes came before it.
struct BuildPlace {
    std::string pointer;
    int depth;
    int& nodes;
    float& drawnScreens;
};

// The screens a node that draws covers, at most one: its drawing is cut to
// the frame. A size the layout gives is not known yet and counts in full.
float drawnScreens(const Node& node, const std::string& kind) {
    if (kind == "Node") {
        return 0;
    }
    const auto& layout = node.getLayoutParameter();
    if (layout && (layout->percentWidth || layout->percentHeight)) {
        return 1;
    }
    Size size = node.getContentSize();
    float area = std::abs(size.width * node.getScaleX() * size.height * node.getScaleY());
    return std::min(area / kSceneScreenArea, 1.0f);
}

Node* buildNode(const nlohmann::json& object, const std::string& fileName, const BuildPlace& place,
                int& zOrder);

void buildChildren(Node& parent, PropertyReader& in, const BuildPlace& place) {
    if (!in.has("children")) {
        return;
    }
    const auto& children = in.raw("children");
    if (!children.is_array()) {
        in.fail("children", "expected an array of nodes");
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int zOrder = 0;
        BuildPlace childPlace{place.pointer + "/children/" + std::to_string(i), place.depth + 1,
                              place.nodes, place.drawnScreens};
        Node* child = buildNode(children[i], in.fileName(), childPlace, zOrder);
        parent.addChild(child, zOrder);
    }
}

// Recursive, so the depth is bounded: a file nested thousands deep would
// overflow the stack. The count is bounded too: a file of a million nodes
// would hold the screen for minutes.
Node* buildNode(const nlohmann::json& object, const std::string& fileName, const BuildPlace& place,
                int& zOrder) {
    PropertyReader in(object, fileName, place.pointer);
    if (place.depth > kMaxSceneNesting) {
        in.fail("", "nodes nested deeper than " + std::to_string(kMaxSceneNesting) + " levels");
    }
    if (++place.nodes > kMaxSceneNodes) {
        in.fail("", "more than " + std::to_string(kMaxSceneNodes) + " nodes in the file");
    }
    if (!object.is_object()) {
        in.fail("", "expected a node object");
    }
    if (!in.has("kind")) {
        in.fail("", "a node needs a \"kind\"");
    }
    std::string kind = in.string("kind");
    auto maker = makers().find(kind);
    if (maker == makers().end()) {
        in.fail("kind", "unknown kind \"" + shownInMessage(kind) +
                            "\" (known: Node, Sprite, ImageView, Button, Text, Layout)");
    }
    Node* node = maker->second(in);
    readProperties(*node, in, kCommon);
    place.drawnScreens += drawnScreens(*node, kind);
    if (place.drawnScreens > kMaxSceneDrawnScreens) {
        in.fail("", "the nodes draw more than " +
                        std::to_string(static_cast<int>(kMaxSceneDrawnScreens)) +
                        " screens a frame");
    }
    if (in.has("z")) {
        zOrder = in.integer("z");
    }
    buildChildren(*node, in, place);
    in.rejectUnread();
    return node;
}

namespace fs = std::filesystem;

[[noreturn]] void failFile(const std::string& name, const std::string& problem) {
    throw SceneFileError(shownInMessage(name) + ": " + problem);
}

// The resource search skips what is not a regular file; one that stands
// where the file would be is named as the problem, not as a missing file.
bool somethingElseStandsThere(const FileUtils& files, const std::string& name) {
    fs::path asGiven(name);
    std::vector<fs::path> candidates;
    if (asGiven.is_absolute()) {
        candidates.push_back(asGiven);
    }
    for (const std::string& searchPath : files.getSearchPaths()) {
        fs::path base(searchPath);
        candidates.push_back((base.is_relative() ? files.getSearchRoot() / base : base) / asGiven);
    }
    return std::any_of(candidates.begin(), candidates.end(), [](const fs::path& candidate) {
        std::error_code error;
        return fs::exists(candidate, error);
    });
}

// Reads in chunks up to the limit, so that a file that grows while it is read
// costs no more than that.
std::string readSceneText(const std::string& name) {
    const FileUtils& files = Director::getInstance().fileUtils();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        failFile(name, somethingElseStandsThere(files, name)
                           ? "not a regular file"
                           : "file not found in the resource search paths");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    std::array<char, 64 * 1024> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxSceneFileBytes) {
            failFile(name,
                     "larger than the limit of " + std::to_string(kMaxSceneFileBytes) + " bytes");
        }
    }
    if (in.bad() || !in.eof()) {
        failFile(name, "cannot be read");
    }
    return text;
}

// How deep arrays and objects nest in JSON text, strings skipped; the text
// need not be valid. nlohmann's parser keeps its nesting on the heap, but a
// file of millions of brackets would still cost hundreds of megabytes before
// the tree builder's own limit could refuse it (and its callback parser
// takes time that grows with the square of an array's length, so the depth
// is found here instead).
int deepestNesting(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            i += c == '\\' ? 1 : 0;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json parseSceneText(const std::string& text, const std::string& fileName) {
    if (deepestNesting(text) > kMaxSceneJsonDepth) {
        failFile(fileName,
                 "JSON nested deeper than " + std::to_string(kMaxSceneJsonDepth) + " levels");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number beyond a double's range is an error of its own.
        failFile(fileName, "not valid JSON: " + shownInMessage(error.what(), 200));
    }
}

// The properties that load a picture, of whichever kind.
constexpr std::array<const char*, 5> kPictureProperties = {"picture", "normal", "pressed",
                                                           "disabled", "backgroundPicture"};

// Hands the pictures the nodes will load to the texture cache before any is
// built, so that the back end decodes them while the texts are drawn. What
// is malformed is skipped: the builder refuses it.
void preparePictures(const nlohmann::json& object, int depth, int& nodes) {
    if (!object.is_object() || depth > kMaxSceneNesting || ++nodes > kMaxSceneNodes) {
        return;
    }
    for (const char* key : kPictureProperties) {
        auto found = object.find(key);
        if (found != object.end() && found->is_string()) {
            Director::getInstance().textureCache().prepare(found->get<std::string>());
        }
    }
    auto children = object.find("children");
    if (children != object.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            preparePictures(child, depth + 1, nodes);
        }
    }
}

}  // namespace

Node* loadSceneDocument(const nlohmann::json& document, const std::string& fileName) {
    int prepared = 0;
    preparePictures(document, 1, prepared);
    int zOrder = 0;
    int nodes = 0;
    float drawn = 0;
    return buildNode(document, fileName, {"", 1, nodes, drawn}, zOrder);
}

Node* loadSceneText(const std::string& text, const std::string& fileName) {
    return loadSceneDocument(parseSceneText(text, fileName), fileName);
}

Node* loadSceneFile(const std::string& name) {
    return loadSceneText(readSceneText(name), name);
}

}  // namespace lumi
