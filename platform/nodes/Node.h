#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Transform.h"
#include "platform/nodes/LayoutParameter.h"

namespace lumi {

class Action;
class DrawContext;
class Stage;
class TouchListener;
using ActionPtr = std::shared_ptr<Action>;

// The base of everything in the scene graph. A node owns its children (one
// reference each); game code keeps plain pointers into a tree it owns, or a
// RefPtr where it must keep a node itself. Children are kept in drawing
// order: by local z-order, and in order of insertion among equal z-orders.
class Node : public Ref {
  public:
    static Node* create();
    virtual bool init() { return true; }

    // What the scene-graph dump calls this node.
    virtual const char* kindName() const { return "Node"; }

    // Tree. The child gains one reference; a child that already has a parent is
    // refused.
    virtual void addChild(Node* child, int localZOrder = 0);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the node's actions, update and touch listeners stop too. The
    // node dies at the end of the frame unless something else holds it.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Geometry, in the parent's space. Rotation is in degrees, clockwise on screen.
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The x scale; meaningful when both are the same.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Looks. Opacity multiplies down the tree: a child's displayed opacity is
    // its own times its parent's displayed opacity.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // Transforms. The world is the design space of the running scene.
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Actions (stepped each frame while the node is in the running scene).
    // Started off stage, an action waits in the node and steps once the node
    // is shown; the action returned is the one that runs.
    Action* runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // Per-frame update: once scheduled, update(dt) runs every frame while the
    // node is in the running scene.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float /*dt*/) {}

    // Stage. onEnter runs when the node joins the running scene (or the scene
    // coming in by a transition), onExit when it leaves.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, update and touch listeners of this node and its subtree.
    virtual void cleanup();

    // The stage this node runs its actions and update on (see Stage.h):
    // taken from the parent as the node enters, or given by the director to
    // the scenes it shows. Null until the node first goes on stage; it stays
    // after the node leaves, for a return.
    Stage* getStage() const { return stage_; }
    // Puts this node alone on the stage; what it started while off stage
    // goes on it now, each start on its turn. A node keeps the first stage.
    void joinStage(Stage& stage);

    void setLayoutParameter(const LayoutParameter& parameter) { layoutParameter_ = parameter; }
    const std::optional<LayoutParameter>& getLayoutParameter() const { return layoutParameter_; }

    // Drawing: visit draws this subtree, children with negative z-order below
    // this node and the others above it. parentToFrame maps the parent's space
    // to frame pixels.
    void visit(DrawContext& context, const Transform& parentToFrame, std::uint8_t parentOpacity);
    // The touch handling built into widgets, while it takes touches; null for
    // plain nodes.
    virtual std::shared_ptr<TouchListener> builtInTouchListener() { return nullptr; }

    Node();

  protected:
    ~Node() override;

    // Draws this node alone; nodeToFrame maps its own space to frame pixels.
    virtual void draw(DrawContext& /*context*/, const Transform& /*nodeToFrame*/,
                      std::uint8_t /*displayedOpacity*/) {}
    // The node's colour with the given opacity as alpha, for vertex colours.
    Color4B tint(std::uint8_t displayedOpacity) const;

  private:
    // What a node started before it had a stage.
    struct OffStage;

    void insertChild(Node* child);
    OffStage& offStage();
    void dropWaitingActions();
    // Stops this node's own actions, update and listeners.
    void leaveEngine();
    void detachChild(Node* child, bool cleanup);
    // The children as they are now, each held for the duration of a walk, so
    // that a handler taking one away cannot free it under the walk.
    std::vector<RefPtr<Node>> snapshotChildren() const;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool updateScheduled_ = false;
    Stage* stage_ = nullptr;
    // Only while off stage and something was started.
    std::unique_ptr<OffStage> offStage_;
    std::optional<LayoutParameter> layoutParameter_;
};

// The usual two-step creation: allocate, init, hand over to the autorelease
// pool; null when init fails. A node whose init throws (a screen whose scene
// file lacks a child) is freed before the exception goes on.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    auto node = RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
    if (!node->init()) {
        return nullptr;
    }
    return node.autorelease();
}

}  // namespace lumi
