// GameProfileManager: loads the profile when it is made (or starts a new one) and saves it.
// GameController is the scene-facing view of the same profile.
#pragma once

#include <memory>

#include "engine/rx/ReactiveCommand.h"
#include "game/prototype/GameProfile.h"

namespace game::proto {

class IGameSaver;
class IGameProfileBuilder;

class IGameProfileManager {
 public:
  virtual ~IGameProfileManager() = default;
  virtual GameProfile& Profile() = 0;
  virtual bool Save() = 0;
};

class GameProfileManager final : public IGameProfileManager {
 public:
  // Loads at once: the profile exists from construction on.
  GameProfileManager(IGameSaver& saver, IGameProfileBuilder& builder);
  GameProfile& Profile() override { return *_profile; }
  bool Save() override;
  // The level number of every profile that reached its file.
  eng::ReactiveCommand<int>& Saved() { return _saved; }

 private:
  void LoadOrCreateNew();
  IGameSaver& _gameSaver;
  IGameProfileBuilder& _gameProfileBuilder;
  std::unique_ptr<GameProfile> _profile;
  eng::ReactiveCommand<int> _saved;
};

class IGameController {
 public:
  virtual ~IGameController() = default;
  virtual GameProfile& Profile() = 0;
};

class GameController final : public IGameController {
 public:
  explicit GameController(IGameProfileManager& manager) : _gameProfileManager(manager) {}
  GameProfile& Profile() override { return _gameProfileManager.Profile(); }
  bool Save() { return _gameProfileManager.Save(); }

 private:
  IGameProfileManager& _gameProfileManager;
};

}  // namespace game::proto
