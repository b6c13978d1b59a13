// IHaptics: the light and medium pulses of the device, with a global on/off switch.
// EngineHaptics is it over the engine's haptics. HapticsController pulses lightly on each
// shot (the cartridge count going down), on coming back to play and on every purchase.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/core/Disposable.h"

namespace game {

class HeroState;
class IUiNavigator;
class IGcUpgrades;

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual bool IsActive() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void Light() = 0;
  virtual void Medium() = 0;
};

class EngineHaptics final : public IHaptics {
 public:
  bool IsActive() const override;
  void SetActive(bool active) override;
  void Light() override;
  void Medium() override;
};

class HapticsController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  IHaptics* _haptics = nullptr;
  HeroState* _heroState = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IGcUpgrades* _upgrades = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
