/*
 * Gathers the active weapons under the soldier, keeps one at random as current and switches the
 * others off.
 */
#include "game/units/EnemyWeapons.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/gameplay/IWeapon.h"

namespace game {

void EnemyWeapons::Choose() {
  std::vector<IWeapon*> weapons;
  GetGameObject()->GetComponentsInChildren<IWeapon>(weapons, false);
  // Cleared first, so a choice that finds no rifle does not keep the earlier one.
  _current = nullptr;
  if (weapons.empty()) return;
  _current = weapons[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(weapons.size())))];
  for (IWeapon* weapon : weapons)
    if (weapon != _current) weapon->SetActive(false);
}

}  // namespace game
