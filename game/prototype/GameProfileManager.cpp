/*
 * Settles the one profile during construction, loaded or new, so Profile can return a reference at
 * any time; Save writes it and then tells listeners.
 */
#include "game/prototype/GameProfileManager.h"

#include "game/prototype/GameProfileBuilder.h"
#include "game/prototype/GameSaver.h"

namespace game::proto {

GameProfileManager::GameProfileManager(IGameSaver& saver, IGameProfileBuilder& builder) : _gameSaver(saver), _gameProfileBuilder(builder) {
  LoadOrCreateNew();
}

void GameProfileManager::LoadOrCreateNew() {
  std::unique_ptr<GameProfile> loaded;
  if (_gameSaver.Load(loaded) && loaded) _gameProfileBuilder.SetProfile(std::move(loaded));
  else _gameProfileBuilder.NewProfile();
  _profile = _gameProfileBuilder.AddMissing().GetProfile();
  if (!_profile) _profile = std::make_unique<GameProfile>();
  // Level numbers start at 1; a lower stored value is raised.
  if (_profile->LevelNumber.Value() < 1) _profile->LevelNumber.SetValue(1);
}

bool GameProfileManager::Save() {
  if (!_gameSaver.Save(*_profile)) return false;
  // Runs only after a successful write.
  _saved.Execute(_profile->LevelNumber.Value());
  return true;
}

}  // namespace game::proto
