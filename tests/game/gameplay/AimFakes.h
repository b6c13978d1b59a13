// Fakes for the aiming, zoom and breath tests: the time controller, the rifle, the touch
// layer's keys and the HUD's zoom widgets, each recording or exposing what a test needs.
#pragma once

#include <map>
#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/ITimeController.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/IUiScopeController.h"

namespace game::test {

struct FakeTimeController : ITimeController {
  eng::ReactiveProperty<bool> Paused{false};
  std::vector<float> Zoom;
  std::vector<bool> BreathSloMo;
  int BreathResets = 0;
  const eng::IReadOnlyReactiveProperty<bool>& IsPaused() const override { return Paused; }
  void Pause() override {}
  void Unpause() override {}
  void SetTimeFreeze(bool) override {}
  bool IsTimeFreeze() const override { return false; }
  void SetZoom_t(float t) override { Zoom.push_back(t); }
  void SetFinalBullet_t(float) override {}
  float Zoom_t() const override { return Zoom.empty() ? 0.f : Zoom.back(); }
  float FinalBullet_t() const override { return 0.f; }
  void SetBreathSloMo(bool on) override { BreathSloMo.push_back(on); }
  void ResetBreathSloMo() override { ++BreathResets; }
  float Breath_t() const override { return 0.f; }
  void StartExplosionSloMo() override {}
};

struct FakeWeapon : IGcWeapon {
  float MaxZoom = 4.f;
  float Stability = 1.f;
  bool CanShot() const override { return true; }
  EWeapon CurrentWeapon() const override { return EWeapon{}; }
  const HeroWeaponConfig* WeaponConfig() const override { return nullptr; }
  float GetRecoilAngle() const override { return 0.f; }
  bool IsLateUpdateShots() const override { return false; }
  void SetFireBlock(bool) override {}
  int GetAmmo() const override { return 5; }
  int GetDamage() const override { return 100; }
  float GetFireRate() const override { return 60.f; }
  float GetReloadTime() const override { return 2.f; }
  float GetMaxZoom() const override { return MaxZoom; }
  float GetRange() const override { return 500.f; }
  float GetStability() const override { return Stability; }
};

// The touch layer with keys a test presses by hand.
struct FakeInput : IInput {
  FakeInput() {
    for (EKey k : kAllKeys) KeyMap.try_emplace(k, false);
  }
  eng::ReactiveProperty<ETouchType>& CurTouchType() override { return TouchType; }
  eng::ReactiveCommand<eng::Vec2>& OnDrag() override { return Drag; }
  eng::ReactiveCommand<>& OnZoomOut() override { return ZoomOut; }
  const std::map<EKey, eng::ReactiveProperty<bool>>& Keys() const override { return KeyMap; }
  void SetFire(bool held) { KeyMap.at(EKey::Fire).SetValue(held); }

  eng::ReactiveProperty<ETouchType> TouchType{ETouchType::None};
  eng::ReactiveCommand<eng::Vec2> Drag;
  eng::ReactiveCommand<> ZoomOut;
  std::map<EKey, eng::ReactiveProperty<bool>> KeyMap;
};

struct FakeGameplayView : IUiGameplayView {
  eng::ReactiveCommand<> Toggle;
  eng::ReactiveProperty<float> Slider{0.f};
  const eng::IObservable<eng::Unit>& OnZoomToggle() const override { return Toggle; }
  const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const override { return Slider; }
  void SetZoomSlider(float value) override { Slider.SetValue(value); }
};

struct FakeGameplayController : IUiGameplayController {
  explicit FakeGameplayController(IUiGameplayView& view) : View(&view) {}
  IUiGameplayView* View;
  eng::ReactiveCommand<> Reset;
  void ResetZoomSlider() override {
    View->SetZoomSlider(0.f);
    Reset.Execute();
  }
  const eng::IObservable<eng::Unit>& OnResetZoom() const override { return Reset; }
};

struct FakeScopeController : IUiScopeController {
  eng::ReactiveProperty<float> Handle{0.f};
  const eng::IReadOnlyReactiveProperty<float>& Handle_01() const override { return Handle; }
  void SetHandle01(float zoom01) override { Handle.SetValue(zoom01); }
};

}  // namespace game::test
