/*
 * Keeps the scene tree in drawing order, works out transforms and opacity, and passes a node's
 * actions and update on to its stage. Before a node has a stage, what it starts waits in
 * offStage_; joinStage moves that to the stage, and later calls go there directly. Entering and
 * leaving walk down the tree and may run handlers that change it, so those walks use a snapshot of
 * the children, and a removed child's reference goes to the autorelease pool. Drawing walks the
 * sorted children directly and depends on their order.
 */
#include "platform/nodes/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/nodes/Scheduler.h"
#include "platform/nodes/Stage.h"
#include "platform/render/DrawContext.h"

namespace lumi {

namespace {

// Later insertions draw over earlier ones with the same z-order.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// The arrival numbers are passed in because they are private to Node and this is a free function.
bool drawsBefore(const Node* a, const Node* b, std::uint64_t arrivalA, std::uint64_t arrivalB) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    }
    return arrivalA < arrivalB;
}

}  // namespace

// Each turn is drawn from Stage::nextTurn() at the moment of the start, so the order of starts
// survives the wait for a stage. timeLeft is likewise read at the start, not when the node joins.
struct Node::OffStage {
    struct Waiting {
        ActionPtr action;
        std::uint64_t turn;
        double timeLeft;
    };
    std::vector<Waiting> actions;
    std::uint64_t updateTurn = 0;
};

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node normally dies in the pool drain after cleanup; one that never had
    // it (taken out without cleanup) still has to leave the engine's lists.
    // Its children see to themselves as they die.
    leaveEngine();
    // A child that something else holds outlives this node, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        return;
    }
    child->retain();
    // The z-order and arrival number must be set before insertChild, which sorts by them.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    insertChild(child);
    // Under a running parent the child enters at once; otherwise it enters in the walk of the
    // parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        // Set before the add, so that the child's onEnter can already see the name.
        child->setName(name);
    }
    addChild(child, localZOrder);
}

// Needs children_ to be sorted already. With siblings of z-order 0, 0 and 2, a newly arrived child
// of z-order 0 goes between the second and the third.
void Node::insertChild(Node* child) {
    auto position = std::upper_bound(
        children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
            return drawsBefore(a, b, a->orderOfArrival_, b->orderOfArrival_);
        });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

// child must be in children_. The reverse search gives a base() one past the element, which
// std::prev steps back; a failed search would step before begin(). Exit and cleanup run while the
// child is still linked, so its handlers can reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // From the back, where removeAllChildren finds each child at once.
    children_.erase(std::prev(std::find(children_.rbegin(), children_.rend(), child).base()));
    child->parent_ = nullptr;
    // The tree's reference goes to the pool, so a node removed in the middle of
    // a walk (even by its own handler) stays valid until the frame ends.
    child->autorelease();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // back() is read afresh each round, so handlers may change the list meanwhile; a child they
    // add during the loop is removed as well.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

// Looks at direct children and returns the first match in drawing order, so of two children with
// the same name the one drawn lower is found, and a change of z-order can change the answer.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// The arrival number is kept, so among equal z-orders the node returns to its old place: arrival 4
// moved to the z-order of arrivals 3 and 5 lands between them. The node is taken out first because
// insertChild adds an entry without looking for an existing one.
void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_->insertChild(this);
    }
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = opacity_;
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Each step rounds down. An opacity of 128 under a parent of 128 gives 16384 / 255 = 64,
        // and under a grandparent of 128 as well, 32.
        opacity = opacity * ancestor->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(opacity);
}

Color4B Node::tint(std::uint8_t displayedOpacity) const {
    return {color_.r, color_.g, color_.b, displayedOpacity};
}

