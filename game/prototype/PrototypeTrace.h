// PrototypeTrace: the prototype's trace lines, from the streams of its project-scope
// services (bound only when the run traces): level_loaded, hero_shot, enemy_died and
// profile_saved. scene_loaded comes from the engine's scene hooks, as in the sniper game.
#pragma once

#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"

namespace game {
class TraceWriter;
}

namespace game::proto {

class GameEvents;
class GameProfile;
class GameProfileManager;
class IScenesManager;

class PrototypeTrace final : public eng::IInitializable, public eng::IDisposable {
 public:
  PrototypeTrace(std::shared_ptr<TraceWriter> writer, IScenesManager& scenes, GameEvents& events, GameProfile& profile,
                 GameProfileManager* profiles)
      : _writer(std::move(writer)), _scenes(scenes), _events(events), _profile(profile), _profiles(profiles) {}
  void Initialize() override;
  void Dispose() override { _disposables.Dispose(); }

 private:
  std::shared_ptr<TraceWriter> _writer;
  IScenesManager& _scenes;
  GameEvents& _events;
  GameProfile& _profile;
  GameProfileManager* _profiles;
  eng::CompositeDisposable _disposables;
};

// Binds the observer in the project scope.
class PrototypeTraceInstaller final : public eng::IInstaller {
 public:
  explicit PrototypeTraceInstaller(std::shared_ptr<TraceWriter> writer) : _writer(std::move(writer)) {}
  void InstallBindings(eng::Container& scope) override;

 private:
  std::shared_ptr<TraceWriter> _writer;
};

}  // namespace game::proto
