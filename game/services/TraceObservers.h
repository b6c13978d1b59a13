// The trace's observers: each watches the streams of one scope's services and writes
// their events through the TraceWriter, so the game itself never writes a trace line.
// They are bound only when the run traces, and go with their scopes.
//   project: level_loaded, purchase, profile_saved
//   main:    ui_state, reward_paid
//   level:   hero_shot, enemy_died, final_shot, level_outcome
// scene_loaded comes from the engine's scene hooks (TraceSceneLoads).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Engine.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "game/config/ConfigEnums.h"

namespace game {

class TraceWriter;
class IAgentFacade;

// Writes scene_loaded for every scene that goes live while the engine runs.
void TraceSceneLoads(eng::Engine& engine, std::shared_ptr<TraceWriter> writer);

// Project scope: binds the writer and the project observer.
class TraceInstaller final : public eng::IInstaller {
 public:
  explicit TraceInstaller(std::shared_ptr<TraceWriter> writer) : _writer(std::move(writer)) {}
  void InstallBindings(eng::Container& scope) override;

 private:
  std::shared_ptr<TraceWriter> _writer;
};

// Rows for the main and level scopes; nothing when the run writes no trace.
void BindMainTraceObserver(eng::Container& scope);
void BindLevelTraceObserver(eng::Container& scope);

class TraceProjectObserver final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  TraceWriter* _writer = nullptr;
  class IGameProfileManager* _profiles = nullptr;
  class IScenesManager* _scenes = nullptr;
  class IGcUpgrades* _upgrades = nullptr;
  class GameSaver* _saver = nullptr;
  int _moneyBefore = 0, _money = 0;
  eng::CompositeDisposable _lifetimeDisposables;
};

class TraceMainObserver final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  TraceWriter* _writer = nullptr;
  class IUiNavigator* _navigator = nullptr;
  class GameController* _gameController = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

class TraceLevelObserver final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override;

 private:
  // A death is written at the end of its frame: the hit that killed may report the
  // headshot after the death itself. The frame's outcome follows its deaths.
  void FlushDeaths();

  TraceWriter* _writer = nullptr;
  class LevelEvents* _events = nullptr;
  class LevelState* _state = nullptr;
  std::vector<IAgentFacade*> _agents;
  std::unordered_map<const void*, bool> _headshots;
  std::vector<std::pair<const void*, IAgentFacade*>> _pendingDeaths;
  ELevelState _pendingOutcome{};
  eng::HookId _flushHook{};
  bool _hooked = false;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
