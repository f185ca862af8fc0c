#pragma once

#include <memory>

namespace lumi {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// The time still to come in the frame being stepped, after the moment an
// action has reached. A call-back runs at the moment its action ended, part-way
// through a frame; an action it starts takes up the frame from there. Outside
// any such moment nothing of the frame is left.
class FrameMoment {
  public:
    explicit FrameMoment(double timeLeft) : previous_(timeLeft_) { timeLeft_ = timeLeft; }
    ~FrameMoment() { timeLeft_ = previous_; }
    FrameMoment(const FrameMoment&) = delete;
    FrameMoment& operator=(const FrameMoment&) = delete;

    static double timeLeft() { return timeLeft_; }

  private:
    static inline double timeLeft_ = 0;
    double previous_;
};

// A change over time applied to one node. Time comes in only through step(dt);
// an action that finishes part-way through a step hands the rest of it back,
// so the next action of a sequence starts exactly where this one ended.
class Action {
  public:
    virtual ~Action() = default;

    // Binds the action to its node and captures the starting values.
    virtual void start(Node* target);
    // Advances by dt seconds and returns the part of dt not used.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy, not started, for running the same action on another node.
    virtual ActionPtr clone() const = 0;
    // Seconds this action runs for; zero for instant ones.
    virtual double getDuration() const { return 0; }

    // Unbinds the action; a sequence or repeat in progress stops stepping.
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }
    bool isStopped() const { return target_ == nullptr; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  private:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// Binds the action to the node and starts it; an action already bound to
// another node starts as a fresh copy, which is returned.
ActionPtr startOn(ActionPtr action, Node* target);

// An action that runs for a fixed duration and applies a progress from 0 to 1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration) : duration_(duration) {}

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return duration_; }
    // Sets the node for a progress t in [0, 1].
    virtual void update(float t) = 0;

  private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once when it is reached and uses no time.
class InstantAction : public Action {
  public:
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

}  // namespace lumi
