// BanditAi: a soldier's own settings in its scene: how it reacts, how it fights, where it
// patrols and hides, what it wears and how fast it moves.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/units/FsmStates.h"

namespace eng {
class Transform;
}

namespace game {

class BanditAi final : public eng::Component {
 public:
  bool NoOutline = false;
  // Startles first when the hero opens fire, then reacts.
  bool Shudder = false;
  // Ignores the hero's shots until made aggressive (reported as passive).
  bool DontReactOnShot = false;
  EEnemyState StartState = EEnemyState::Idle;
  std::string IdleOverride;     // clip name replacing "Rifle Idle"'s; empty: none
  std::string ShudderOverride;  // clip name replacing "Shudder"'s; empty: none
  bool ForceRightHandIK = false;
  bool SitIdle = false;
  float Delay = 0.f;  // start delay of the case carrier
  bool Sit = false;
  bool Lie = false;
  bool RotationConstraints = false;
  float RotationMaxAngle = 0.f;  // degrees
  eng::Handle<eng::Transform> StartTarget;  // none: the hero
  std::vector<eng::Handle<eng::Transform>> PatrolPoints;
  eng::Vec2 PatrolRestTime{0.f};  // (min, max) seconds
  bool Hide = false;
  std::vector<eng::Handle<eng::Transform>> HidePoints;
  bool Armor = false;
  bool Helmet = false;
  bool OverrideRunSpeed = false;
  float RunSpeed = 0.f;
  bool OverrideWalkSpeed = false;
  float WalkSpeed = 0.f;
  bool HideOnStart = false;

  // The next patrol point, cyclically. A missing entry, or an empty list (a scene fault
  // the content validator reports; logged once), answers the soldier's own transform, so
  // the patrol goes nowhere.
  eng::Transform* PatrolNext();

  void Describe(eng::Fields& f) override;

 private:
  int _patrolPointIndex = 0;
  bool _reportedNoPatrolPoints = false;
};

}  // namespace game
