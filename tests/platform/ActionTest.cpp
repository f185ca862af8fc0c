/*
 * Runs timed actions on nodes and checks where the nodes stand, which call-backs have run and what
 * is still running. A test starts its actions, steps the director by a counted number of frames
 * and reads the node; at 1/60 s a frame, durations turn into exact frame numbers. The earlier
 * tests are about time: what one step leaves over must go to the next, inside a sequence or
 * through a call-back. The later ones cover rounds, joint actions, nodes and scenes removed in
 * mid-action, and nodes that are off stage.
 */
#include <gtest/gtest.h>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/director/TransitionFade.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

class PlatformActions : public PlatformFixture {
  protected:
    // The node has to hang in the running scene, because the actions of a node outside it wait and
    // would see no time pass.
    void SetUp() override {
        PlatformFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // The frame number (1-based) at which a call-back ran.
    std::shared_ptr<CallFunc> recordFrame(int& frame) {
        // frame is held by reference and must outlive the action. The count includes the frame
        // being run: a call-back in the 96th frame stores 96.
        return CallFunc::create(
            [this, &frame] { frame = static_cast<int>(director().getTotalFrames()); });
    }

    // Plain pointers that keep nothing alive: once a test removes the node or replaces the scene,
    // it checks the outcome through the scene or the director.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(PlatformActions, ASequenceOfPointThreeOneAndPointThreeSecondsEndsAtExactlySixteenTenths) {
    int endFrame = 0;
    // The steps are whole numbers of frames, 18, 60 and 18, so rounding that ended one of them a
    // hair late would push the call-back to frame 97.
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
    // The node should stand at 4 points. If the rest of the delay's last frame were dropped, it
    // would still be at 0.
    node->runAction(Sequence::create(DelayTime::create(0.01f), MoveBy::create(1.0f, {600, 0})));
    frames(1);
    // 1/60 s - 0.01 s of the move has passed: 6.67 ms of 1 s of 600 points.
    EXPECT_NEAR(node->getPositionX(), 600 * (1.0 / 60 - 0.01), 0.01);
}

TEST_F(PlatformActions, AMoveStartedByACallbackTakesUpTheTimeLeftByTheMoveBefore) {
    Node* chained = Node::create();
    scene->addChild(chained);
    int sequenceEnd = 0;
    int chainEnd = 0;
    // node has both moves in one sequence and is the yardstick for chained. The first move ends at
    // 2.4 frames, so in frame 3 both nodes have 0.01 s of the second move behind them and stand at
    // 50. A second move started in frame 3 without that time would end in frame 6, not 5.
    node->runAction(Sequence::create(MoveBy::create(0.04, {40, 0}), MoveBy::create(0.04, {40, 0}),
                                     recordFrame(sequenceEnd)));
    chained->runAction(Sequence::create(MoveBy::create(0.04, {40, 0}), CallFunc::create([&] {
                                            chained->runAction(
                                                Sequence::create(MoveBy::create(0.04, {40, 0}),
                                                                 recordFrame(chainEnd)));
                                        })));
    for (int frame = 1; frame <= 6; ++frame) {
        frames(1);
        EXPECT_FLOAT_EQ(chained->getPositionX(), node->getPositionX()) << "frame " << frame;
    }
    EXPECT_EQ(sequenceEnd, 5);  // 0.08 s is 4.8 frames
    EXPECT_EQ(chainEnd, 5);
}

// How one move of a chain starts the next, as the rules start a push's run-on
// from the end of the move before.
enum class Link { CallbackAtTheEnd, CallbackBeforeAPause, EndOfTheMove };

// A move that runs a function as it arrives.
class MoveThenCall : public MoveBy {
  public:
    MoveThenCall(double duration, Vec2 delta, std::function<void()> arrived)
        : MoveBy(duration, delta), delta_(delta), arrived_(std::move(arrived)) {}
    // The base moves the node first, so the function finds it at its destination and a move
    // started there sets off from the right place. The test for the end relies on a last update
    // with exactly 1.
    void update(float t) override {
        MoveBy::update(t);
        if (t == 1.0f) {
            arrived_();
        }
    }
    // The copy takes the function along, so it starts the next move as well; delta_ is kept here
    // to rebuild it from.
    ActionPtr clone() const override {
        return std::make_shared<MoveThenCall>(getDuration(), delta_, arrived_);
    }

