// EnemyWeapons: of the active rifles under the soldier, one picked at random is carried
// and shown; the others are hidden. With no rifle Current stays empty.
#pragma once

#include "engine/core/Component.h"
#include "game/units/IEnemyWeapons.h"

namespace game {

class EnemyWeapons : public eng::Component, public IEnemyWeapons {
 public:
  void OnCreate() override { Choose(); }
  IWeapon* Current() const override { return _current; }
  // Picks again among the active rifles (OnCreate does it once).
  void Choose();

 private:
  IWeapon* _current = nullptr;
};

}  // namespace game
