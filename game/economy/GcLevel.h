// GcLevel: the one owner of level-number changes. Each change unloads the level being
// left, sets and saves the new number, then loads its scene. The number is never folded;
// only lookups fold it onto the level list.
#pragma once

#include "engine/di/Roles.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/economy/IGcLevel.h"

namespace eng {
class Injector;
}

namespace game {

class IGameProfileManager;
class IScenesManager;
struct GameProfile;
struct LevelsConfig;

class GcLevel : public virtual IGcLevel, public eng::IInitializable {
 public:
  // Needs IGameProfileManager, IScenesManager, LevelsConfig.
  void Inject(eng::Injector& in);
  // Loads the level the profile stands at (no save).
  void Initialize() override;

  eng::ReactiveCommand<eng::Unit>& OnRestart() override { return _onRestart; }
  int LevelSceneIndex() const override;
  void GoToLevel(int levelNumber) override;
  void GoToLevelDelta(int delta) override;
  void RestartLevel() override;

  GameProfile& Profile() const;
  const eng::IReadOnlyReactiveProperty<int>& LevelNumber() const;
  // LevelNumber + delta; numbers at or below 0 wrap onto 1 .. count, larger ones stay.
  int FoldDelta(int delta) const;

 protected:
  // The unveiled change: unload, set, save, load.
  void ChangeLevel(int levelNumber);

  IGameProfileManager* _gameProfileManager = nullptr;
  IScenesManager* _scenesManager = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  eng::ReactiveCommand<eng::Unit> _onRestart;
};

}  // namespace game
