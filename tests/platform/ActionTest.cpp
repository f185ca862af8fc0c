#include <gtest/gtest.h>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/director/TransitionFade.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformActions : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // The frame number (1-based) at which a call-back ran.
    std::shared_ptr<CallFunc> recordFrame(int& frame) {
        return CallFunc::create(
            [this, &frame] { frame = static_cast<int>(director().getTotalFrames()); });
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(PlatformActions, ASequenceOfPointThreeOneAndPointThreeSecondsEndsAtExactlySixteenTenths) {
    int endFrame = 0;
    node->runAction(Sequence::create(DelayTime::create(0.3f),
                                     EaseQuadraticOut::create(MoveBy::create(1.0f, {700, 0})),
                                     ScaleBy::create(0.3f, 1.0f, 0.2f), recordFrame(endFrame)));
    frames(95);
    EXPECT_EQ(endFrame, 0);
    frames(1);
    EXPECT_EQ(endFrame, 96);  // 96 frames of 1/60 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 700);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.2f);
}

TEST_F(PlatformActions, TheNextStepOfASequenceStartsWithTheTimeLeftOver) {
    node->runAction(Sequence::create(DelayTime::create(0.01f), MoveBy::create(1.0f, {600, 0})));
    frames(1);
    // 1/60 s - 0.01 s of the move has passed: 6.67 ms of 1 s of 600 points.
    EXPECT_NEAR(node->getPositionX(), 600 * (1.0 / 60 - 0.01), 0.01);
}

TEST_F(PlatformActions, QuadraticEaseOutCoversThreeQuartersInHalfTheTime) {
    node->runAction(EaseQuadraticOut::create(MoveTo::create(1.0f, {100, 0})));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 75, 0.01);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(PlatformActions, RepeatForeverKeepsAConstantPaceAcrossRounds) {
    node->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    frames(90);
    EXPECT_NEAR(node->getRotation(), 270, 0.01);
    frames(60);
    EXPECT_NEAR(node->getRotation(), 450, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(PlatformActions, RepeatForeverOfASequenceWithACallbackRestartsFromTheCallbacksState) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([this, &rounds] {
                             ++rounds;
                             node->setPositionX(0);
                         }))));
    frames(75);  // 1.25 s: two rounds and half of the third
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
}

TEST_F(PlatformActions, SpawnRunsItsActionsTogetherAndFadesCountFromTheCurrentOpacity) {
    node->setOpacity(0);
    node->setScale(0.3f);
    node->runAction(Spawn::create(FadeIn::create(0.3f), ScaleTo::create(0.3f, 1.0f)));
    frames(9);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_NEAR(node->getScale(), 0.65f, 0.001);
    frames(9);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(PlatformActions, SeveralActionsRunOnOneNodeUntilAllAreStopped) {
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->runAction(FadeOut::create(1.0f));
    node->runAction(RotateBy::create(1.0f, 90));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_NEAR(node->getRotation(), 45, 0.01);
    node->stopAllActions();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(PlatformActions, OneActionObjectRunOnTwoNodesMovesBoth) {
    Node* other = Node::create();
    scene->addChild(other);
    auto roll = Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, {700, 0}));
    node->runAction(roll);
    other->runAction(roll);
    frames(90);
    EXPECT_FLOAT_EQ(node->getPositionX(), 700);
    EXPECT_FLOAT_EQ(other->getPositionX(), 700);
}

TEST_F(PlatformActions, RemoveSelfTakesTheNodeOutAtItsPlaceInTheSequence) {
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    frames(29);
    EXPECT_EQ(node->getParent(), scene);
    frames(1);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(PlatformActions, ACallbackThatRemovesItsOwnNodeEndsTheSequence) {
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([this] { node->removeFromParent(); }),
                                     CallFunc::create([&after] { ++after; })));
    frames(2);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(after, 0);
}

TEST_F(PlatformActions, ACallbackMayReplaceTheScene) {
    Scene* next = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&next] {
                                         next = Scene::create();
                                         Director::getInstance().replaceScene(next);
                                     }),
                                     MoveBy::create(1, {100, 0})));
    frames(6);
    EXPECT_EQ(director().getRunningScene(), next);
    frames(2);  // the old scene, its node and its actions are gone without harm
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(PlatformActions, ACallbackMayStartAFadeToANewScene) {
    Scene* next = Scene::create();
    node->runAction(CallFunc::create(
        [next] { Director::getInstance().replaceScene(TransitionFade::create(0.5f, next)); }));
    frames(1);
    EXPECT_TRUE(director().isInTransition());
    frames(30);
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(PlatformActions, ActionsWaitWhileTheirNodeIsNotInTheRunningScene) {
    RefPtr<Node> offstage = Node::create();
    offstage->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(10);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage);
    frames(30);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 100);
}

TEST_F(PlatformActions, FadeReachesItsTargetExactly) {
    node->setOpacity(200);
    node->runAction(FadeTo::create(0.5f, 17));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 17);
}

}  // namespace
}  // namespace lumi::testing
