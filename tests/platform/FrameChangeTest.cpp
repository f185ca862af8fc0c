#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/director/TransitionFade.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

// A portrait phone of 640 x 1136 turned into a 768 x 1024 tablet's frame:
// the old scene's 640 x 1136 points fit 1024 pixels high, scaled by
// 1024 / 1136 and centred between two bars.
constexpr Size kTablet{768, 1024};
constexpr float kFitScale = 1024.0f / 1136;
constexpr float kBar = (768 - 640 * kFitScale) / 2;

// The pixels a draw call covers.
Rect coveredBy(const DrawCall& draw) {
    Vec2 low = draw.vertices.front().position;
    Vec2 high = low;
    for (const Vertex& vertex : draw.vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

void expectCovers(const Rect& found, const Rect& expected) {
    EXPECT_NEAR(found.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(found.origin.y, expected.origin.y, 0.01);
    EXPECT_NEAR(found.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(found.size.height, expected.size.height, 0.01);
}

const Rect kFittedOldScene{{kBar, 0}, {640 * kFitScale, 1024}};
// A scene made for the tablet: 640 x 854 points at 1.2 pixels each, the
// fraction of a point it overhangs split between top and bottom.
const Rect kNewScene{{0, -0.4f}, {768, 1024.8f}};

class PlatformFrameChange : public PlatformFixture {
  protected:
    // A scene covered by one solid layout of its own size, so that the one
    // draw call shows where the scene lands on the frame.
    Scene* coveredScene() {
        Scene* scene = Scene::create(Director::getInstance().getVisibleSize());
        Layout* cover = Layout::create();
        cover->setContentSize(scene->getContentSize());
        cover->setBackgroundColor({10, 20, 30});
        scene->addChild(cover);
        return scene;
    }

    const std::vector<DrawCall>& draws() const { return backend->renderer_.draws; }

    // The two bars beside the fitted old scene, in the clear colour.
    void expectBars(std::size_t first) const {
        ASSERT_EQ(draws().size(), first + 2);
        expectCovers(coveredBy(draws()[first]), {{0, 0}, {kBar, 1024}});
        expectCovers(coveredBy(draws()[first + 1]), {{768 - kBar, 0}, {kBar, 1024}});
        for (std::size_t bar = first; bar < first + 2; ++bar) {
            EXPECT_EQ(draws()[bar].texture, nullptr);
            EXPECT_EQ(draws()[bar].vertices[0].color, Director::getInstance().getClearColor());
        }
    }
};

TEST_F(PlatformFrameChange, TheViewFollowsTheBackEndsFrameAtTheStartOfTheNextFrame) {
    std::vector<Size> heard;
    director().setFrameChangeListener([&heard](Size frame) { heard.push_back(frame); });
    director().runWithScene(coveredScene());
    frames(2);
    EXPECT_TRUE(heard.empty());

    backend->setFrame(kTablet);
    std::vector<Size> seenByTask;
    director().performInMainThread(
        [this, &seenByTask] { seenByTask.push_back(director().getVisibleSize()); });
    frames(1);
    EXPECT_EQ(heard, std::vector<Size>{kTablet});
    EXPECT_EQ(director().view().frameSize(), kTablet);
    // What runs in the frame already lays out for the new frame.
    EXPECT_EQ(seenByTask, (std::vector<Size>{{640, 854}}));
    frames(3);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PlatformFrameChange, TheOldSceneIsDrawnWholeAndCentredBetweenBarsOfTheClearColour) {
    director().setClearColor({1, 2, 3, 255});
    Scene* old = coveredScene();
    director().runWithScene(old);
    frames(1);
    expectCovers(coveredBy(draws().at(0)), {{0, 0}, {640, 1136}});

    backend->setFrame(kTablet);
    frames(1);
    ASSERT_EQ(draws().size(), 3u);
    expectCovers(coveredBy(draws()[0]), kFittedOldScene);
    EXPECT_EQ(backend->renderer_.clearColor, (Color4B{1, 2, 3, 255}));
    // Drawn last, so that nothing the scene draws past its edges shows there.
    expectBars(1);
    // The scene keeps its points: nothing on it moved or grew.
    EXPECT_EQ(old->getContentSize(), (Size{640, 1136}));
    EXPECT_EQ(director().view().getSceneDesignSize(), (Size{640, 1136}));
}

TEST_F(PlatformFrameChange, TouchesOnTheFittedSceneLandOnTheNodeUnderTheFinger) {
    director().runWithScene(coveredScene());
    std::vector<Widget::TouchEventType> events;
    Button* button = Button::create();
    button->setContentSize({100, 100});
    button->setPosition(100, 1000);  // its centre, near the top-left corner
    button->addTouchEventListener(
        [&events](Widget*, Widget::TouchEventType type) { events.push_back(type); });
    director().getRunningScene()->addChild(button);
    frames(1);
    backend->setFrame(kTablet);
    frames(1);

    Vec2 onButton{kBar + 100 * kFitScale, (1136 - 1000) * kFitScale};
    director().handleTouch(TouchPhase::Began, onButton);
    director().handleTouch(TouchPhase::Ended, onButton);
    EXPECT_EQ(events.back(), Widget::TouchEventType::Ended);

    // The pixel that held the button's centre before the change now shows
    // the scene's left edge.
    events.clear();
    Vec2 oldCentre{100, 136};
    director().handleTouch(TouchPhase::Began, oldCentre);
    director().handleTouch(TouchPhase::Ended, oldCentre);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlatformFrameChange, AScreenMadeAfterTheChangeIsLaidOutForTheNewFrameAndFillsIt) {
    director().runWithScene(coveredScene());
    frames(1);
    backend->setFrame(kTablet);
    frames(1);
    Scene* next = coveredScene();
    EXPECT_EQ(next->getContentSize(), (Size{640, 854}));
    director().replaceScene(next);
    frames(1);
    ASSERT_EQ(draws().size(), 1u);
    expectCovers(coveredBy(draws()[0]), kNewScene);
    EXPECT_EQ(director().view().designToFrame({0, 0}), (Vec2{0, 1024.4f}));
}

TEST_F(PlatformFrameChange, ASceneHandedOverBeforeTheChangeKeepsItsDesignSpace) {
    // Asked for in one frame, it enters in the next, after the change.
    Scene* first = coveredScene();
    director().runWithScene(first);
    director().stopAnimation();
    director().replaceScene(coveredScene());
    frames(1);
    backend->setFrame(kTablet);
    director().startAnimation();
    frames(1);
    EXPECT_NE(director().getRunningScene(), first);
    expectCovers(coveredBy(draws().at(0)), kFittedOldScene);
}

TEST_F(PlatformFrameChange, TurningBackToTheOldFrameShowsTheOldSceneExactlyAsBefore) {
    director().runWithScene(coveredScene());
    frames(1);
    Transform before = director().view().designToFrameTransform();
    backend->setFrame(kTablet);
    frames(1);
    backend->setFrame({640, 1136});
    frames(1);
    Transform after = director().view().designToFrameTransform();
    EXPECT_EQ(after.a, before.a);
    EXPECT_EQ(after.d, before.d);
    EXPECT_EQ(after.tx, before.tx);
    EXPECT_EQ(after.ty, before.ty);
    expectCovers(coveredBy(draws().at(0)), {{0, 0}, {640, 1136}});
}

// Draw calls of a frame during a fade: the shown scene's layout, its cover,
// and the bars beside a fitted scene.
struct FadeCase {
    const char* name;
    int framesBeforeChange;
    int framesAfterChange;
    Rect shownScene;
    bool fitted;
};

class PlatformFrameChangeFade : public PlatformFrameChange,
                                public ::testing::WithParamInterface<FadeCase> {};

TEST_P(PlatformFrameChangeFade, EachSceneOfTheFadeIsDrawnInItsOwnDesignSpace) {
    const FadeCase& fade = GetParam();
    director().runWithScene(coveredScene());
    frames(1);
    if (fade.framesBeforeChange < 0) {
        // The fade is asked for after the change, to a screen made for the new frame.
        backend->setFrame(kTablet);
        frames(1);
        director().replaceScene(TransitionFade::create(0.5f, coveredScene()));
    } else {
        // The fade began before the change: both its scenes predate it.
        director().replaceScene(TransitionFade::create(0.5f, coveredScene()));
        frames(fade.framesBeforeChange);
        backend->setFrame(kTablet);
    }
    frames(fade.framesAfterChange);
    ASSERT_TRUE(director().isInTransition());
    ASSERT_GE(draws().size(), 2u);
    expectCovers(coveredBy(draws()[0]), fade.shownScene);
    expectCovers(coveredBy(draws()[1]), fade.shownScene);
    if (fade.fitted) {
        expectBars(2);
    } else {
        EXPECT_EQ(draws().size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformFrameChangeFade,
    ::testing::Values(FadeCase{"OldFadeOutgoingHalf", 5, 5, kFittedOldScene, true},
                      FadeCase{"OldFadeIncomingHalf", 5, 20, kFittedOldScene, true},
                      FadeCase{"NewFadeOutgoingHalf", -1, 5, kFittedOldScene, true},
                      FadeCase{"NewFadeIncomingHalf", -1, 25, kNewScene, false}),
    [](const auto& fade) { return std::string(fade.param.name); });

TEST_F(PlatformFrameChange, AFadeAcrossTheChangeEndsOnItsSceneStillFitted) {
    director().runWithScene(coveredScene());
    frames(1);
    director().replaceScene(TransitionFade::create(0.5f, coveredScene()));
    frames(10);
    backend->setFrame(kTablet);
    frames(30);
    EXPECT_FALSE(director().isInTransition());
    expectCovers(coveredBy(draws().at(0)), kFittedOldScene);
}

// Surfaces wider than the widest aspect the screens are laid out for (here a
// tablet's 3:4) show the design as it is, as tall as the surface: a portrait
// frame centred between bars.
constexpr float kWidest = 3.0f / 4;

class PlatformWideSurface : public PlatformFixture, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        useFrame(GetParam());
        director().view().setWidestAspect(kWidest);
    }
};

TEST_P(PlatformWideSurface, TheGameSeesAPortraitFrameOfTheSurfacesHeight) {
    const View& view = director().view();
    Size surface = GetParam();
    float scale = surface.height / 1136;
    EXPECT_FLOAT_EQ(view.getScaleX(), scale);
    EXPECT_FLOAT_EQ(view.getScaleY(), scale);
    EXPECT_EQ(director().getVisibleSize(), (Size{640, 1136}));
    EXPECT_EQ(director().getWinSize(), (Size{640, 1136}));
    EXPECT_FLOAT_EQ(view.frameSize().width, 640 * scale);
    EXPECT_EQ(view.frameSize().height, surface.height);
    EXPECT_EQ(view.surfaceSize(), surface);
    EXPECT_TRUE(view.hasBars());
    Rect viewport = view.getViewport();
    EXPECT_NEAR(viewport.origin.x * 2 + viewport.size.width, surface.width, 1e-3);
    EXPECT_NEAR(viewport.origin.y, 0, 1e-3);
    EXPECT_NEAR(viewport.size.height, surface.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformWideSurface,
                         ::testing::Values(Size{1280, 720}, Size{1024, 768}, Size{1000, 1000},
                                           Size{1920, 1080}, Size{769, 1024}, Size{1136, 640}));

class PlatformNarrowSurface : public PlatformFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(PlatformNarrowSurface, UpToTheWidestAspectTheFixedWidthFitsAsWithoutIt) {
    useFrame(GetParam());
    const View alone = director().view();
    director().view().setWidestAspect(kWidest);
    const View& view = director().view();
    EXPECT_EQ(view.getScaleX(), alone.getScaleX());
    EXPECT_EQ(view.getVisibleSize(), alone.getVisibleSize());
    EXPECT_EQ(view.getViewport(), alone.getViewport());
    EXPECT_EQ(view.frameSize(), GetParam());
    EXPECT_EQ(view.surfaceSize(), GetParam());
    EXPECT_FALSE(view.hasBars());
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformNarrowSurface,
                         ::testing::Values(Size{768, 1024}, Size{640, 1136}, Size{1536, 2048},
                                           Size{1080, 1920}, Size{640, 960}, Size{480, 800}));

// A landscape browser's 1280 x 720.
constexpr Size kLandscape{1280, 720};
constexpr float kWideScale = 720.0f / 1136;
constexpr float kWideBar = (1280 - 640 * kWideScale) / 2;
const Rect kWideScene{{kWideBar, 0}, {640 * kWideScale, 720}};

class PlatformWideStage : public PlatformFrameChange {
  protected:
    void SetUp() override {
        PlatformFrameChange::SetUp();
        useFrame(kLandscape);
        director().view().setWidestAspect(kWidest);
    }

    // Every phase of every touch that reaches the scene, wherever it is.
    void listenToTheWholeScene() {
        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch&) {
            reached.push_back(TouchPhase::Began);
            return true;
        };
        listener->onTouchMoved = [this](Touch&) { reached.push_back(TouchPhase::Moved); };
        listener->onTouchEnded = [this](Touch&) { reached.push_back(TouchPhase::Ended); };
        director().eventDispatcher().addTouchListener(listener, director().getRunningScene());
    }

    void drag(Vec2 from, Vec2 to) {
        director().handleTouch(TouchPhase::Began, from);
        director().handleTouch(TouchPhase::Moved, to);
        director().handleTouch(TouchPhase::Ended, to);
    }

    std::vector<TouchPhase> reached;
};

TEST_F(PlatformWideStage, TheClearPaintsTheBarsAndNothingElseIsDrawnThere) {
    director().setClearColor({1, 2, 3, 255});
    Scene* scene = coveredScene();
    EXPECT_EQ(scene->getContentSize(), (Size{640, 1136}));
    director().runWithScene(scene);
    frames(1);
    ASSERT_EQ(draws().size(), 1u);
    expectCovers(coveredBy(draws()[0]), kWideScene);
    EXPECT_EQ(backend->renderer_.clearColor, (Color4B{1, 2, 3, 255}));
}

TEST_F(PlatformWideStage, WhatTheSceneDrawsPastItsEdgesIsCoveredInTheClearColour) {
    director().setClearColor({1, 2, 3, 255});
    Scene* scene = coveredScene();
    // 100 points past either side, low on the scene.
    Layout* wide = Layout::create();
    wide->setContentSize({840, 50});
    wide->setPosition({-100, 10});
    wide->setBackgroundColor({40, 50, 60});
    scene->addChild(wide);
    director().runWithScene(scene);
    frames(1);
    ASSERT_EQ(draws().size(), 4u);
    float past = 100 * kWideScale;
    // Drawn last, as far as anything reached into them.
    expectCovers(coveredBy(draws()[2]), {{kWideBar - past, 0}, {past, 720}});
    expectCovers(coveredBy(draws()[3]), {{1280 - kWideBar, 0}, {past, 720}});
    for (std::size_t bar : {2, 3}) {
        EXPECT_EQ(draws()[bar].texture, nullptr);
        EXPECT_EQ(draws()[bar].vertices[0].color, (Color4B{1, 2, 3, 255}));
    }
}

TEST_F(PlatformWideStage, ATouchThatBeginsInABarReachesNothingUntilItEnds) {
    director().runWithScene(coveredScene());
    frames(1);
    listenToTheWholeScene();
    Vec2 inTheScene{640, 360};
    for (Vec2 bar : {Vec2{10, 360}, Vec2{kWideBar - 1, 700}, Vec2{1280 - kWideBar + 1, 20}}) {
        drag(bar, inTheScene);
    }
    EXPECT_TRUE(reached.empty());
    // One that begins on the scene is followed out into the bars.
    drag(inTheScene, {10, 360});
    EXPECT_EQ(reached,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(PlatformWideStage, AButtonAtTheScenesEdgeAnswersThroughTheFit) {
    director().runWithScene(coveredScene());
    std::vector<Widget::TouchEventType> events;
    Button* button = Button::create();
    button->setContentSize({100, 100});
    button->setPosition(50, 1086);  // the top-left corner of the scene
    button->addTouchEventListener(
        [&events](Widget*, Widget::TouchEventType type) { events.push_back(type); });
    director().getRunningScene()->addChild(button);
    frames(1);
    Vec2 onButton{kWideBar + 50 * kWideScale, 50 * kWideScale};
    director().handleTouch(TouchPhase::Began, onButton);
    director().handleTouch(TouchPhase::Ended, onButton);
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began,
                                                           Widget::TouchEventType::Ended}));
}

TEST_F(PlatformWideStage, TheSharePictureIsTheScenesPartAndAScreenshotTheWholeFrame) {
    director().runWithScene(coveredScene());
    auto ignore = [](bool, const std::string&) {};
    director().captureScreen(ignore, "shots/share.png");
    director().captureScreen(ignore, "shots/whole.png", Director::CaptureArea::WholeFrame);
    frames(1);
    const auto& parts = backend->renderer_.captureParts;
    ASSERT_EQ(parts.size(), 2u);
    // The pixels whose centres the scene covers: 437.18 to 842.82.
    EXPECT_EQ(parts[0], (PixelRect{437, 0, 406, 720}));
    EXPECT_EQ(parts[1], std::nullopt);
}

TEST_F(PlatformFrameChange, OnAPortraitSurfaceTheSharePictureIsTheWholeFrame) {
    useFrame(kTablet);
    director().view().setWidestAspect(kWidest);
    director().runWithScene(coveredScene());
    director().captureScreen([](bool, const std::string&) {}, "shots/share.png");
    frames(1);
    ASSERT_EQ(backend->renderer_.captureParts.size(), 1u);
    EXPECT_EQ(backend->renderer_.captureParts[0], (PixelRect{0, 0, 768, 1024}));
}

TEST_F(PlatformFrameChange, APhoneTurnedOnItsSideKeepsItsSceneAndLaysTheNextOneOutPortrait) {
    useFrame({1080, 1920});
    director().view().setWidestAspect(kWidest);
    std::vector<Size> heard;
    director().setFrameChangeListener([&heard](Size frame) { heard.push_back(frame); });
    director().runWithScene(coveredScene());
    frames(1);
    ASSERT_EQ(director().getVisibleSize(), (Size{640, 1138}));

    backend->setFrame({1920, 1080});
    frames(1);
    // The phone's scene, whole: 1138 points in 1080 pixels.
    float scale = 1080.0f / 1138;
    expectCovers(coveredBy(draws().at(0)), {{(1920 - 640 * scale) / 2, 0}, {640 * scale, 1080}});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].width, 640 * 1080.0f / 1136);
    EXPECT_EQ(heard[0].height, 1080);

    director().replaceScene(coveredScene());
    frames(1);
    scale = 1080.0f / 1136;
    expectCovers(coveredBy(draws().at(0)), {{(1920 - 640 * scale) / 2, 0}, {640 * scale, 1080}});

    // Back upright: the wide scene stays, the next is the phone's again.
    backend->setFrame({1080, 1920});
    frames(1);
    director().replaceScene(coveredScene());
    frames(1);
    EXPECT_EQ(director().getVisibleSize(), (Size{640, 1138}));
    float tall = 1138 * 1080.0f / 640;
    expectCovers(coveredBy(draws().at(0)), {{0, (1920 - tall) / 2}, {1080, tall}});
    EXPECT_EQ(heard.back(), (Size{1080, 1920}));
}
}  // namespace
}  // namespace lumi::testing
