// Stand-ins for the services the screens' controllers read, set by hand in tests.
#pragma once

#include <string>
#include <vector>

#include "game/config/IRemoteConfig.h"
#include "game/economy/IGcLevel.h"
#include "game/economy/IGcUnlocks.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/IUiGameplayView.h"

namespace game::test {

// SetIsZoom and ToggleZoom write the same property that IsZoom hands out, so subscribers react
// inside the call. Neither raises ZoomOutEnd; a test that needs the end of the zoom-out executes
// that command itself.
struct FakeZoom : IZoomController {
  eng::ReactiveProperty<bool> Zoomed{false};
  eng::ReactiveCommand<> ZoomOutEnd;
  eng::ReactiveProperty<float> Addon{0.f}, FovValue{60.f}, Fov01{0.f};
  const eng::IReadOnlyReactiveProperty<bool>& IsZoom() const override { return Zoomed; }
  float Zoom_t() const override { return 0.f; }
  // Handed out as a writable reference, so code under test can change Addon. The value stays apart
  // from FovValue: Fov still reports 60 after an addon of 5.
  eng::ReactiveProperty<float>& FovAddon() override { return Addon; }
  const eng::IReadOnlyReactiveProperty<float>& Fov() const override { return FovValue; }
  const eng::IReadOnlyReactiveProperty<float>& Fov_01() const override { return Fov01; }
  const eng::IObservable<eng::Unit>& OnZoomOutEnd() const override { return ZoomOutEnd; }
  void SetFovRange(float, float, float) override {}
  void SetIsZoom(bool z) override { Zoomed.SetValue(z); }
  void ToggleZoom() override { Zoomed.SetValue(!Zoomed.Value()); }
  void SetZoomInput(float) override {}
};

// HasUnlock answers from the Optics flag alone. GiveNextUnlock does nothing, so a test changes
// what is owned by setting that flag.
struct FakeUnlocks : IGcUnlocks {
  bool Optics = false;
  UnlockData Next{EUnlock::Optics, 3, "Optics", "NEW OPTICS", "unlock_optics"};
  const UnlockData& GetNextUnlockData() const override { return Next; }
  float GetNextUnlockProgress() const override { return 0.f; }
  bool IsNextUnlockReached() const override { return false; }
  bool HasUnlock(EUnlock u) const override { return u == EUnlock::Optics && Optics; }
  void GiveNextUnlock() override {}
  int GetNextUnlockIndex() const override { return 0; }
  // Previous and next share one record, so changing Next changes both answers.
  const UnlockData& GetPrevUnlockData() const override { return Next; }
  EUnlock GetNextUnlock() const override { return Next.Unlock; }
};

// Ready starts true, so code that waits for the configs goes ahead at once; a test of the waiting
// itself must set it to false first.
struct FakeRemote : IRemoteConfig {
  bool SlowMo = false;
  eng::ReactiveProperty<bool> Ready{true};
  const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const override { return Ready; }
  float InterstitialInterval() const override { return 60.f; }
  int BreathIndex() const override { return 0; }
  int LoadScreenIndex() const override { return 0; }
  float Sensitivity() const override { return 1.f; }
  bool EnemiesOutline() const override { return false; }
  bool ExtendedAimZone() const override { return false; }
  bool BulletSloMo() const override { return false; }
  bool BreathSlowMo() const override { return SlowMo; }
  bool TutorialNoText() const override { return false; }
  void DevSetSensitivity(float) override {}
};

// RestartLevel counts the request and does not raise Restart. A test that wants the subscribers of
// OnRestart to run has to execute the command by hand.
struct FakeGcLevel : IGcLevel {
  int Restarts = 0;
  int SceneIndex = 0;
  eng::ReactiveCommand<eng::Unit> Restart;
  eng::ReactiveCommand<eng::Unit>& OnRestart() override { return Restart; }
  int LevelSceneIndex() const override { return SceneIndex; }
  void GoToLevel(int) override {}
  void GoToLevelDelta(int) override {}
  void RestartLevel() override { ++Restarts; }
};

// The HUD's widgets as flags and texts.
struct FakeHudView : IUiGameplayView {
  eng::ReactiveCommand<> Toggle, Thermal, PauseClick;
  eng::ReactiveProperty<float> Slider{0.f};
  bool SliderShown = false, FireShown = false, ZoomOutShown = false, ThermalShown = false, PauseShown = false;
  std::string ZoomText;
  // Minus one lies outside the range of an alpha, so it tells "not set since the last Clear" apart
  // from a real zero.
  float Blood = -1.f;
  // Lets one view serve several checks in a row. The slider is reset through its property, so a
  // subscriber still attached hears the change to zero.
  void Clear() {
    SliderShown = FireShown = ZoomOutShown = ThermalShown = PauseShown = false;
    ZoomText.clear();
    Blood = -1.f;
    Slider.SetValue(0.f);
  }
  const eng::IObservable<eng::Unit>& OnZoomToggle() const override { return Toggle; }
  const eng::IObservable<eng::Unit>& OnThermal() const override { return Thermal; }
  const eng::IObservable<eng::Unit>& OnPause() const override { return PauseClick; }
  const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const override { return Slider; }
  // Writes the property that ZoomSlider exposes, so a value set by a controller comes back to its
  // own subscription just as a moved slider would.
  void SetZoomSlider(float v) override { Slider.SetValue(v); }
  void ShowHideZoomSlider(bool s) override { SliderShown = s; }
  void ShowHideThermalButton(bool s) override { ThermalShown = s; }
  void ShowHideFireButton(bool s) override { FireShown = s; }
  void ShowHideZoomOutButton(bool s) override { ZoomOutShown = s; }
  void ShowHidePause(bool s) override { PauseShown = s; }
  void SetZoomText(const std::string& t) override { ZoomText = t; }
  void SetBloodAlpha(float a) override { Blood = a; }
  bool ThermalSprite = false;  // the "on" picture
  void SetThermalButtonSprite(bool isThermal) override { ThermalSprite = isThermal; }
};

}  // namespace game::test
