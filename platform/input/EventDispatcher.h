#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Listeners.h"

namespace lumi {

class Node;
class Stage;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches and keys to the listeners of the running scene, with scene
// graph priority: what is drawn on top is asked first, and a swallowing
// listener keeps the event from everything below it. Invisible nodes, and
// nodes under an invisible ancestor, are not asked.
class EventDispatcher {
  public:
    // The stage whose lists forget a node as this one does: a node listened
    // to joins it, so that it is forgotten here when it leaves the engine,
    // shown or not.
    void setStage(Stage* stage) { stage_ = stage; }

    void addTouchListener(std::shared_ptr<TouchListener> listener, Node* node);
    void addKeyListener(std::shared_ptr<KeyListener> listener, Node* node);
    void removeTouchListener(const TouchListener* listener);
    void removeKeyListener(const KeyListener* listener);
    void removeListenersForNode(const Node* node);
    // Removes every listener the game registered; the touch handling built
    // into widgets stays.
    void removeAllEventListeners();

    // While disabled (during a scene transition) events are dropped and a
    // touch in progress is forgotten.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // location in design points; scene is the running scene.
    void dispatchTouch(Node* scene, TouchPhase phase, Vec2 location);
    void dispatchKey(Node* scene, const std::string& key);

  private:
    struct Target {
        Node* node;
        std::shared_ptr<TouchListener> listener;
    };
    std::vector<Target> touchTargetsTopFirst(Node* scene) const;
    std::vector<std::shared_ptr<KeyListener>> keyListenersTopFirst(Node* scene) const;
    void began(Node* scene);
    void continued(TouchPhase phase);
    void listenTo(Node* node);

    std::map<const Node*, std::vector<std::shared_ptr<TouchListener>>> touchListeners_;
    std::map<const Node*, std::vector<std::shared_ptr<KeyListener>>> keyListeners_;
    std::vector<std::shared_ptr<TouchListener>> claimers_;
    Touch touch_;
    bool touchDown_ = false;
    bool enabled_ = true;
    Stage* stage_ = nullptr;
};

}  // namespace lumi
