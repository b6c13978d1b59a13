// DoubleKillController: notices two counted deaths in quick succession and tells the
// agent that died second (its OnDoubleKill drives the HUD's banner). A streak of quick
// deaths is told once, at its second death.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace game {

class LevelEvents;
struct GameplayConfig;

class DoubleKillController final : public eng::IInitializable, public eng::IDisposable {
 public:
  DoubleKillController() = default;
  DoubleKillController(LevelEvents& events, const GameplayConfig& config) : _levelEvents(&events), _gameplayConfig(&config) {}
  void Inject(eng::Injector& in);

  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  LevelEvents* _levelEvents = nullptr;
  const GameplayConfig* _gameplayConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  int _deaths = 0;
  double _lastDeath = 0.0;  // game clock
  int _olderQuick = 0;      // ordinals of the last two quick deaths
  int _newerQuick = 0;
};

}  // namespace game
