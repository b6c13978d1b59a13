// Fakes for the aiming, zoom and breath tests: the time controller, the touch layer's keys
// and the HUD's zoom widgets, each recording or exposing what a test needs (the rifle is
// the level fixture's).
#pragma once

#include <map>
#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "game/gameplay/ITimeController.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/IUiScopeController.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace game::test {

// Zoom and BreathSloMo keep each call in order, so a test can check how often and in what sequence
// they were set, not just the last value. The setters with empty bodies change nothing, and their
// getters return fixed values.
struct FakeTimeController : ITimeController {
  // Set by the test directly; Pause() and Unpause() leave it alone.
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
  // Reads as 0 before the first SetZoom_t(), since back() must not be called on an empty vector.
  float Zoom_t() const override { return Zoom.empty() ? 0.f : Zoom.back(); }
  float FinalBullet_t() const override { return 0.f; }
  void SetBreathSloMo(bool on) override { BreathSloMo.push_back(on); }
  void ResetBreathSloMo() override { ++BreathResets; }
  float Breath_t() const override { return 0.f; }
  void StartExplosionSloMo() override {}
};

// The touch layer with keys a test presses by hand.
struct FakeInput : IInput {
  // Every key gets its entry up front, because SetFire() uses at(), which throws for a missing
  // key. try_emplace builds each property in place, so none has to be copied or moved.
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
  // Writes the same property that ZoomSlider() exposes, so subscribers see a change made by code
  // just as they see one made by a test's own hand.
  void SetZoomSlider(float value) override { Slider.SetValue(value); }
};

struct FakeGameplayController : IUiGameplayController {
  // Keeps only a pointer, so the view has to outlive this controller.
  explicit FakeGameplayController(IUiGameplayView& view) : View(&view) {}
  IUiGameplayView* View;
  eng::ReactiveCommand<> Reset;
  // The slider is back at 0 before Reset fires, so a subscriber that reads it sees the new value.
  void ResetZoomSlider() override {
    View->SetZoomSlider(0.f);
    Reset.Execute();
  }
  const eng::IObservable<eng::Unit>& OnResetZoom() const override { return Reset; }
};

struct FakeScopeController : IUiScopeController {
  eng::ReactiveProperty<float> Handle{0.f};
  const eng::IReadOnlyReactiveProperty<float>& Handle_01() const override { return Handle; }
  // Feeds the property that Handle_01() returns, so a written zoom can be read straight back.
  void SetHandle01(float zoom01) override { Handle.SetValue(zoom01); }
};

}  // namespace game::test
