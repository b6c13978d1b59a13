// CustomEventsSender: turns one level's moments into analytics events: its first
// gameplay, its end (or a restart from pause, which counts as a failure), and on thermal
// levels whether thermal vision was used before the win. Level scope.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace game {

class IGameplayAnalytics;
class IGcLevel;
class IUiNavigator;
class IUiGameplayController;
class LevelState;
struct GameProfile;
struct LevelSettings;

class CustomEventsSender final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  struct Deps {
    IGameplayAnalytics* Analytics;
    IGcLevel* GcLevel;
    LevelState* State;
    IUiNavigator* UiNavigator;
    GameProfile* Profile;
    const LevelSettings* Settings;
    IUiGameplayController* UiGameplay = nullptr;  // the HUD's thermal button
  };
  void Wire(const Deps& d) { _d = d; }

  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  // The HUD's thermal button was pressed.
  void OnThermalButton();
  int Level() const;
  void SendThermal(bool activated);

  Deps _d{};
  eng::CompositeDisposable _lifetimeDisposables;
  bool _startSent = false;
  bool _endSent = false;
  bool _thermalSent = false;
};

}  // namespace game
