// BanditAnimator: a soldier's animation list (death, car, startle, walk, the fire sets,
// second idle, idle by kind), its hands on the weapon by IK, and the walk blend driven by
// the navigation speed. The clips' end events of the startle and of getting into a car
// are passed on to the brains.
#pragma once

#include <optional>
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Tween.h"
#include "game/units/AgentAnimator.h"
#include "game/units/EEnemyType.h"
#include "game/units/IBanditAnimator.h"

namespace game {

class AgentState;
class BanditAi;
class EnemyBrainBase;
class IEnemyWeapons;
class UnitHealth;
struct AgentConfig;

class BanditAnimator : public AgentAnimator, public IBanditAnimator, public eng::IAnimationEventReceiver {
 public:
  static constexpr std::string_view AN_Die = "Die";
  static constexpr std::string_view AN_Die1 = "Die 1";
  static constexpr std::string_view AN_Die2 = "Die 2";
  static constexpr std::string_view AN_CrouchDeath = "Crouch Death";
  static constexpr std::string_view AN_Shudder = "Shudder";
  static constexpr std::string_view AN_Walk = "Walk";
  static constexpr std::string_view AN_RifleWalk = "Rifle Walk";
  static constexpr std::string_view AN_FiringRifle = "Firing Rifle";
  static constexpr std::string_view AN_FiringRifle0 = "Firing Rifle 0";
  static constexpr std::string_view AN_CrouchRifleFire = "Crouch Rifle Fire";
  static constexpr std::string_view AN_CrouchRifleFire0 = "Crouch Rifle Fire 0";
  static constexpr std::string_view AN_ProneRifleFire = "Prone Rifle Fire";
  static constexpr std::string_view AN_ProneRifleFire0 = "Prone Rifle Fire 0";
  static constexpr std::string_view AN_CaseIdle = "Case Idle";
  static constexpr std::string_view AN_RifleIdle = "Rifle Idle";
  static constexpr std::string_view AN_OperatorIdle = "Operator Idle";
  static constexpr std::string_view AN_OperatorIdle2 = "Operator Idle 2";
  static constexpr std::string_view AN_DriveIdle = "Driving";
  static constexpr std::string_view AN_GetInCar = "Get In Car";
  static constexpr std::string_view PN_WalkAnimSpeed = "WalkAnimSpeed";
  static constexpr std::string_view PN_RunWeight = "RunWeight";

  void Inject(eng::Injector& in) override;
  // Builds the list once the soldier's parts are all created (its rifle chosen).
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  bool OnAnimationEvent(const eng::AnimationEvent& event) override;

  const eng::IObservable<AnimationChange>& AnimationChanged() const override { return OnAnimationChange; }
  const eng::IObservable<eng::Unit>& OnShudderAnimEnd() const override { return _onShudderAnimEnd; }
  const eng::IObservable<eng::Unit>& OnGetInCarAnimEnd() const override { return _onGetInCarAnimEnd; }
  eng::ReactiveCommand<eng::Unit>& PlayFire() override { return _playFire; }
  void TweenAdditionalLayerWeight(float targetWeight) override;

  // Which hands the animation wants on the weapon: (left, right).
  std::pair<bool, bool> HandsFor(std::string_view anim) const;

 private:
  void BuildPriorities();
  void OnAnimationStarted(const AnimationChange& change);

  EnemyBrainBase* _brain = nullptr;
  AgentState* _agentState = nullptr;
  UnitHealth* _unitHealth = nullptr;
  IEnemyWeapons* _enemyWeapons = nullptr;
  BanditAi* _banditAi = nullptr;
  EEnemyType _enemyType = EEnemyType::Simple;
  const AgentConfig* _agentConfig = nullptr;
  eng::Tween _addLayerWeightTween;
  float _startLeftHandWeight = 1.f;
  eng::ReactiveCommand<eng::Unit> _onShudderAnimEnd;
  eng::ReactiveCommand<eng::Unit> _onGetInCarAnimEnd;
  eng::ReactiveCommand<eng::Unit> _playFire;
  // The brain's state as the list's wishes.
  eng::ReactiveProperty<bool> _inGetInCar{false};
  eng::ReactiveProperty<bool> _inShudder{false};
  eng::ReactiveProperty<bool> _inIdle2{false};
  std::optional<bool> _leftOn;
  std::optional<bool> _rightOn;
  bool _built = false;
};

}  // namespace game
