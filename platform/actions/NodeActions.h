#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace lumi {

// The timed changes of one node property. The "By" forms are relative to the
// value the node has when the action starts.

class MoveTo : public IntervalAction {
  public:
    MoveTo(double duration, Vec2 target) : IntervalAction(duration), target_(target) {}
    static std::shared_ptr<MoveTo> create(double duration, Vec2 target) {
        return std::make_shared<MoveTo>(duration, target);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), target_); }

  private:
    Vec2 target_;
    Vec2 from_;
};

class MoveBy : public IntervalAction {
  public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    static std::shared_ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::make_shared<MoveBy>(duration, delta);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), delta_); }

  private:
    Vec2 delta_;
    Vec2 from_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(double duration, float scaleX, float scaleY)
        : IntervalAction(duration), toX_(scaleX), toY_(scaleY) {}
    static std::shared_ptr<ScaleTo> create(double duration, float scale) {
        return std::make_shared<ScaleTo>(duration, scale, scale);
    }
    static std::shared_ptr<ScaleTo> create(double duration, float scaleX, float scaleY) {
        return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), toX_, toY_); }

  private:
    float toX_;
    float toY_;
    float fromX_ = 1;
    float fromY_ = 1;
};

// Multiplies the node's scale by the factors over the duration.
class ScaleBy : public IntervalAction {
  public:
    ScaleBy(double duration, float factorX, float factorY)
        : IntervalAction(duration), factorX_(factorX), factorY_(factorY) {}
    static std::shared_ptr<ScaleBy> create(double duration, float factor) {
        return std::make_shared<ScaleBy>(duration, factor, factor);
    }
    static std::shared_ptr<ScaleBy> create(double duration, float factorX, float factorY) {
        return std::make_shared<ScaleBy>(duration, factorX, factorY);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), factorX_, factorY_); }

  private:
    float factorX_;
    float factorY_;
    float fromX_ = 1;
    float fromY_ = 1;
};

// Turns the node by the angle in degrees, clockwise for positive angles.
class RotateBy : public IntervalAction {
  public:
    RotateBy(double duration, float degrees) : IntervalAction(duration), degrees_(degrees) {}
    static std::shared_ptr<RotateBy> create(double duration, float degrees) {
        return std::make_shared<RotateBy>(duration, degrees);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), degrees_); }

  private:
    float degrees_;
    float from_ = 0;
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(double duration, std::uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    static std::shared_ptr<FadeTo> create(double duration, std::uint8_t opacity) {
        return std::make_shared<FadeTo>(duration, opacity);
    }
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(getDuration(), to_); }

  private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

// Fades from the node's current opacity to fully opaque.
struct FadeIn {
    static std::shared_ptr<FadeTo> create(double duration) { return FadeTo::create(duration, 255); }
};

// Fades from the node's current opacity to fully transparent.
struct FadeOut {
    static std::shared_ptr<FadeTo> create(double duration) { return FadeTo::create(duration, 0); }
};

class DelayTime : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    static std::shared_ptr<DelayTime> create(double duration) {
        return std::make_shared<DelayTime>(duration);
    }
    void update(float) override {}
    ActionPtr clone() const override { return create(getDuration()); }
};

// Runs a function when reached. The function may remove the node or replace
// the scene.
class CallFunc : public InstantAction {
  public:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> function) {
        return std::make_shared<CallFunc>(std::move(function));
    }
    ActionPtr clone() const override { return create(function_); }

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

// Takes the node out of its parent, with clean-up. The clean-up stops the
// node's actions, the sequence that holds this one included, so nothing after
// it in that sequence runs: a call-back that must still happen goes before it,
// or does the removal itself.
class RemoveSelf : public InstantAction {
  public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }

  protected:
    void execute() override;
};

}  // namespace lumi
