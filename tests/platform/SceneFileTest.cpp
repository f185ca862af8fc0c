/*
 * Checks the loading of scene files: JSON text in the resource folder that loadSceneFile turns
 * into a node tree or refuses with a SceneFileError. The first tests load good files and look at
 * the nodes' properties, at the order and size of picture and font requests, and at the places
 * doLayout gives. Two tables then feed in broken content and odd things on the disk; both go
 * through expectRefused, which checks the message as well as the refusal. Other tests stay just
 * inside the limits, enter by the text and document loaders, or let a load or a screen's init
 * throw. A file has to be written before the load that names it, and nodes left without an owner
 * are freed by the frame run afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/scenefile/LayoutPass.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/scenefile/SceneFileLimits.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformSceneFile : public PlatformFixture {
  protected:
    // The font and pictures named by the scene files below have to exist before a load: a picture
    // that is not found is neither prepared nor loaded, which would upset the tests that count
    // requests.
    void SetUp() override {
        PlatformFixture::SetUp();
        writeResource("font/pacifico.ttf");
        writeResource("button_menu.png");
        writeResource("ball.png");
        writeResource("popup_bg.png");
    }
};

// Two tests share this tree. Its only font sizes are 40 and 56, and
// TextsAskForTheirFontAtTheirOwnSizeOnly accepts just these two, so a text added here at another
// size needs a change there.
constexpr const char* kPlayLike = R"({
  "kind": "Node", "name": "root", "size": [640, 1136],
  "children": [
    {"kind": "Button", "name": "button_menu", "position": [580, 1080], "z": 2,
     "normal": "button_menu.png", "scale9": true, "capInsets": [20, 20, 20, 20],
     "size": [120, 80], "title": "Menu", "font": "font/pacifico.ttf", "fontSize": 40,
     "titleColor": [50, 50, 50], "enabled": false},
    {"kind": "Text", "name": "text_level", "text": "12", "font": "font/pacifico.ttf",
     "fontSize": 56, "textColor": [237, 106, 90], "textArea": [200, 0], "align": "right",
     "opacity": 0, "anchor": [0, 1]},
    {"kind": "Layout", "name": "layout_dim", "backgroundColor": [0, 0, 0],
     "backgroundOpacity": 150, "touchEnabled": true, "swallowTouches": true,
     "visible": false, "z": 500, "layout": {"percentSize": [1, 1]}},
    {"kind": "ImageView", "name": "ball", "picture": "ball.png", "position": [0, 300],
     "scale": [1, 0.5], "rotation": 45},
    {"kind": "Sprite", "name": "logo", "picture": "ball.png", "color": [10, 20, 30], "tag": 7}
  ]
})";

TEST_F(PlatformSceneFile, LoadsEveryKindWithItsProperties) {
    writeResource("PlayScene.csb", kPlayLike);
    Node* root = loadSceneFile("PlayScene.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), (Size{640, 1136}));

    // The cast checks the kind along with the name: a missing child or a node of another class
    // gives null, and the ASSERT stops the test before the pointer is used.
    auto* button = dynamic_cast<Button*>(root->getChildByName("button_menu"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLocalZOrder(), 2);
    EXPECT_EQ(button->getTitleText(), "Menu");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 40);
    EXPECT_EQ(button->getTitleColor(), (Color3B{50, 50, 50}));
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_EQ(button->getCapInsets(), (Rect{{20, 20}, {20, 20}}));
    EXPECT_EQ(button->getContentSize(), (Size{120, 80}));
    EXPECT_FALSE(button->isEnabled());

    auto* text = dynamic_cast<Text*>(root->getChildByName("text_level"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "12");
    // The file gives three numbers for the colour and the alpha becomes 255. The opacity of 0 is a
    // value of its own and does not show up in the text colour.
    EXPECT_EQ(text->getTextColor(), (Color4B{237, 106, 90, 255}));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextAlign::Right);
    EXPECT_EQ(text->getTextAreaSize(), (Size{200, 0}));
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(text->getAnchorPoint(), (Vec2{0, 1}));

    auto* dim = dynamic_cast<Layout*>(root->getChildByName("layout_dim"));
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isTouchEnabled());
    EXPECT_TRUE(dim->isSwallowTouches());
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(dim->getBackgroundColorOpacity(), 150);

    auto* ball = dynamic_cast<ImageView*>(root->getChildByName("ball"));
    ASSERT_NE(ball, nullptr);
    // The ball has no size in the file and is scaled by 0.5 in y, yet its content size stays 50 x
    // 50: the scale is kept apart from it.
    EXPECT_EQ(ball->getContentSize(), (Size{50, 50}));
    EXPECT_FLOAT_EQ(ball->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(ball->getRotation(), 45);

    Node* logo = root->getChildByName("logo");
    EXPECT_STREQ(logo->kindName(), "Sprite");
    EXPECT_EQ(logo->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(logo->getTag(), 7);
}

// Every kind that shows a picture, nested: each picture the nodes load is
// handed to the renderer to prepare before the first node is built; a name
// that is not found is not.
TEST_F(PlatformSceneFile, EveryPictureTheNodesLoadIsPreparedBeforeAnyIsLoaded) {
    writeResource("button_bg.png");
    writeResource("icon_key.png");
    // The button and two more pictures sit one level down, inside the Layout. Preparing only the
    // pictures of the root's own children would fail here, as ball.png would be loaded before the
    // button's pictures were prepared.
    writeResource("Pictures.csb", R"({
      "kind": "Node",
      "children": [
        {"kind": "Sprite", "picture": "ball.png"},
        {"kind": "Layout", "backgroundPicture": "popup_bg.png", "children": [
          {"kind": "Button", "normal": "button_menu.png", "pressed": "button_bg.png",
           "disabled": "icon_key.png"},
          {"kind": "ImageView", "picture": "ball.png"},
          {"kind": "ImageView", "picture": "missing.png"}
        ]}
      ]
    })");
    ASSERT_NE(loadSceneFile("Pictures.csb"), nullptr);
    std::set<std::string> prepared;
    std::set<std::string> loaded;
    // Requests stand in the order they were made, each as a word, a space and the picture's name.
    // The sets fold repeats, since two nodes name ball.png. After the first load has been seen, a
    // later "prepare" fails the test.
    for (const std::string& request : backend->renderer_.pictureRequests) {
        std::string name = request.substr(request.find(' ') + 1);
        if (request.starts_with("prepare ")) {
            EXPECT_TRUE(loaded.empty()) << name << " prepared after a picture was loaded";
            prepared.insert(name);
        } else {
            loaded.insert(name);
        }
    }
    std::set<std::string> shown = {"ball.png", "button_bg.png", "button_menu.png", "icon_key.png",
                                   "popup_bg.png"};
    // missing.png belongs in neither set: the load goes on without it and still returns a tree.
    EXPECT_EQ(prepared, shown);
    EXPECT_EQ(loaded, shown);
}

// A text set from a file gets its size before its font, so the font is opened
// at the text's size only, never first at the default one.
TEST_F(PlatformSceneFile, TextsAskForTheirFontAtTheirOwnSizeOnly) {
    writeResource("PlayScene.csb", kPlayLike);
    ASSERT_NE(loadSceneFile("PlayScene.csb"), nullptr);
    const std::vector<TextRequest>& requests = backend->renderer_.textRequests;
    ASSERT_FALSE(requests.empty());
    // Fonts are requested in frame pixels, so the sizes from the file, 40 for the button's title
    // and 56 for the text, are compared after scaling.
    float scale = director().view().getScaleX();
    for (const TextRequest& request : requests) {
        EXPECT_TRUE(request.pixelSize == 40 * scale || request.pixelSize == 56 * scale)
            << request.pixelSize << " for \"" << request.text << "\"";
    }
}

TEST_F(PlatformSceneFile, TheLayoutPassFitsTheTreeToTheVisibleSize) {
    useFrame({768, 1024});  // visible 640 x 854
    writeResource("Layout.csb", R"({
      "kind": "Node", "size": [640, 1136], "children": [
        {"kind": "Layout", "name": "layout_dim", "layout": {"percentSize": [1, 1]}},
        {"kind": "Layout", "name": "layout_main", "size": [500, 500], "anchor": [0.5, 0.5],
         "layout": {"percentPosition": [0.5, 0.45]},
         "children": [
           {"kind": "Node", "name": "corner", "size": [40, 40], "anchor": [1, 1],
            "layout": {"right": 10, "top": 20}}
         ]},
        {"kind": "Button", "name": "button_menu", "size": [100, 60], "anchor": [0.5, 0.5],
         "layout": {"left": 20, "top": 30}},
        {"kind": "Layout", "name": "band", "size": [10, 100],
         "layout": {"left": 15, "right": 25, "bottom": 5}},
        {"kind": "Node", "name": "half", "size": [50, 50],
         "layout": {"percentPosition": [0.25, null], "percentSize": [null, 0.5]}}
      ]})");
    Node* root = loadSceneFile("Layout.csb");
    Size visible = director().getVisibleSize();
    // The visible size replaces the file's 640 x 1136 before the pass, because children are placed
    // from their parent's size. With the old height, 0.45 would put layout_main at y 511.2 instead
    // of 384.3.
    root->setContentSize(visible);
    doLayout(root);

    EXPECT_EQ(root->getChildByName("layout_dim")->getContentSize(), visible);
    Node* main = root->getChildByName("layout_main");
    EXPECT_EQ(main->getPosition(), (Vec2{320, 854 * 0.45f}));
    // A margin runs to the node's edge. This node's anchor is its top right corner, so in the 500
    // x 500 parent it lands at 500 - 10 = 490 and 500 - 20 = 480. It also shows that the pass goes
    // down into children of children.
    EXPECT_EQ(main->getChildByName("corner")->getPosition(), (Vec2{490, 480}));
    // With the anchor in the middle, half the button's size lies between margin and position: x is
    // 20 + 50 = 70, and y is 854 less the margin of 30 and half the height of 60.
    EXPECT_EQ(root->getChildByName("button_menu")->getPosition(), (Vec2{70, 854 - 30 - 30}));
    Node* band = root->getChildByName("band");
    // Margins on both sides set the width: 640 - 15 - 25 = 600 in place of the file's 10. A bottom
    // margin without a top one only moves the node, so the height stays 100.
    EXPECT_EQ(band->getContentSize(), (Size{600, 100}));
    EXPECT_EQ(band->getPosition(), (Vec2{15, 5}));
    Node* half = root->getChildByName("half");
    // A null leaves its axis alone: the width stays 50 while the height becomes 854 * 0.5 = 427.
    // In the same way the 0.25 sets just x, to 640 * 0.25 = 160.
    EXPECT_EQ(half->getContentSize(), (Size{50, 427}));
    EXPECT_FLOAT_EQ(half->getPositionX(), 160);
}

// A node with `levels` nodes nested inside it, each the only child of the one before.
std::string nestedNodes(int levels) {
    std::string text;
    // The result has levels + 1 nodes on one line of descent. A level adds two to the JSON depth,
    // its object and its "children" array, so deep trees can meet the limit on JSON depth as well
    // as the one on node nesting.
    for (int i = 0; i < levels; ++i) {
        text += R"({"kind": "Node", "children": [)";
    }
    text += R"({"kind": "Node"})";
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

// A node with `count` children.
std::string manyNodes(int count, const std::string& node = R"({"kind": "Node"})") {
    // The root is a node too, so the tree holds count + 1 nodes; tests that aim at a node limit
    // have to allow for it.
    std::string text = R"({"kind": "Node", "children": [)";
    for (int i = 0; i < count; ++i) {
        text += std::string(i > 0 ? "," : "") + node;
    }
    return text + "]}";
}

// A picture over the whole design screen, and one far larger at scale, cut
// to the frame when drawn.
constexpr const char* kScreenSprite = R"({"kind": "Sprite", "size": [640, 1136]})";
// The size of 16384 and the scale of 64 are the largest that a file may give, so a refusal of
// these sprites can come only from how much they draw.
constexpr const char* kHugeSprite = R"({"kind": "Sprite", "size": [16384, 16384], "scale": 64})";

struct ErrorCase {
    // This becomes the end of the test's name, so it has to be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    std::optional<std::string> content;  // none: the file does not exist
    // The message has to contain all of these, in whatever order.
    std::vector<std::string> messageParts;
};

class PlatformSceneFileErrors : public PlatformSceneFile,
                                public ::testing::WithParamInterface<ErrorCase> {};

// Checks the error itself and not just that there was one. An exception that is not a
// SceneFileError is not caught here and fails the test, so a raw error from the JSON or standard
// library does not pass for a refusal.
void expectRefused(const std::string& name, const std::vector<std::string>& messageParts) {
    try {
        loadSceneFile(name);
        FAIL() << "loaded a broken file";
    } catch (const SceneFileError& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this asks for the
        // file's name as a prefix.
        EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
        // One short line, whatever the file holds.
        EXPECT_EQ(message.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << message;
        // The HugeUnknownProperty row puts this to the test with a name of 100000 characters,
        // which the message has to shorten.
        EXPECT_LT(message.size(), 400u) << message;
        for (const std::string& part : messageParts) {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

TEST_P(PlatformSceneFileErrors, NameTheFileThePlaceAndTheProblem) {
    // Without content nothing is written, and the load meets a name with no file behind it.
    if (GetParam().content) {
        writeResource("Broken.csb", *GetParam().content);
    }
    expectRefused("Broken.csb", GetParam().messageParts);
}

// Parts that begin with a slash give the place of the problem as a path through the JSON, such as
// /children/0/kind for the kind of the root's first child. For limits on counts the index is that
// of the first node too many. manyNodes(10000) makes 10001 nodes with its root, so the last child,
// 9999, is refused; of 65 sprites that fill the screen, the last, 64, passes the limit of 64
// screens.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformSceneFileErrors,
    ::testing::Values(
        ErrorCase{"Missing", std::nullopt, {"file not found"}},
        ErrorCase{"NotJson", "{\"kind\": \"Node\",", {"not valid JSON"}},
        ErrorCase{"UnknownKind",
                  R"({"kind": "Node", "children": [{"kind": "Slider"}]})",
                  {"/children/0/kind", "unknown kind \"Slider\""}},
        ErrorCase{"NoKind", R"({"name": "root"})", {"needs a \"kind\""}},
        ErrorCase{"MisspeltProperty",
                  R"({"kind": "Node", "children": [{"kind": "Text", "txet": "Hi"}]})",
                  {"/children/0/txet", "unknown property"}},
        ErrorCase{"PropertyOfAnotherKind",
                  R"({"kind": "Sprite", "title": "Hi"})",
                  {"/title", "unknown property"}},
        ErrorCase{"WrongShape",
                  R"({"kind": "Node", "position": [1, 2, 3]})",
                  {"/position", "expected [x, y]"}},
        ErrorCase{
            "OpacityOutOfRange", R"({"kind": "Node", "opacity": 300})", {"/opacity", "0 to 255"}},
        ErrorCase{
            "BadAlignment", R"({"kind": "Text", "align": "middle"})", {"/align", "\"center\""}},
        ErrorCase{"UnknownLayoutKey",
                  R"({"kind": "Node", "layout": {"percentPosition": [0.5, 0.5], "middle": 1}})",
                  {"/layout/middle", "unknown property"}},
        ErrorCase{"NegativeSize", R"({"kind": "Node", "size": [-1, 5]})", {"/size", "from 0"}},
        ErrorCase{
            "HugeSize",
            R"({"kind": "Node", "children": [{"kind": "ImageView", "size": [30000, 30000]}]})",
            {"/children/0/size", "from 0 to 16384"}},
        ErrorCase{"HugeTextArea", R"({"kind": "Text", "textArea": [100000, 0]})", {"/textArea"}},
        ErrorCase{"HugeCapInsets",
                  R"({"kind": "ImageView", "capInsets": [0, 0, 1e9, 1]})",
                  {"/capInsets", "-16384 to 16384"}},
        ErrorCase{"FarPosition", R"({"kind": "Node", "position": [0, -1e7]})", {"/position"}},
        ErrorCase{"FarMargin", R"({"kind": "Node", "layout": {"left": 1e30}})", {"/layout/left"}},
        ErrorCase{"AbsurdScale", R"({"kind": "Text", "scale": 256})", {"/scale", "-64 to 64"}},
        ErrorCase{"AbsurdNegativeScale", R"({"kind": "Text", "scale": -256})", {"/scale"}},
        ErrorCase{"AbsurdScaleOnOneAxis", R"({"kind": "Sprite", "scale": [1, 65]})", {"/scale"}},
        ErrorCase{"AbsurdAnchor", R"({"kind": "Sprite", "anchor": [0.5, 1e6]})", {"/anchor"}},
        ErrorCase{"AbsurdPercentage",
                  R"({"kind": "Node", "layout": {"percentSize": [1000, null]}})",
                  {"/layout/percentSize", "-64 to 64"}},
        ErrorCase{"HugeFontSize",
                  R"({"kind": "Node", "children": [{"kind": "Text", "fontSize": 5000}]})",
                  {"/children/0/fontSize", "from 1 to 1024"}},
        ErrorCase{"ZeroFontSize", R"({"kind": "Button", "fontSize": 0})", {"/fontSize"}},
        // 1e39 is a double but no float: it would become infinite.
        ErrorCase{
            "InfiniteAsAFloat", R"({"kind": "Node", "rotation": 1e39})", {"/rotation", "finite"}},
        ErrorCase{"InfiniteInAnArray", R"({"kind": "Node", "position": [1e39, 0]})", {"/position"}},
        ErrorCase{"NumberBeyondADouble",
                  R"({"kind": "Node", "rotation": 1e400})",
                  {"not valid JSON", "overflow"}},
        ErrorCase{"TagBeyondAnInt", R"({"kind": "Node", "tag": 3000000000})", {"/tag"}},
        ErrorCase{"ZBeyondAnInt", R"({"kind": "Node", "z": -18446744073709551615})", {"/z"}},
        ErrorCase{"NestedTooDeep",
                  nestedNodes(kMaxSceneNesting),
                  {"/children/0/children/0/", "nested deeper than 256"}},
        ErrorCase{"TooManyNodes", manyNodes(kMaxSceneNodes), {"/children/9999", "more than 10000"}},
        // Drawing such a scene would take seconds a frame.
        ErrorCase{"DrawsTooMuch",
                  manyNodes(65, kScreenSprite),
                  {"/children/64", "more than 64 screens a frame"}},
        ErrorCase{"DrawsTooMuchAtScale",
                  manyNodes(65, kHugeSprite),
                  {"/children/64", "more than 64 screens a frame"}},
        // Refused at once: parsed with a depth callback, such an array takes minutes.
        ErrorCase{"FarTooManyNodes", manyNodes(200000), {"more than 10000"}},
        ErrorCase{"JsonNestedTooDeep",
                  std::string(100000, '[') + std::string(100000, ']'),
                  {"JSON nested deeper than 1024"}},
        ErrorCase{"HugeUnknownProperty",
                  "{\"kind\": \"Node\", \"" + std::string(100000, 'x') + "\": 1}",
                  {"unknown property \"xxx", "...xxx"}},
        ErrorCase{"ControlBytesInAName",
                  R"({"kind": "Node", "a\u0000b\nc": 1})",
                  {"unknown property \"a\\x00b\\x0ac\""}},
        ErrorCase{"UnknownKindWithNewline", R"({"kind": "No\nde"})", {"\"No\\x0ade\""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The counterpart of the error table: a value equal to its limit has to load, so a check that
// refuses the limit itself fails here. Whoever changes a limit has to change this test and the
// table together.
TEST_F(PlatformSceneFile, ValuesAtTheLimitsLoad) {
    writeResource("Limits.csb", R"({"kind": "Node", "size": [16384, 16384],
        "position": [-16384, 16384], "scale": [-64, 64], "anchor": [-64, 64],
        "rotation": -3600, "layout": {"percentSize": [64, -64], "left": -16384},
        "children": [{"kind": "Text", "fontSize": 1024}, {"kind": "Button", "fontSize": 1}]})");
    EXPECT_NE(loadSceneFile("Limits.csb"), nullptr);
    // With the root counted this is 256 levels, the deepest tree allowed; the wide tree below is
    // 10000 nodes, the most allowed.
    writeResource("Deep.csb", nestedNodes(kMaxSceneNesting - 1));
    EXPECT_NE(loadSceneFile("Deep.csb"), nullptr);
    writeResource("Wide.csb", manyNodes(kMaxSceneNodes - 1));
    EXPECT_NE(loadSceneFile("Wide.csb"), nullptr);
    // Cut to the frame, a sprite counts as one screen, so 64 just fit. Counted at its full 16384 *
    // 64 = 1048576 points a side, a single one would be far over the limit.
    writeResource("Drawn.csb", manyNodes(64, kHugeSprite));
    EXPECT_NE(loadSceneFile("Drawn.csb"), nullptr);
    // Brackets in strings do not nest, also after an escaped quote.
    std::string brackets(2 * kMaxSceneJsonDepth, '[');
    // The name begins with an escaped quote. A depth check that took this quote for the end of the
    // string would count the 2048 brackets behind it as nesting and refuse the file.
    writeResource("Brackets.csb", R"({"kind": "Node", "name": "\")" + brackets + R"("})");
    Node* named = loadSceneFile("Brackets.csb");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getName(), "\"" + brackets);
}

TEST_F(PlatformSceneFile, TheTextLoaderTakesTheSameChecksAsTheFile) {
    EXPECT_NE(loadSceneText(R"({"kind": "Node"})", "Mem.csb"), nullptr);
    EXPECT_THROW(loadSceneText(std::string(5000, '['), "Mem.csb"), SceneFileError);
    EXPECT_THROW(loadSceneText(nestedNodes(5000), "Mem.csb"), SceneFileError);
    // A document that comes in already parsed has passed no check on its text, so the limit on
    // nesting has to be applied to the nodes themselves.
    EXPECT_THROW(loadSceneDocument(nlohmann::json::parse(nestedNodes(20000)), "Mem.csb"),
                 SceneFileError);
}

// What stands where a scene file should be, in the resource folder.
struct FileCase {
    const char* name;
    // Puts the thing to be refused at the given path. It is a plain function pointer, so a lambda
    // in the table can be used only if it captures nothing.
    void (*make)(const std::filesystem::path& where);
    const char* messagePart;
};

class PlatformSceneFileKinds : public PlatformSceneFile,
                               public ::testing::WithParamInterface<FileCase> {};

TEST_P(PlatformSceneFileKinds, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    GetParam().make(resourceRoot / "res" / "Odd.csb");
    expectRefused("Odd.csb", {GetParam().messagePart});
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformSceneFileKinds,
    ::testing::Values(FileCase{"Folder",
                               [](const std::filesystem::path& where) {
                                   std::filesystem::create_directory(where);
                               },
                               "not a regular file"},
                      // Read as a file, a FIFO would block the screen for ever.
                      FileCase{"Fifo",
                               [](const std::filesystem::path& where) {
                                   // A failed ASSERT leaves only this lambda. The test would go on
                                   // to the load, and fail there again for want of the expected
                                   // message.
                                   ASSERT_EQ(mkfifo(where.c_str(), 0600), 0);
                               },
                               "not a regular file"},
                      // Read as a file, an endless device would fill the memory.
                      FileCase{"LinkToADevice",
                               [](const std::filesystem::path& where) {
                                   std::filesystem::create_symlink("/dev/zero", where);
                               },
                               "not a regular file"},
                      FileCase{"OverTheSizeLimit",
                               [](const std::filesystem::path& where) {
                                   std::ofstream out(where, std::ios::binary);
                                   // Spaces after the JSON are valid, so the content gives no
                                   // reason for a refusal and the size is the only one left. The
                                   // 16 bytes of JSON put the file 16 bytes over the limit.
                                   out << R"({"kind": "Node"})"
                                       << std::string(kMaxSceneFileBytes, ' ');
                               },
                               "larger than the limit of 16777216 bytes"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A screen that builds itself on its scene file and needs a start button in it.
class ScreenOnAFile : public Layer {
  public:
    // Only the constructor and the destructor change this count, so a 0 after the throw shows that
    // the screen was destroyed.
    static inline int alive = 0;
    ScreenOnAFile() { ++alive; }
    bool init() override {
        Node* root = loadSceneFile("Title.csb");
        // The tree is added before the button is looked for, so the screen already has a child to
        // let go of when requireChild throws.
        addChild(root);
        requireChild<Button>(root, "button_start");
        return Layer::init();
    }

  protected:
    ~ScreenOnAFile() override { --alive; }
};

TEST_F(PlatformSceneFile, AScreenWhoseFileLacksAChildIsFreedWhenItsInitThrows) {
    writeResource("Title.csb",
                  R"({"kind": "Node", "children": [{"kind": "Node", "name": "ball"}]})");
    // The caller gets no pointer when init throws, so createNode itself has to see that the
    // half-built screen is freed. The file has a "ball" but no "button_start", which makes
    // requireChild the step that fails.
    EXPECT_THROW(createNode<ScreenOnAFile>(), SceneFileError);
    EXPECT_EQ(ScreenOnAFile::alive, 0);
    frames(1);  // the tree it loaded goes with the pool
}

TEST_F(PlatformSceneFile, ABrokenFileLeavesNothingBehind) {
    writeResource("Half.csb", R"({"kind": "Node", "children": [
        {"kind": "Node", "name": "fine"}, {"kind": "Nope"}]})");
    EXPECT_THROW(loadSceneFile("Half.csb"), SceneFileError);
    frames(1);  // the nodes built before the error go with the pool; leaks show under ASan
}

}  // namespace
}  // namespace lumi::testing
