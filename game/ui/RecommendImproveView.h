// RecommendImproveView: the pulsing badge counting the upgrades the coming mission still
// recommends for the selected rifle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

// The controller sees only this interface, so it can set a number and a visibility without knowing
// about the pulse. The component behind it switches its whole game object, and the pulse follows
// from the enable and disable calls.
class IRecommendImproveView {
 public:
  virtual ~IRecommendImproveView() = default;
  virtual void SetCount(int count) = 0;
  virtual void SetActive(bool active) = 0;
};

class RecommendImproveView : public eng::Component, public IRecommendImproveView {
 public:
  // With these defaults alpha falls from 1 to 0.4 in 0.6 s and returns in another 0.6 s.
  float FadeTo = 0.4f, Duration = 0.6f;
  eng::AnimationCurve Ease;
  eng::Handle<eng::Text> Count;
  eng::Handle<eng::Graphic> Image;

  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }
  void Describe(eng::Fields& f) override;
  void SetCount(int count) override;
  void SetActive(bool active) override { GetGameObject()->SetActive(active); }
  bool IsPulsing() const { return _tween.IsPlaying(); }

 private:
  eng::Tween _tween;
  float _alpha = 1.f;
};

}  // namespace game
