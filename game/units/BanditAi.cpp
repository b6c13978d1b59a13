/*
 * Hands out a soldier's patrol points in turn and pairs its settings with field names. PatrolNext
 * keeps a cursor that moves on with every call on a filled list, so asking for a point also uses
 * it up.
 */
#include "game/units/BanditAi.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/util/Logger.h"

namespace game {

eng::Transform* BanditAi::PatrolNext() {
  if (PatrolPoints.empty()) {
    if (_reportedNoPatrolPoints) return GetTransform();
    _reportedNoPatrolPoints = true;
    const eng::GameObject* go = GetGameObject();
    Logger::LogError(EModule::Default, "BanditAi: no patrol points on " + (go ? go->GetName() : std::string("?")));
    return GetTransform();
  }
  // The cursor is reduced again before use, which keeps it in range if the list has shrunk since
  // the last call. With three points the indices run 0, 1, 2, 0.
  const size_t index = static_cast<size_t>(_patrolPointIndex) % PatrolPoints.size();
  _patrolPointIndex = static_cast<int>((index + 1) % PatrolPoints.size());
  // The cursor has already moved on, so an empty entry costs one call and the next call gets the
  // point after it.
  if (eng::Transform* point = PatrolPoints[index].Get()) return point;
  Logger::Log(EModule::Default, "Patrol point is null!");
  return GetTransform();
}

// The string names a field apart from its member, so a member can be renamed while its string
// stays as it is.
void BanditAi::Describe(eng::Fields& f) {
  f.Field("NoOutline", NoOutline);
  f.Field("Shudder", Shudder);
  f.Field("DontReactOnShot", DontReactOnShot);
  f.Field("StartState", StartState);
  f.Field("IdleOverride", IdleOverride);
  f.Field("ShudderOverride", ShudderOverride);
  f.Field("ForceRightHandIK", ForceRightHandIK);
  f.Field("SitIdle", SitIdle);
  f.Field("Delay", Delay);
  f.Field("Sit", Sit);
  f.Field("Lie", Lie);
  f.Field("RotationConstraints", RotationConstraints);
  f.Field("RotationMaxAngle", RotationMaxAngle);
  f.Field("StartTarget", StartTarget);
  f.Field("PatrolPoints", PatrolPoints);
  f.Field("PatrolRestTime", PatrolRestTime);
  f.Field("Hide", Hide);
  f.Field("HidePoints", HidePoints);
  f.Field("Armor", Armor);
  f.Field("Helmet", Helmet);
  f.Field("OverrideRunSpeed", OverrideRunSpeed);
  f.Field("RunSpeed", RunSpeed);
  f.Field("OverrideWalkSpeed", OverrideWalkSpeed);
  f.Field("WalkSpeed", WalkSpeed);
  f.Field("HideOnStart", HideOnStart);
}

}  // namespace game
