/*
 * Checks what reaches the renderer when a scene is drawn. Most tests build a small node tree, run
 * frames through the fixture and read the recorded draw calls: vertex positions, texture
 * coordinates, colours, textures and order. The text tests also read the rasterising requests,
 * which are made without any frame, and one test calls the nine-slice grid function directly.
 * Unless a test calls useFrame, the frame is 640 x 1136, so one design point is one pixel and only
 * y is flipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/actions/NodeActions.h"
#include "platform/director/TransitionFade.h"
#include "platform/nodes/Sprite.h"
#include "platform/render/DrawContext.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Text.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformRender : public PlatformFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it creates both the resource folder and the back end
        // used below. The picture size is kept in that back end, so a test that calls useFrame
        // afterwards starts without it.
        PlatformFixture::SetUp();
        writeResource("dot.png");
        writeResource("popup_bg.png");
        writeResource("font/pacifico.ttf");
        backend->renderer_.pictureSizes["popup_bg.png"] = {120, 120};
    }

    // Holds the calls of the latest frame only: the title test runs ten frames and still finds two
    // calls.
    const std::vector<DrawCall>& draws() { return backend->renderer_.draws; }
    std::string source(const DrawCall& call) {
        // The cast also gives null for a call without a texture, so plain colour fills come out as
        // "solid".
        auto* texture = dynamic_cast<const FakeTexture*>(call.texture);
        return texture != nullptr ? texture->source() : "solid";
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(PlatformRender, ASpriteBecomesAQuadInFramePixelsThroughTheView) {
    // The scale is 768 / 640 = 1.2, so the sprite's x range of 75 to 125 points becomes 90 to 150
    // pixels.
    useFrame({768, 1024});
    Scene* scene = runScene();
    Sprite* dot = Sprite::create("dot.png");  // 100 px: 50 points
    dot->setPosition(100, 100);
    scene->addChild(dot);
    frames(1);
    ASSERT_EQ(draws().size(), 1u);
    const auto& quad = draws()[0];
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Design y 75..125 lands from the bottom of a viewport hanging 0.4 px below.
    expectNear(quad.vertices[0].position, {90, 1024.4f - 90});
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right. Texture v runs downwards,
    // hence 1 at the bottom and 0 at the top.
    expectNear(quad.vertices[3].position, {150, 1024.4f - 150});
    expectNear(quad.vertices[0].texCoord, {0, 1});
    expectNear(quad.vertices[3].texCoord, {1, 0});
}

TEST_F(PlatformRender, RotationTurnsClockwiseOnScreen) {
    Scene* scene = runScene();
    Sprite* dot = Sprite::create("dot.png");
    dot->setPosition(100, 100);
    dot->setRotation(90);
    scene->addChild(dot);
    frames(1);
    // The picture's top-left corner goes to the top-right on screen.
    expectNear(draws()[0].vertices[2].position, {125, 1136 - 125});
    // Vertex 0, the picture's bottom-left corner, moves to the top-left. A counter-clockwise turn
    // would put it at the bottom-right instead.
    expectNear(draws()[0].vertices[0].position, {75, 1136 - 125});
}

TEST_F(PlatformRender, ANineSlicePictureIsNineQuadsWithFixedCorners) {
    Scene* scene = runScene();
    Button* button = Button::create("popup_bg.png");  // 60 x 60 points
    button->setScale9Enabled(true);
    button->setCapInsets({{20, 20}, {20, 20}});
    button->setContentSize({400, 100});
    button->setPosition(320, 500);
    scene->addChild(button);
    frames(1);
    ASSERT_EQ(draws().size(), 1u);
    const auto& slices = draws()[0];
    // The nine quads share a 4 x 4 grid of vertices, and each takes two triangles: 9 x 6 = 54
    // indices.
    EXPECT_EQ(slices.vertices.size(), 16u);
    EXPECT_EQ(slices.indices.size(), 54u);
    std::set<float> xs;
    std::set<float> us;
    for (const Vertex& vertex : slices.vertices) {
        xs.insert(vertex.position.x);
        // Rounding to 1/300 merges values that differ only by float error, so the set keeps one
        // entry for each grid column.
        us.insert(std::round(vertex.texCoord.x * 300) / 300);
    }
    // A width of 400 centred on 320 spans 120 to 520, and the 20-point corners put the inner edges
    // at 140 and 500. In the 60-point picture the same corners end at 20/60 and 40/60.
    EXPECT_EQ(xs, (std::set<float>{120, 140, 500, 520}));
    EXPECT_EQ(us, (std::set<float>{0, 0.33333334f, 0.6666667f, 1}));
}

TEST_F(PlatformRender, NineSliceCornersShrinkWhenTheTargetIsSmallerThanTwoOfThem) {
    // Two 20-point corners need 40 points but the target is 30 wide, so each shrinks to 15 and the
    // middle column has no width. The height of 100 has room, so there the corners keep their 20
    // points.
    NineSliceGrid grid = makeNineSliceGrid({60, 60}, {{20, 20}, {20, 20}}, {30, 100});
    EXPECT_FLOAT_EQ(grid.x[1], 15);
    EXPECT_FLOAT_EQ(grid.x[2], 15);
    EXPECT_FLOAT_EQ(grid.y[1], 20);
    EXPECT_FLOAT_EQ(grid.y[2], 80);
}

TEST_F(PlatformRender, OpacityCascadesAndColourTintsIntoVertexColours) {
    Scene* scene = runScene();
    Layout* panel = Layout::create();
    panel->setContentSize({200, 200});
    panel->setBackgroundColor({80, 80, 80});
    panel->setBackgroundColorOpacity(128);
    panel->setOpacity(128);
    Sprite* icon = Sprite::create("dot.png");
    icon->setColor({255, 0, 0});
    panel->addChild(icon);
    scene->addChild(panel);
    frames(1);
    ASSERT_EQ(draws().size(), 2u);
    // The background's own opacity and the panel's multiply: 128 x 128 / 255 is about 64. The icon
    // is fully opaque itself and takes only the panel's 128, and the background colour does not
    // tint it.
    EXPECT_EQ(draws()[0].vertices[0].color, (Color4B{80, 80, 80, 64}));
    EXPECT_EQ(draws()[1].vertices[0].color, (Color4B{255, 0, 0, 128}));
}

TEST_F(PlatformRender, InvisibleSubtreesAreNotDrawn) {
    Scene* scene = runScene();
    Node* panel = Node::create();
    panel->addChild(Sprite::create("dot.png"));
    scene->addChild(panel);
    scene->addChild(Sprite::create("dot.png"));
    // Only the parent is hidden. Its child keeps its own visible flag, so the single remaining
    // call shows that the walk stops at the hidden node.
    panel->setVisible(false);
    frames(1);
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(PlatformRender, DrawingFollowsZOrderWithNegativeChildrenBelowTheirParent) {
    Scene* scene = runScene();
    Layout* panel = Layout::create();
    panel->setContentSize({10, 10});
    panel->setBackgroundColor({1, 1, 1});
    scene->addChild(panel);
    Sprite* above = Sprite::create("dot.png");
    Sprite* below = Sprite::create("popup_bg.png");
    panel->addChild(above, 0);
    // Added last but drawn first: a negative order puts the child before the panel's own
    // background, and order 0 puts its sibling after it.
    panel->addChild(below, -1);
    frames(1);
    ASSERT_EQ(draws().size(), 3u);
    EXPECT_NE(source(draws()[0]).find("popup_bg.png"), std::string::npos);
    EXPECT_EQ(source(draws()[1]), "solid");
    EXPECT_NE(source(draws()[2]).find("dot.png"), std::string::npos);
}

TEST_F(PlatformRender, TheClearColourIsHandedToTheRenderer) {
    runScene();
    director().setClearColor({230, 235, 224, 255});
    frames(1);
    EXPECT_EQ(backend->renderer_.clearColor, (Color4B{230, 235, 224, 255}));
}

TEST_F(PlatformRender, TextIsRasterisedAtTheViewsScaleAndSizedInPoints) {
    // The text is rasterised as soon as it is created, so the frame size has to be set before
    // that.
    useFrame({768, 1024});
    Text* text = Text::create("Hello", "font/pacifico.ttf", 48);
    ASSERT_FALSE(backend->renderer_.textRequests.empty());
    const TextRequest& request = backend->renderer_.textRequests.back();
    EXPECT_FLOAT_EQ(request.pixelSize, 48 * 1.2f);
    // Lines break at the design size, alike at every frame size.
    EXPECT_FLOAT_EQ(request.pixelsPerPoint, 1.2f);
    EXPECT_EQ(request.fontFile, (resourceRoot / "res/font/pacifico.ttf").string());
    // The fake renders 0.5 x pixel size per character.
    EXPECT_NEAR(text->getContentSize().width, 5 * 28.8f / 1.2f, 0.5);
    // At 57.6 pixels, five characters of 28.8 pixels make 144 pixels, or 120 points. The height
    // comes back to 57.6 / 1.2 = 48 points.
    EXPECT_NEAR(text->getContentSize().height, 48, 0.5);
}

TEST_F(PlatformRender, ATextAreaWrapsAtItsWidthAndItsHeightFollowsTheLines) {
    Text* text = Text::create("", "font/pacifico.ttf", 48);
    // A height of 0 leaves the height to the text. At 19 characters a line, 30 characters take two
    // lines of 48 points, hence 96.
    text->setTextAreaSize({460, 0});
    text->setTextHorizontalAlignment(TextAlign::Center);
    text->setString(std::string(30, 'x'));  // 24 points a character: 19 a line
    EXPECT_EQ(backend->renderer_.textRequests.back().wrapPixels, 460);
    EXPECT_EQ(backend->renderer_.textRequests.back().align, TextAlign::Center);
    EXPECT_EQ(text->getContentSize(), (Size{460, 96}));

    Scene* scene = runScene();
    // With the anchor at the bottom-left and the position left at the origin, the area starts at x
    // = 0 and the vertex shows the centring offset alone.
    text->setAnchorPoint({0, 0});
    scene->addChild(text);
    frames(1);
    // Centred in the area: the 456-point texture starts 2 points in.
    EXPECT_NEAR(draws()[0].vertices[0].position.x, 2, 1e-3);
}

TEST_F(PlatformRender, AButtonShowsItsPressedPictureWhileHeld) {
    writeResource("button_pressed.png");
    Scene* scene = runScene();
    Button* button = Button::create("dot.png", "button_pressed.png");
    button->setPosition(320, 500);
    scene->addChild(button);
    touch(TouchPhase::Began, {320, 500});
    // The touch changes the button's state, but the recorded calls show it only once another frame
    // is drawn.
    frames(1);
    EXPECT_NE(source(draws()[0]).find("button_pressed.png"), std::string::npos);
    touch(TouchPhase::Ended, {320, 500});
    frames(1);
    EXPECT_NE(source(draws()[0]).find("dot.png"), std::string::npos);
}

TEST_F(PlatformRender, AButtonsTitleIsAChildOnStageThatActionsReach) {
    Scene* scene = runScene();
    Button* button = Button::create("popup_bg.png");
    button->setContentSize({200, 100});
    button->setTitleFontName("font/pacifico.ttf");
    button->setTitleText("Go");
    button->setPosition(320, 500);
    scene->addChild(button);
    Text* title = button->getTitleRenderer();
    EXPECT_EQ(title->getParent(), button);
    EXPECT_TRUE(title->isRunning());
    title->runAction(FadeTo::create(0.1, 0));
    // The fade takes about six frames at 60 a second; ten leave room for it to finish. Even at
    // opacity 0 the title still makes a draw call, which the count below relies on.
    frames(10);
    EXPECT_EQ(title->getOpacity(), 0);
    // Drawn over the picture, in the middle of the button.
    ASSERT_EQ(draws().size(), 2u);
    // Vertices 0 and 3 are opposite corners, so their midpoint is the title's centre whatever its
    // size.
    const auto& quad = draws()[1].vertices;
    expectNear({(quad[0].position.x + quad[3].position.x) / 2,
                (quad[0].position.y + quad[3].position.y) / 2},
               {320, 1136 - 500});
}

TEST_F(PlatformRender, TheFadeCoversTheOldSceneThenUncoversTheNewOne) {
    Scene* old = runScene();
    old->addChild(Sprite::create("dot.png"));
    Scene* next = Scene::create(Director::getInstance().getVisibleSize());
    next->addChild(Sprite::create("popup_bg.png"));
    director().replaceScene(TransitionFade::create(0.5f, next));
    frames(1);
    // Reads the draw list afresh at each call. The cover is the last thing drawn, so its alpha is
    // in the last call.
    auto cover = [this] { return draws().back().vertices[0].color.a; };
    EXPECT_EQ(cover(), 0);
    frames(15);  // a quarter of a second: fully black
    EXPECT_EQ(cover(), 255);
    // Eight frames into the second quarter of a second, a linear fade has 255 x (1 - 8/15) = 119
    // left, within 10 of the expected 127.
    frames(8);
    EXPECT_NE(source(draws()[0]).find("popup_bg.png"), std::string::npos);
    EXPECT_NEAR(cover(), 255 / 2, 10);
}

}  // namespace
}  // namespace lumi::testing
