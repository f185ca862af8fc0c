/*
 * Hands each touch and key to listeners in the reverse of drawing order. Listeners sit in two maps
 * keyed by node; when a touch begins, the shown nodes are walked, and listeners whose onTouchBegan
 * answers true go into claimers_. Moves, the end and the cancellation then go to those claimers
 * without another look at the tree. Removing a listener also clears its active flag, because a
 * walk or claimers_ may still hold it, so the flag is checked before each call. A touch must open
 * with Began; other phases are dropped while no touch is down.
 */
#include "platform/input/EventDispatcher.h"

#include <algorithm>

#include "platform/nodes/Node.h"
#include "platform/nodes/Stage.h"

namespace lumi {

namespace {

template <typename Listener>
void deactivateAll(std::vector<std::shared_ptr<Listener>>& listeners) {
    for (auto& listener : listeners) {
        listener->setActive(false);
    }
}

// The caller gives no node, so every list is searched, and a listener added to two nodes goes from
// both. A node whose list becomes empty keeps its map entry, which adds nothing to a walk.
template <typename Listener, typename ByNode>
void removeListener(ByNode& byNode, const Listener* listener) {
    for (auto& [node, listeners] : byNode) {
        std::erase_if(listeners, [listener](const auto& candidate) {
            if (candidate.get() != listener) {
                return false;
            }
            // Done while the entry still holds the listener: the entry may be its last reference.
            candidate->setActive(false);
            return true;
        });
    }
}

// Every shown node under node, node included, in the order they are drawn.
void shownInDrawingOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) {
        return;
    }
    const auto& children = node->getChildren();
    auto child = children.begin();
    // Relies on children being sorted by z-order. Children at -1, 0 and 2 give the order: the -1
    // child, node, the 0 child, the 2 child.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        shownInDrawingOrder(*child, out);
    }
    out.push_back(node);
    for (; child != children.end(); ++child) {
        shownInDrawingOrder(*child, out);
    }
}

std::vector<Node*> shownTopFirst(Node* scene) {
    std::vector<Node*> nodes;
    shownInDrawingOrder(scene, nodes);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

}  // namespace

void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* node) {
    if (listener && node != nullptr) {
        listenTo(node);
        // A listener that was removed earlier has this flag cleared and would be skipped if it
        // were added again without this.
        listener->setActive(true);
        touchListeners_[node].push_back(std::move(listener));
    }
}

void EventDispatcher::addKeyListener(std::shared_ptr<KeyListener> listener, Node* node) {
    if (listener && node != nullptr) {
        listenTo(node);
        listener->setActive(true);
        keyListeners_[node].push_back(std::move(listener));
    }
}

void EventDispatcher::listenTo(Node* node) {
    if (stage_ != nullptr) {
        node->joinStage(*stage_);
    }
}

void EventDispatcher::removeTouchListener(const TouchListener* listener) {
    removeListener(touchListeners_, listener);
}

void EventDispatcher::removeKeyListener(const KeyListener* listener) {
    removeListener(keyListeners_, listener);
}

// The maps are keyed by plain pointer, so entries must go before the node's memory is reused, or a
// new node at that address would inherit them. The pointer is only compared here, so a node being
// destroyed can be passed.
void EventDispatcher::removeListenersForNode(const Node* node) {
    if (auto found = touchListeners_.find(node); found != touchListeners_.end()) {
        deactivateAll(found->second);
        touchListeners_.erase(found);
    }
    if (auto found = keyListeners_.find(node); found != keyListeners_.end()) {
        deactivateAll(found->second);
        keyListeners_.erase(found);
    }
}

// claimers_ is left alone: claimers from the maps are now inactive and get skipped, while a
// widget's built-in listener still hears the rest of its touch.
void EventDispatcher::removeAllEventListeners() {
    for (auto& [node, listeners] : touchListeners_) {
        deactivateAll(listeners);
    }
    for (auto& [node, listeners] : keyListeners_) {
        deactivateAll(listeners);
    }
    touchListeners_.clear();
    keyListeners_.clear();
}