  private:
    Vec2 delta_;
    std::function<void()> arrived_;
};

ActionPtr linkedMove(Link link, std::function<void()> next) {
    constexpr double kCell = 0.03;
    switch (link) {
        case Link::CallbackAtTheEnd:
            return Sequence::create(MoveBy::create(kCell, {10, 0}), CallFunc::create(next));
        case Link::CallbackBeforeAPause:
            // The pause keeps the sequence alive after next has run, so the sequences pile up on
            // the node: after 25 frames (0.42 s) all ten are still in their 1 s pause.
            return Sequence::create(MoveBy::create(kCell, {10, 0}), CallFunc::create(next),
                                    DelayTime::create(1));
        case Link::EndOfTheMove:
            return std::make_shared<MoveThenCall>(kCell, Vec2{10, 0}, next);
    }
    return nullptr;
}

class PlatformActionChains : public PlatformActions, public ::testing::WithParamInterface<Link> {
  protected:
    // Runs the moves one after another, each started from the end of the last.
    void runChain(int moves) {
        if (moves == 0) {
            endFrame = static_cast<int>(director().getTotalFrames());
            return;
        }
        // The call-back comes back in with one move fewer, so a move is built only when the one
        // before it has ended; at 0 the frame is noted instead.
        node->runAction(linkedMove(GetParam(), [this, moves] { runChain(moves - 1); }));
    }

