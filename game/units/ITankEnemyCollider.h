// ITankEnemyCollider: the hit box around a tank's driver. A shot into it is followed by the
// bullet camera on any level and whatever the count of remaining targets; its own
// IFinalShotCheckable answer (the driver alive) decides the rest.
#pragma once

namespace game {

class ITankEnemyCollider {
 public:
  virtual ~ITankEnemyCollider() = default;
};

}  // namespace game
