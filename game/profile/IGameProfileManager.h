// IGameProfileManager: the one profile of the process, and its save moments.
#pragma once

#include "game/config/EWeapon.h"

namespace game {

struct GameProfile;

class IGameProfileManager {
 public:
  virtual ~IGameProfileManager() = default;
  // The same object for the whole process; services may keep a reference to it.
  virtual GameProfile& Profile() = 0;
  virtual const GameProfile& Profile() const = 0;
  // Writes the whole profile. A failure is logged and the game goes on (returns false).
  virtual bool Save() = 0;
  virtual bool EquipWeaponAndSave(EWeapon weapon) = 0;
};

}  // namespace game