    int endFrame = 0;
};

TEST_P(PlatformActionChains, TenMovesOfThreeHundredthsLastThreeTenthsToWithinAFrame) {
    runChain(10);
    frames(25);
    // Ten moves of 0.03 s are 18 frames. If the time left over were lost, a move would take 2 full
    // frames and the chain 20, which is 0.333 s and outside the tolerance.
    EXPECT_NEAR(endFrame / 60.0, 0.3, 1.0 / 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

INSTANTIATE_TEST_SUITE_P(Links, PlatformActionChains,
                         ::testing::Values(Link::CallbackAtTheEnd, Link::CallbackBeforeAPause,
                                           Link::EndOfTheMove),
                         [](const auto& testCase) {
                             switch (testCase.param) {
                                 case Link::CallbackAtTheEnd:
                                     return "CallbackAtTheEnd";
                                 case Link::CallbackBeforeAPause:
                                     return "CallbackBeforeAPause";
                                 case Link::EndOfTheMove:
                                     return "EndOfTheMove";
                             }
                             return "";
                         });

TEST_F(PlatformActions, CallbacksThatStartEachOtherWithoutEndStillLetTheFrameEnd) {
    int calls = 0;
    // again captures itself by reference so that a run can start the next one. A call-back uses up
    // no time, so without a limit on what runs in one frame, frames(1) would not return.
    std::function<void()> again = [&] {
        ++calls;
        node->runAction(CallFunc::create(again));
    };
    node->runAction(CallFunc::create(again));
    frames(1);
    int firstFrame = calls;
    EXPECT_GT(firstFrame, 1);
    frames(1);
    EXPECT_GT(calls, firstFrame);  // the chain goes on in the next frame
    // A further call-back is still pending and refers to calls and again, which go out of scope
    // here.
    node->stopAllActions();
}

TEST_F(PlatformActions, QuadraticEaseOutCoversThreeQuartersInHalfTheTime) {
    // At half the time the eased progress is 1 - 0.5 * 0.5 = 0.75.
    node->runAction(EaseQuadraticOut::create(MoveTo::create(1.0f, {100, 0})));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 75, 0.01);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(PlatformActions, RepeatForeverKeepsAConstantPaceAcrossRounds) {
    node->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    frames(90);
    // 90 frames are 1.5 s of a 2 s turn, or 270 degrees; 60 more reach 2.5 s and 450, as the angle
    // is not wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 270, 0.01);
    frames(60);
    EXPECT_NEAR(node->getRotation(), 450, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(PlatformActions, RepeatForeverOfASequenceWithACallbackRestartsFromTheCallbacksState) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([this, &rounds] {
                             // The reset comes before the next round's move takes its start
                             // position, so the third move sets off from 0 and is halfway, at 50,
                             // after 0.25 s.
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
    // Stopping leaves the values where they are: the actions are neither finished nor undone.
    node->stopAllActions();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(PlatformActions, OneActionObjectRunOnTwoNodesMovesBoth) {
    Node* other = Node::create();
    scene->addChild(other);
    auto roll = Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, {700, 0}));
    // Both nodes get the same object. Target and progress belong to a single run, so sharing them
    // would leave a node short of 700.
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
    // The scene is asked, not the node, because the node may no longer exist after the 30th frame
    // (0.5 s).
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(PlatformActions, ACallbackThatRemovesItsOwnNodeEndsTheSequence) {
    int after = 0;
    // Call-backs take no time, so the second would run in the same frame if the sequence went on
    // after losing its node.
    node->runAction(Sequence::create(CallFunc::create([this] { node->removeFromParent(); }),
                                     CallFunc::create([&after] { ++after; })));
    frames(2);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(after, 0);
}

TEST_F(PlatformActions, ACallbackMayReplaceTheScene) {
    Scene* next = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&next] {
                                         next = Scene::create(
                                             Director::getInstance().getVisibleSize());
                                         Director::getInstance().replaceScene(next);
                                     }),
                                     MoveBy::create(1, {100, 0})));
    frames(6);
    EXPECT_EQ(director().getRunningScene(), next);
    frames(2);  // the old scene, its node and its actions are gone without harm
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(PlatformActions, ACallbackMayStartAFadeToANewScene) {
    Scene* next = Scene::create(Director::getInstance().getVisibleSize());
    node->runAction(CallFunc::create(
        [next] { Director::getInstance().replaceScene(TransitionFade::create(0.5f, next)); }));
    frames(1);
    EXPECT_TRUE(director().isInTransition());
    frames(30);
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(PlatformActions, ActionsWaitWhileTheirNodeIsNotInTheRunningScene) {
    RefPtr<Node> offstage(Node::create());
    offstage->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(10);
    // Had time passed off stage, the node would be at about 33 by now.
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage.get());
    frames(30);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 100);
}

// A node built off stage (a screen's intro, a popup made in a call-back)
// starts its actions before it is shown; they take their turn among the
// others from the moment they were started, not from when the node was shown.
TEST_F(PlatformActions, ActionsStartedOffStageKeepTheirTurnAmongThoseStartedOnStage) {
    std::vector<std::string> order;
    // Both delays end in the sixth frame, so only the turn in which the two actions are run
    // decides the order of the log.
    auto after = [&order](const char* what) {
        return Sequence::create(DelayTime::create(0.1f),
                                CallFunc::create([&order, what] { order.push_back(what); }));
    };
    RefPtr<Node> early(Node::create());
    early->runAction(after("started first, off stage"));
    node->runAction(after("started next, on stage"));
    scene->addChild(early.get());
    frames(6);
    EXPECT_EQ(order,
              (std::vector<std::string>{"started first, off stage", "started next, on stage"}));
}

TEST_F(PlatformActions, ANodeNeverShownStopsWhatItStartedWhenItDies) {
    ActionPtr kept = MoveBy::create(1, {100, 0});
    ActionPtr stopped = MoveBy::create(1, {0, 100});
    {
        RefPtr<Node> neverShown(Node::create());
        EXPECT_EQ(neverShown->runAction(kept), kept.get());
        // runAction returns the action that runs, which goes straight on to stopAction; kept alone
        // remains, hence the count of 1.
        neverShown->stopAction(neverShown->runAction(stopped));
        EXPECT_EQ(neverShown->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(kept->getTarget(), neverShown.get());
        EXPECT_TRUE(stopped->isStopped());
    }
    frames(1);
    EXPECT_TRUE(kept->isStopped());
}

TEST_F(PlatformActions, FadeReachesItsTargetExactly) {
    node->setOpacity(200);
    node->runAction(FadeTo::create(0.5f, 17));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 17);
}

}  // namespace
}  // namespace lumi::testing