void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Claimers get no cancellation call here. If the finger is still down when events are
        // enabled again, its moves and end are dropped until the next Began.
        claimers_.clear();
        touchDown_ = false;
    }
}

std::vector<EventDispatcher::Target> EventDispatcher::touchTargetsTopFirst(Node* scene) const {
    std::vector<Target> targets;
    for (Node* node : shownTopFirst(scene)) {
        auto found = touchListeners_.find(node);
        if (found != touchListeners_.end()) {
            // Within one node the listener added last is asked first, and the built-in one after
            // all of these.
            for (auto listener = found->second.rbegin(); listener != found->second.rend();
                 ++listener) {
                targets.push_back({node, *listener});
            }
        }
        if (auto builtIn = node->builtInTouchListener()) {
            targets.push_back({node, std::move(builtIn)});
        }
    }
    return targets;
}

void EventDispatcher::dispatchTouch(Node* scene, TouchPhase phase, Vec2 location) {
    if (!enabled_ || scene == nullptr) {
        return;
    }
    if (phase == TouchPhase::Began) {
        // One touch is followed at a time, so a second Began first cancels the old touch for its
        // claimers, at its last location, before touch_ is overwritten.
        if (touchDown_) {
            continued(TouchPhase::Cancelled);
        }
        touch_ = {0, location, location, location};
        touchDown_ = true;
        began(scene);
        return;
    }
    if (!touchDown_) {
        return;
    }
    // Saved before location is replaced, or getDelta() would be zero. A touch going from (10, 10)
    // to (14, 10) gives a delta of (4, 0).
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    continued(phase);
}

void EventDispatcher::began(Node* scene) {
    claimers_.clear();
    // Listed before any handler runs, so handlers that change the tree or the
    // listeners affect the next touch, not this walk.
    for (const Target& target : touchTargetsTopFirst(scene)) {
        const auto& listener = target.listener;
        // The list may be out of date by now: an earlier handler can have removed this listener or
        // taken its node off stage.
        if (!listener->isActive() || !listener->onTouchBegan || !target.node->isRunning()) {
            continue;
        }
        if (!listener->onTouchBegan(touch_)) {
            continue;
        }
        claimers_.push_back(listener);
        // onTouchBegan may itself disable the dispatcher. The walk then ends, and the claimer just
        // added hears nothing more, as touchDown_ is already false.
        if (listener->isSwallowTouches() || !enabled_) {
            break;
        }
    }
}

void EventDispatcher::continued(TouchPhase phase) {
    // A copy, because a handler may empty claimers_ by disabling the dispatcher; it also keeps
    // each listener alive while its handler runs.
    std::vector<std::shared_ptr<TouchListener>> claimers = claimers_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        claimers_.clear();
        touchDown_ = false;
    }
    for (const auto& listener : claimers) {
        if (!listener->isActive()) {
            continue;
        }
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (handler) {
            handler(touch_);
        }
    }
}

std::vector<std::shared_ptr<KeyListener>> EventDispatcher::keyListenersTopFirst(Node* scene) const {
    std::vector<std::shared_ptr<KeyListener>> listeners;
    for (Node* node : shownTopFirst(scene)) {
        if (auto found = keyListeners_.find(node); found != keyListeners_.end()) {
            listeners.insert(listeners.end(), found->second.begin(), found->second.end());
        }
    }
    return listeners;
}

void EventDispatcher::dispatchKey(Node* scene, const std::string& key) {
    if (!enabled_ || scene == nullptr) {
        return;
    }
    // Listed before any handler runs, as for touches.
    for (const auto& listener : keyListenersTopFirst(scene)) {
        if (!listener->isActive()) {
            continue;
        }
        if (listener->onKeyPressed) {
            listener->onKeyPressed(key);
        }
        // Checked whether or not there is a handler, so the flag alone can mute the keys below. A
        // listener that removes itself in its handler still swallows this key.
        if (listener->isSwallowKeys()) {
            break;
        }
    }
}

}  // namespace lumi
