// IKController: runs the hero's (and the enemies') solvers itself after animation (each
// is switched off as a self-updating component), in a
// fixed order (the full-body solver through the grounder, look-at, aim, then the left arm
// on the weapon), and blends their weights: the aim blend, the two left-arm limb blends
// and the two hand-effector blends each have a slot of their own. Starting a blend kills
// only the running one of its kind; a finished blend clears only its own slot.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class AimIK;
class FullBodyBipedIK;
class GrounderIK;
class LimbIK;
class LookAtIK;
class Transform;
}  // namespace eng

namespace game::proto {

struct EnemiesConfig;
struct HeroConfig;
struct MoverConfig;

class IKController final : public eng::Component, public eng::IInjectable {
 public:
  enum class Blend { Aim = 0, DefaultLimb, AimLimb, LeftHandEffector, RightHandEffector, Count };

  IKController() = default;
  IKController(const IKController& o);

  void Describe(eng::Fields& f) override;
  // Needs MoverConfig, EnemiesConfig, HeroConfig.
  void Inject(eng::Injector& in) override;
  void SetConfigs(const MoverConfig& mover, const EnemiesConfig& enemies, const HeroConfig& hero);
  void OnCreate() override;
  void OnLateUpdate() override;

  void SetAimState(bool on);
  void UpdateAimIKState();
  void SetAimTarget(eng::Transform* t);
  void SetAimIKTransform(eng::Transform* t);
  void SetDefaultLeftHandLimbTarget(eng::Transform* t);
  void SetAimLeftHandLimbTarget(eng::Transform* t);
  void SetLeftHandEffectorTarget(eng::Transform* t);
  void SetRightHandEffectorTarget(eng::Transform* t);
  void SetLeftHandLimbState(bool defaultOn, bool aimOn);
  void SetHandsEffectorsState(bool on);
  void HandleDeath();

  bool IsAim() const { return _isAim; }
  bool IsDead() const { return _isDead; }
  // The grounder and the full-body solver stop once the death fade has ended.
  bool BodySolversOff() const { return _bodySolversOff; }
  bool IsBlending(Blend kind) const;
  // Runs the solvers as one frame would (tests and tools).
  void SolveNow() { OnLateUpdate(); }

  eng::Vec3 LeftHandPositionOffset{0.f};
  eng::Vec3 LeftHandRotationOffset{0.f};
  float RightArmBendWeight = 0.f;
  float LeftArmBendWeight = 0.f;

 private:
  void StartBlend(Blend kind, float from, float to, float duration, std::function<void(float)> apply,
                  std::function<void()> onDone = {});
  void ApplyAim(float v);
  void ApplyDeath(float v);

  eng::Handle<eng::FullBodyBipedIK> _bodyIK;
  eng::Handle<eng::AimIK> _aimIK;
  eng::Handle<eng::LimbIK> _defaultLeftArmLimb;
  eng::Handle<eng::LimbIK> _aimLeftArmLimb;
  eng::Handle<eng::Transform> _leftHand, _rightHand;
  eng::Handle<eng::GrounderIK> _grounderIK;
  eng::Handle<eng::LookAtIK> _lookAtIK;
  const MoverConfig* _moverConfig = nullptr;
  const EnemiesConfig* _enemiesConfig = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  bool _isDead = false;
  bool _isAim = false;
  bool _bodySolversOff = false;
  eng::Vec3 _leftHandPosRelToRight{0.f};
  eng::Quat _leftHandRotRelToRight{1, 0, 0, 0};
  struct Slot {
    eng::Tween Tween;
    float Value = 0.f;
  };
  Slot _slots[static_cast<int>(Blend::Count)];
};

}  // namespace game::proto
