/*
 * Checks how a tree of nodes keeps its order, places its nodes on the frame, and starts, stops and
 * frees them. Small node subclasses note what happens to them, in a shared count, a log or a
 * caller's counters, and the tests read those notes after running frames. A node that leaves the
 * tree, or was never in it, lives until the current frame ends, so most checks on freeing run a
 * frame first. Checks made before that frame show that code still holding the node may go on using
 * it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "platform/nodes/Scene.h"
#include "platform/widgets/Button.h"
#include "tests/platform/PlatformFixture.h"

namespace lumi::testing {
namespace {

// A node that counts how many of its kind are alive.
class CountedNode : public Node {
  public:
    // One count shared by the subclasses too, so a FailingNode or a TakingNode adds to it like a
    // plain CountedNode.
    static int alive;
    static CountedNode* create() { return createNode<CountedNode>(); }
    CountedNode() { ++alive; }

  protected:
    // Protected, so a test can neither delete a node itself nor put one on the stack: its life
    // ends through the references held on it.
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

class PlatformNodeTree : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The count is static and outlives a test, so it starts again from zero here.
        CountedNode::alive = 0;
    }
};

// Names the direct children in the order the parent keeps them. A child added without a name gives
// an empty string.
std::vector<std::string> childNames(const Node& node) {
    std::vector<std::string> names;
    for (const Node* child : node.getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

struct ZOrderCase {
    std::vector<int> zOrders;  // for children "a", "b", "c" added in that order
    std::vector<std::string> drawOrder;
};

// Named by the z-orders, so each case is its own test to CTest.
void PrintTo(const ZOrderCase& orders, std::ostream* out) {
    for (int z : orders.zOrders) {
        *out << z << ' ';
    }
}

class PlatformNodeZOrder : public PlatformNodeTree,
                           public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(PlatformNodeZOrder, ChildrenAreKeptInDrawingOrder) {
    Node* parent = Node::create();
    const char* names[] = {"a", "b", "c"};
    for (std::size_t i = 0; i < 3; ++i) {
        parent->addChild(Node::create(), GetParam().zOrders[i], names[i]);
    }
    EXPECT_EQ(childNames(*parent), GetParam().drawOrder);
}

// Lower z-orders come first, and equal ones keep the order of adding. With {5, 5, 1}, "c" at 1
// goes to the front, then "a" and "b", tied at 5, follow as they were added.
INSTANTIATE_TEST_SUITE_P(Table, PlatformNodeZOrder,
                         ::testing::Values(ZOrderCase{{0, 0, 0}, {"a", "b", "c"}},
                                           ZOrderCase{{1, 0, -1}, {"c", "b", "a"}},
                                           ZOrderCase{{0, 1, 0}, {"a", "c", "b"}},
                                           ZOrderCase{{5, 5, 1}, {"c", "a", "b"}},
                                           ZOrderCase{{-2, 0, -2}, {"a", "c", "b"}}));

TEST_F(PlatformNodeTree, ChangingZOrderMovesTheChildAmongItsSiblings) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, "a");
    parent->addChild(Node::create(), 0, "b");
    parent->addChild(Node::create(), 0, "c");
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "c", "a"}));
    // Back at 0 "a" ties with both siblings and returns to the front, so a tie is settled by the
    // order of adding and not by when the z-order last changed. Otherwise this would still read b,
    // c, a.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PlatformNodeTree, ChildByNameLooksAtDirectChildrenOnly) {
    Node* sceneRoot = Node::create();
    Node* panel = Node::create();
    sceneRoot->addChild(panel, 0, "layout_menu");
    panel->addChild(Node::create(), 0, "button_resume");
    EXPECT_EQ(sceneRoot->getChildByName("layout_menu"), panel);
    EXPECT_EQ(sceneRoot->getChildByName("button_resume"), nullptr);
    EXPECT_NE(panel->getChildByName("button_resume"), nullptr);
}

TEST_F(PlatformNodeTree, AChildCannotHaveTwoParents) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The second parent is refused and the first keeps the child. Moving a child means removing it
    // from its old parent first.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());
}

TEST_F(PlatformNodeTree, OpacityMultipliesDownTheTree) {
    Node* panel = Node::create();
    Node* tile = Node::create();
    Node* icon = Node::create();
    panel->addChild(tile);
    tile->addChild(icon);
    panel->setOpacity(0);
    EXPECT_EQ(icon->getDisplayedOpacity(), 0);
    panel->setOpacity(128);
    tile->setOpacity(255);
    icon->setOpacity(128);
    // Opacities multiply as fractions of 255: the tile shows 128 x 255 / 255 = 128, and the icon
    // 128 x 128 / 255 = 64.25, cut to 64. The icon's own opacity stays 128, as the product is not
    // written back to it.
    EXPECT_EQ(tile->getDisplayedOpacity(), 128);
    EXPECT_EQ(icon->getDisplayedOpacity(), 64);
    EXPECT_EQ(icon->getOpacity(), 128);
}

TEST_F(PlatformNodeTree, WorldTransformFollowsAnchorScaleRotationAndParents) {
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(0.5f);
    Node* node = Node::create();
    node->setContentSize({50, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 200);
    node->setScale(2);
    node->setRotation(90);  // clockwise: the node's right side points down
    parent->addChild(node);

    // Measured from the anchor at (25, 10), the corner is (-25, -10). Scaled by 2 it is (-50,
    // -20), and a clockwise quarter turn makes that (-20, 50). The node's position brings it to
    // (80, 250) in the parent, which halves it and adds 10, giving (50, 135).
    Vec2 corner = node->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10 + 0.5f * 80, 1e-3);
    EXPECT_NEAR(corner.y, 10 + 0.5f * 250, 1e-3);
    // The middle of the right edge. Turned clockwise, it lies straight below the centre: the same
    // x, a smaller y.
    Vec2 right = node->convertToWorldSpace({50, 10});
    Vec2 centre = node->convertToWorldSpace({25, 10});
    EXPECT_NEAR(right.x, centre.x, 1e-3);
    EXPECT_LT(right.y, centre.y);

    Vec2 back = node->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(PlatformNodeTree, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    node->setScale(2, 0.5f);
    // The scaled size is 100 x 2 by 40 x 0.5, or 200 x 20. Half of that is taken from the position
    // for the anchor, so the origin is (200 - 100, 100 - 10).
    EXPECT_EQ(node->getBoundingBox(), (Rect{{100, 90}, {200, 20}}));
}

TEST_F(PlatformNodeTree, HitTestUsesTheWidgetsContentRectangleInTheWorld) {
    Scene* scene = runScene();
    Button* button = Button::create();
    button->setContentSize({100, 50});
    button->setPosition(300, 400);
    button->setRotation(90);
    scene->addChild(button);
    EXPECT_TRUE(button->hitTest({300, 400}));
    EXPECT_TRUE(button->hitTest({310, 440}));  // turned: now 50 wide and 100 high
    // 40 to the right of the centre is past the turned half width of 25, though it would be inside
    // the unturned 50.
    EXPECT_FALSE(button->hitTest({340, 400}));
    // At scale 0 the button has no area and its transform has no inverse, so even its own centre
    // must miss.
    button->setScale(0);
    EXPECT_FALSE(button->hitTest({300, 400}));
}

TEST_F(PlatformNodeTree, ACreatedNodeThatIsNeverAddedDiesAtTheEndOfTheFrame) {
    CountedNode::create();
    EXPECT_EQ(CountedNode::alive, 1);
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(PlatformNodeTree, ANodeInTheTreeLivesAndDiesWhenRemoved) {
    Scene* scene = runScene();
    CountedNode* node = CountedNode::create();
    node->addChild(CountedNode::create());
    scene->addChild(node);
    frames(3);
    EXPECT_EQ(CountedNode::alive, 2);

    node->removeFromParent();
    // Still valid until the frame ends: code that removed it may go on using it.
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(CountedNode::alive, 2);
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(PlatformNodeTree, ANodeRemovedAndAddedAgainInTheSameFrameLives) {
    Scene* scene = runScene();
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    // After this frame the hold from the node's creation is gone and the tree alone keeps it
    // alive. The removal below must then put off the freeing until the frame ends, or the second
    // addChild would get a dead node.
    frames(1);
    node->removeFromParent(false);
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(CountedNode::alive, 1);
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(PlatformNodeTree, RemovalStopsActionsUpdatesAndListeners) {
    Scene* scene = runScene();
    RefPtr<Node> node(Node::create());  // held to look at after removal
    scene->addChild(node.get());
    // The move lasts a second, far longer than the frame run below, so a count of zero comes from
    // the removal and not from the move having finished.
    node->runAction(MoveBy::create(1, {100, 0}));
    node->scheduleUpdate();
    director().eventDispatcher().addTouchListener(TouchListener::create(), node.get());

    node->removeFromParent();
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isUpdateScheduled());
    EXPECT_FALSE(node->isRunning());
}

TEST_F(PlatformNodeTree, OnEnterAndOnExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* detached = Node::create();
    Node* child = Node::create();
    detached->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(detached);
    // No frame is run in between: entering and leaving reach down to the grandchild within the
    // calls that add and remove its parent.
    EXPECT_TRUE(child->isRunning());
    detached->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

// A node that removes another (or itself) from its update.
class RemovingNode : public Node {
  public:
    static RemovingNode* create() { return createNode<RemovingNode>(); }
    Node* victim = nullptr;
    int updates = 0;
    void update(float) override {
        ++updates;
        if (victim != nullptr) {
            victim->removeFromParent();
            // Cleared so that a later update does not reach for a node that may have been freed by
            // then.
            victim = nullptr;
        }
    }
};

// Updates run in the order they were asked for, a node that asked before it
// was shown included.
class LoggingNode : public Node {
  public:
    // The log is held by pointer and must outlive the node. It is null until set here, and update
    // uses it without a check, so a node has to be made through this method.
    static LoggingNode* create(std::vector<std::string>& log, std::string name) {
        auto* node = createNode<LoggingNode>();
        node->log_ = &log;
        node->name_ = std::move(name);
        return node;
    }
    void update(float) override { log_->push_back(name_); }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(PlatformNodeTree, AnUpdateAskedForOffStageKeepsItsTurn) {
    Scene* scene = runScene();
    std::vector<std::string> log;
    Node* early = LoggingNode::create(log, "asked first, off stage");
    early->scheduleUpdate();
    Node* shown = LoggingNode::create(log, "asked next, on stage");
    scene->addChild(shown);
    shown->scheduleUpdate();
    // Added after the other node has joined the stage and asked for its updates, so neither the
    // order of adding nor that of entering can explain why this one runs first.
    scene->addChild(early);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"asked first, off stage", "asked next, on stage"}));
}

TEST_F(PlatformNodeTree, ANodeListenedToButNeverShownTakesItsListenersAlongWhenItDies) {
    std::shared_ptr<TouchListener> listener = TouchListener::create();
    // Nothing but the frame's hold keeps this node alive. Registering a listener on it does not
    // lengthen its life.
    director().eventDispatcher().addTouchListener(listener, Node::create());
    EXPECT_TRUE(listener->isActive());
    frames(1);
    EXPECT_FALSE(listener->isActive());
}

TEST_F(PlatformNodeTree, AnUpdateMayRemoveNodesThatAreStillToBeUpdated) {
    Scene* scene = runScene();
    // Held here so that the counters can still be read once a node has been removed and the frame
    // has ended.
    RefPtr<RemovingNode> first(RemovingNode::create());
    RefPtr<RemovingNode> second(RemovingNode::create());
    scene->addChild(first.get());
    scene->addChild(second.get());
    first->scheduleUpdate();
    second->scheduleUpdate();
    first->victim = second.get();
    second->victim = first.get();
    frames(1);
    // The first update took the second node out, so that one never ran.
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 0);
    // One nameless child is left: the first node stayed, as the second never got to remove it.
    EXPECT_EQ(childNames(*scene), (std::vector<std::string>{""}));
}

// A node whose init fails after making a child, by saying so or by throwing.
class FailingNode : public CountedNode {
  public:
    explicit FailingNode(bool throws) : throws_(throws) {}
    bool init() override {
        addChild(CountedNode::create());
        if (throws_) {
            throw std::runtime_error("init failed");
        }
        return false;
    }

  private:
    bool throws_;
};

// Each attempt makes two counted nodes, the failing one and its child, so four have been made when
// the count is read as 2.
TEST_F(PlatformNodeTree, ANodeWhoseInitThrowsIsFreedAsOneWhoseInitFails) {
    EXPECT_EQ(createNode<FailingNode>(false), nullptr);
    EXPECT_THROW(createNode<FailingNode>(true), std::runtime_error);
    // Both failed nodes are gone at once; the children they made go with the
    // pool.
    EXPECT_EQ(CountedNode::alive, 2);
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

// A node that counts the cleanups it gets.
class CleanedNode : public Node {
  public:
    static CleanedNode* create(int& cleanups) { return createNode<CleanedNode>(cleanups); }
    explicit CleanedNode(int& cleanups) : cleanups_(cleanups) {}
    void cleanup() override {
        ++cleanups_;
        Node::cleanup();
    }

  private:
    // Refers to the caller's counter, which must outlive the node, since a cleanup may come as
    // late as the scene's replacement.
    int& cleanups_;
};

TEST_F(PlatformNodeTree, TearingATreeDownCleansEachNodeUpOnce) {
    struct Counts {
        int child = 0;
        int grandchild = 0;
    };
    Counts removed;
    Counts replaced;
    Scene* scene = runScene();
    // Two like trees for two ways down: one is removed from the running scene, the other goes when
    // the whole scene is replaced. Pointers are used because the nodes must write to the counts
    // declared above.
    for (Counts* counts : {&removed, &replaced}) {
        Node* child = CleanedNode::create(counts->child);
        child->addChild(CleanedNode::create(counts->grandchild));
        scene->addChild(child, 0, counts == &removed ? "removed" : "kept");
    }
    scene->getChildByName("removed")->removeFromParent();
    // Lets the removed tree be freed before the scene goes, so its counts would also show a second
    // cleanup made on freeing.
    frames(1);
    director().replaceScene(Scene::create(Director::getInstance().getVisibleSize()));
    frames(1);
    for (const Counts& counts : {removed, replaced}) {
        EXPECT_EQ(counts.child, 1);
        EXPECT_EQ(counts.grandchild, 1);
    }
}

// A node that takes another out as it leaves the stage.
class TakingNode : public CountedNode {
  public:
    static TakingNode* create() { return createNode<TakingNode>(); }
    Node* other = nullptr;
    void onExit() override {
        CountedNode::onExit();
        // The other node may already have been taken out by the time this one exits. It is a bare
        // pointer, usable here because a removed node lives until the frame ends.
        if (other != nullptr && other->getParent() != nullptr) {
            other->removeFromParent();
        }
    }
};

TEST_F(PlatformNodeTree, RemovingAllChildrenStopsAndFreesEachEvenWhenOneTakesAnotherOut) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    TakingNode* taker = TakingNode::create();
    for (int i = 0; i < 3; ++i) {
        parent->addChild(CountedNode::create());
    }
    parent->addChild(taker);
    // The taker is the last child and its target the first, so its exit can change the very list
    // of children that is being emptied.
    taker->other = parent->getChildren().front();
    for (Node* child : parent->getChildren()) {
        child->runAction(MoveBy::create(1, {10, 0}));
    }
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(director().actionManager().numberOfActionsOnTarget(taker), 0u);
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(PlatformNodeTree, ReplacingTheSceneReleasesTheOldTree) {
    Scene* scene = runScene();
    scene->addChild(CountedNode::create());
    // Lets the hold from creation lapse, so that the old scene's tree is what keeps the node alive
    // until the replacement.
    frames(1);
    director().replaceScene(Scene::create(Director::getInstance().getVisibleSize()));
    frames(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

}  // namespace
}  // namespace lumi::testing
