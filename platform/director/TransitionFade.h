#pragma once

#include "platform/nodes/Scene.h"

namespace lumi {

class DrawContext;

// Replaces one scene by another through a colour: the old scene fades to the
// colour in the first half of the duration, the new one fades in from it in
// the second. Hand it to Director::replaceScene.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = {0, 0, 0});
    TransitionFade(float duration, Scene* scene, Color3B color);
    const char* kindName() const override { return "TransitionFade"; }

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    // Director's side: the scene going out (may be null), the time, and the
    // picture of the current moment.
    void begin(Scene* outScene);
    void advance(double dt);
    bool isFinished() const;
    // Hands the incoming scene over and lets go of both.
    RefPtr<Scene> finish();
    // True in the first half, while the outgoing scene fades out.
    bool showsOutScene() const;
    // The scene of the current moment under its cover of colour, both drawn
    // in that scene's design space.
    void drawScenes(DrawContext& context, const Transform& designToFrame, Size design);

  protected:
    ~TransitionFade() override = default;

  private:
    float duration_;
    double elapsed_ = 0;
    Color3B color_;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
};

}  // namespace lumi
