// TimeController: blends every time input into one scale, in a fixed order in which a
// later input overrides an earlier one by its weight (zoom < breath < explosion < final
// bullet), then stops it outright for a freeze or a pause. Applies the scale, and a
// physics step scaled from the one found at start, after every change of an input.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/tween/Tween.h"
#include "game/config/TimeConfig.h"
#include "game/gameplay/ITimeController.h"

namespace game {

class TimeController final : public ITimeController, public eng::IInitializable, public eng::IDisposable {
 public:
  TimeController() = default;
  explicit TimeController(const TimeConfig& config) : _timeConfig(&config) {}
  void Inject(eng::Injector& in) { _timeConfig = in.Get<TimeConfig>(); }

  void Initialize() override;
  void Dispose() override;

  const eng::IReadOnlyReactiveProperty<bool>& IsPaused() const override { return _isPaused; }
  void Pause() override { _isPaused.SetValue(true); }
  void Unpause() override { _isPaused.SetValue(false); }
  void SetTimeFreeze(bool freeze) override { _isTimeFreeze.SetValue(freeze); }
  bool IsTimeFreeze() const override { return _isTimeFreeze.Value(); }
  void SetZoom_t(float t) override { _zoom_t.SetValue(t); }
  void SetFinalBullet_t(float t) override { _finalBullet_t.SetValue(t); }
  float Zoom_t() const override { return _zoom_t.Value(); }
  float FinalBullet_t() const override { return _finalBullet_t.Value(); }
  void SetBreathSloMo(bool on) override;
  void ResetBreathSloMo() override;
  float Breath_t() const override { return _breath_t.Value(); }
  void StartExplosionSloMo() override;

  // The scale the inputs give now (what was applied last).
  float BlendedTimeScale() const;

 private:
  void SetTimeScale();

  const TimeConfig* _timeConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<bool> _isPaused{false};
  eng::ReactiveProperty<bool> _isTimeFreeze{false};
  eng::ReactiveProperty<float> _finalBullet_t{0.f};
  eng::ReactiveProperty<float> _explosion_t{0.f};
  eng::ReactiveProperty<float> _explosionTimeScale{0.f};
  eng::ReactiveProperty<float> _breath_t{0.f};
  eng::ReactiveProperty<float> _zoom_t{0.f};
  float _fixedDeltaTimeBase = 0.02f;
  eng::Sequence _explosion;
  eng::Tween _breath;
};

}  // namespace game