namespace {

// Cosine and sine of a turn in degrees. Quarter turns are exact: the float cosine
// of 90 degrees is not 0, which tilts a turned bar's long edges by a hair,
// and a renderer that rounds each triangle of the quad on its own then steps
// the bar sideways halfway along.
std::pair<float, float> turnOf(float degrees) {
    float quarters = degrees / 90.0f;
    // Infinity equals its own floor, so the finite test is needed to keep it away from the table
    // index.
    if (quarters == std::floor(quarters) && std::isfinite(quarters)) {
        constexpr std::array<std::pair<float, float>, 4> kQuarterTurns{
            {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}}};
        // fmod keeps the sign, so 4 is added before the final remainder. For -90 degrees, -1
        // becomes 3, giving cosine 0 and sine -1; for 450 degrees, 5 becomes 1, the same as 90.
        auto turn = static_cast<std::size_t>(std::fmod(quarters, 4.0f) + 4.0f) % 4;
        return kQuarterTurns[turn];
    }
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

Transform Node::getNodeToParentTransform() const {
    // y points up, so a clockwise turn on screen is a negative angle here.
    auto [cosine, sine] = turnOf(rotation_);
    Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Transform t;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes
    // to (0, -1): from right to down, which is clockwise.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor lands on position_. A 100 by 50 node with anchor (0.5, 0.5) at
    // (200, 100), unturned and unscaled, gets tx = 150 and ty = 75, its bottom-left corner.
    t.tx = position_.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = position_.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // The right-hand transform applies first, so each ancestor has to be multiplied on the
        // left.
        t = ancestor->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({{0, 0}, contentSize_});
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

Action* Node::runAction(const ActionPtr& action) {
    if (stage_ != nullptr) {
        return stage_->actions().addAction(action, this);
    }
    if (!action) {
        return nullptr;
    }
    // The action is started now, and what startOn returns is stored; that is the pointer
    // stopAction compares with.
    ActionPtr started = startOn(action, this);
    offStage().actions.push_back({started, Stage::nextTurn(), FrameMoment::timeLeft()});
    return started.get();
}

void Node::stopAllActions() {
    if (stage_ != nullptr) {
        stage_->actions().removeAllActionsFromTarget(this);
    } else {
        dropWaitingActions();
    }
}

void Node::stopAction(Action* action) {
    if (stage_ != nullptr) {
        stage_->actions().removeAction(action);
        return;
    }
    if (offStage_ == nullptr) {
        return;
    }
    auto& waiting = offStage_->actions;
    auto found = std::find_if(waiting.begin(), waiting.end(), [action](const OffStage::Waiting& w) {
        return w.action.get() == action;
    });
    if (found != waiting.end()) {
        // Moved out and erased before stop() is called, so the list no longer holds the action if
        // stop() leads back to this node.
        ActionPtr stopped = std::move(found->action);
        waiting.erase(found);
        stopped->stop();
    }
}

std::size_t Node::getNumberOfRunningActions() const {
    if (stage_ != nullptr) {
        return stage_->actions().numberOfActionsOnTarget(this);
    }
    return offStage_ != nullptr ? offStage_->actions.size() : 0;
}

void Node::scheduleUpdate() {
    if (updateScheduled_) {
        return;
    }
    updateScheduled_ = true;
    // Taken even while off stage, so that the update's turn reflects when it was scheduled and not
    // when the node joined.
    std::uint64_t turn = Stage::nextTurn();
    if (stage_ != nullptr) {
        stage_->scheduler().add(this, turn);
    } else {
        offStage().updateTurn = turn;
    }
}

void Node::unscheduleUpdate() {
    if (updateScheduled_) {
        // Off stage, clearing the flag is enough: joinStage checks it and ignores a leftover
        // updateTurn.
        updateScheduled_ = false;
        if (stage_ != nullptr) {
            stage_->scheduler().remove(this);
        }
    }
}

Node::OffStage& Node::offStage() {
    if (offStage_ == nullptr) {
        offStage_ = std::make_unique<OffStage>();
    }
    return *offStage_;
}

void Node::dropWaitingActions() {
    if (offStage_ == nullptr) {
        return;
    }
    // The list is emptied before any stop() runs, so a call back into this node cannot disturb the
    // loop.
    std::vector<OffStage::Waiting> dropped = std::exchange(offStage_->actions, {});
    for (const OffStage::Waiting& waiting : dropped) {
        waiting.action->stop();
    }
}

void Node::joinStage(Stage& stage) {
    if (stage_ != nullptr) {
        return;
    }
    // Set before the waiting work is handed over, and offStage_ is emptied next, so anything
    // started from here on goes straight to the stage.
    stage_ = &stage;
    std::unique_ptr<OffStage> started = std::move(offStage_);
    if (started == nullptr) {
        return;
    }
    if (updateScheduled_) {
        stage.scheduler().add(this, started->updateTurn);
    }
    for (OffStage::Waiting& waiting : started->actions) {
        stage.actions().adopt(std::move(waiting.action), this, waiting.turn, waiting.timeLeft);
    }
}

std::vector<RefPtr<Node>> Node::snapshotChildren() const {
    return {children_.begin(), children_.end()};
}

void Node::onEnter() {
    // Must come before the walk below, since each child takes its stage from this node in turn.
    if (stage_ == nullptr && parent_ != nullptr && parent_->stage_ != nullptr) {
        joinStage(*parent_->stage_);
    }
    // Set before the walk so that a child added by a handler, which the snapshot lacks, is entered
    // by addChild. The running_ test below skips a child that has already entered that way.
    running_ = true;
    for (const RefPtr<Node>& child : snapshotChildren()) {
        // A handler further up may have taken this child away already.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshotChildren()) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Cleared first, so a child added by a handler during the walk is not entered.
    running_ = false;
    for (const RefPtr<Node>& child : snapshotChildren()) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    leaveEngine();
    for (Node* child : children_) {
        child->cleanup();
    }
}

// Called from both cleanup() and the destructor, so a node often passes here twice. stage_ stays
// set, so later actions go to the same stage.
void Node::leaveEngine() {
    if (stage_ != nullptr) {
        stage_->forget(this);
    } else {
        dropWaitingActions();
    }
    // Also clears the flag; left set, it would make a later scheduleUpdate() return without doing
    // anything.
    unscheduleUpdate();
}

void Node::visit(DrawContext& context, const Transform& parentToFrame, std::uint8_t parentOpacity) {
    if (!visible_) {
        return;
    }
    Transform nodeToFrame = parentToFrame * getNodeToParentTransform();
    auto displayedOpacity = static_cast<std::uint8_t>(unsigned{opacity_} * parentOpacity / 255);
    // The iterators run over children_ itself, so draw() must not add or remove children of a node
    // being visited. The split at z-order 0 matches the walk that orders touch targets; if one
    // changes without the other, touches no longer follow what is drawn on top.
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->localZOrder_ < 0; ++child) {
        (*child)->visit(context, nodeToFrame, displayedOpacity);
    }
    draw(context, nodeToFrame, displayedOpacity);
    for (; child != children_.end(); ++child) {
        (*child)->visit(context, nodeToFrame, displayedOpacity);
    }
}

}  // namespace lumi
