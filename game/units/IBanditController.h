// IBanditController: what a soldier's hit zones and the level do to its health. Every
// call but SetAggressive does nothing once the soldier is dead.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

namespace game {

class IBanditController {
 public:
  virtual ~IBanditController() = default;
  // The brain reacts as to an alarm.
  virtual const eng::IObservable<eng::Unit>& ForceSetAggressive() const = 0;
  // Health lost, then the agent's OnHit.
  virtual void TakeDamage(int damage) = 0;
  // Death whatever the damage, then OnHeadshot.
  virtual void TakeHeadshot() = 0;
  // Health lost, then OnHeadshot even when the soldier lives (the boss).
  virtual void TakeHeadshot(int damage) = 0;
  // Death with no stream (traps, balconies, a falling helicopter).
  virtual void Kill() = 0;
  // Hides the helmet worn on the head.
  virtual void HelmetTakeOff() = 0;
  // Even on a dead soldier: no longer passive, and the brain is told.
  virtual void SetAggressive() = 0;
  virtual bool IsDead() const = 0;
};

}  // namespace game
