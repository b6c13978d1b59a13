// UiAimView and UiAimController: the crosshairs. Each view shows while the rifle is not
// reloading and fades out as the scope zooms in (not on M16 levels); its picture is chosen
// once per level from the rifle and the thermal art, the control variant for views that
// sit on a control. A view with a pulsator pulses on the first two levels.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/ui/Graphic.h"

namespace game {

class HeroState;
class IUiNavigator;
class UiButtonPulsator;
struct GameProfile;
struct LevelSettings;
struct UiConfig;

class IUiAimView {
 public:
  virtual ~IUiAimView() = default;
  virtual void SetActive(bool active) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void TryPlayPulse(int levelNumber) = 0;
  virtual void SetSimpleAim() = 0;
  virtual void SetThermalAim() = 0;
  virtual void SetM16Aim() = 0;
};

class UiAimView : public eng::Component, public IUiAimView, public eng::IInjectable {
 public:
  // Levels below this one pulse the crosshair.
  static constexpr int kPulseBelowLevel = 3;

  eng::Handle<eng::Image> Image;
  eng::Handle<UiButtonPulsator> AimPulsator;  // may be absent
  bool Control = false;

  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;

  void SetActive(bool active) override { GetGameObject()->SetActive(active); }
  void SetAlpha(float alpha) override;
  void TryPlayPulse(int levelNumber) override;
  void SetSimpleAim() override;
  void SetThermalAim() override;
  void SetM16Aim() override;

 private:
  void SetSprite(const std::string& sprite);
  const UiConfig* _uiConfig = nullptr;
};

class UiAimController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  std::vector<IUiAimView*> _views;
  HeroState* _heroState = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  GameProfile* _gameProfile = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
