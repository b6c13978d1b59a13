// GameProfileManager: holds the player's profile for the whole process. Created once, the
// container then calls OnInstantiated, which loads the stored profile or builds a new one.
// Nothing here saves by itself: the save moments are the callers' (level change, part
// upgrade, equip from the new-gun window).
#pragma once

#include <memory>

#include "game/profile/IGameProfileBuilder.h"
#include "game/profile/IGameProfileManager.h"
#include "game/profile/IGameSaver.h"

namespace game {

class GameProfileManager final : public IGameProfileManager {
 public:
  GameProfileManager(IGameSaver& gameSaver, IGameProfileBuilder& builder);
  ~GameProfileManager() override;

  void OnInstantiated();

  GameProfile& Profile() override { return *_gameProfile; }
  const GameProfile& Profile() const override { return *_gameProfile; }
  bool Save() override;
  bool EquipWeaponAndSave(EWeapon weapon) override;

 private:
  std::unique_ptr<GameProfile> LoadOrCreateNew();

  IGameSaver& _gameSaver;
  IGameProfileBuilder& _gameProfileBuilder;
  std::unique_ptr<GameProfile> _gameProfile;
};

// A stored profile's repairs beyond adding keys: a level number below 1 becomes 1 (later
// code folds it with a modulo), an unknown rifle in hand becomes CxAuto, and numbers that
// later code adds to are brought into ranges far from the int limit.
constexpr int kMaxStoredLevel = 1'000'000;
constexpr int kMaxStoredMoney = 1'000'000'000;
constexpr int kMaxStoredUpgradeLevel = 1'000;
void RepairStoredValues(GameProfile& profile);

}  // namespace game
