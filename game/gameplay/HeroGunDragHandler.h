// HeroGunDragHandler: turns aim drags into the gun's rotation target. A drag of one 16:9
// reference width turns the aim by Sensitivity x the main camera's vertical field of view,
// so aiming slows as the scope zooms in. The pitch stays between the rig's elevation limits
// and the yaw within AngleConstraints_X of the yaw the gun had when the level started.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"

namespace game {

struct HeroGunState;
class IHeroGunInput;
class IRemoteConfig;
class HeroGunInstaller;

class HeroGunDragHandler : public eng::Component, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void OnStart() override;

  // One drag step (see DragHandler::ToDragStep).
  void Rotate(eng::Vec2 dragDelta);
  // Rotate with the aim speed given (degrees per reference width) and the pitch and yaw
  // limits, from the yaw the level started with.
  static eng::Vec3 RotateTarget(const eng::Vec3& target, eng::Vec2 dragDelta, float degreesPerWidth, float startYaw,
                                float yawLimit, eng::Vec2 elevationLimits);

 private:
  HeroGunState* _state = nullptr;
  IHeroGunInput* _input = nullptr;
  IRemoteConfig* _remoteConfig = nullptr;
  const HeroGunInstaller* _settings = nullptr;
  eng::Vec3 _levelBgnPivotEuler{0.f};
};

}  // namespace game
