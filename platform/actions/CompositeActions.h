#pragma once

#include <memory>
#include <vector>

#include "platform/actions/Action.h"

namespace lumi {

// Runs its actions one after another; each starts with the time the one
// before it left over, so a sequence lasts exactly the sum of its parts.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
    template <typename... Actions>
    static std::shared_ptr<Sequence> create(Actions... actions) {
        return std::make_shared<Sequence>(std::vector<ActionPtr>{std::move(actions)...});
    }

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    ActionPtr clone() const override;
    double getDuration() const override;
    void stop() override;

  private:
    std::vector<ActionPtr> actions_;
    std::size_t current_ = 0;
};

// Runs its actions together; done when the longest is.
class Spawn : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
    template <typename... Actions>
    static std::shared_ptr<Spawn> create(Actions... actions) {
        return std::make_shared<Spawn>(std::vector<ActionPtr>{std::move(actions)...});
    }

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    ActionPtr clone() const override;
    double getDuration() const override;
    void stop() override;

  private:
    std::vector<ActionPtr> actions_;
};

// Restarts its action whenever it ends, carrying the leftover time into the
// next round so the motion keeps a constant pace. Never done.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(ActionPtr action) : action_(std::move(action)) {}
    static std::shared_ptr<RepeatForever> create(ActionPtr action) {
        return std::make_shared<RepeatForever>(std::move(action));
    }

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    ActionPtr clone() const override { return create(action_->clone()); }
    void stop() override;

  private:
    ActionPtr action_;
};

// Quadratic ease-out: fast at first, slowing to a stop (progress t(2 - t)).
class EaseQuadraticOut : public IntervalAction {
  public:
    explicit EaseQuadraticOut(std::shared_ptr<IntervalAction> inner)
        : IntervalAction(inner->getDuration()), inner_(std::move(inner)) {}
    static std::shared_ptr<EaseQuadraticOut> create(std::shared_ptr<IntervalAction> inner) {
        return std::make_shared<EaseQuadraticOut>(std::move(inner));
    }

    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    void stop() override;

  private:
    std::shared_ptr<IntervalAction> inner_;
};

}  // namespace lumi
