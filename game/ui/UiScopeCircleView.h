// UiScopeCircleView and UiScopeCircleController: the circle that fills while the rifle
// recovers from a shot: empty to full over the recoil, coloured when full, then a second
// later it fades out. Real time, so slow motion does not stretch it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

class HeroState;

class IUiScopeCircleView {
 public:
  virtual ~IUiScopeCircleView() = default;
  virtual void PlayFill(float duration) = 0;
  virtual void Reset() = 0;
};

class UiScopeCircleView : public eng::Component, public IUiScopeCircleView {
 public:
  // The full circle holds this long before it starts to fade.
  static constexpr float kHoldFull = 1.f;

  eng::Color CompleteColor{0.3f, 0.85f, 0.35f, 1.f};
  float DisappearDur = 0.3f;  // seconds
  eng::Handle<eng::Image> Circle;

  void PlayFill(float duration) override;
  void Reset() override;
  void OnDisable() override { Reset(); }
  void Describe(eng::Fields& f) override;

 private:
  eng::Sequence _sequence;
  float _fill = 0.f, _alpha = 1.f;
};

class UiScopeCircleController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  HeroState* _heroState = nullptr;
  IUiScopeCircleView* _view = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
