// BanditController: a soldier's health changes and what its death sets off. The outline
// shows only while nothing forbids it (feature flag, remote setting, the soldier's own
// setting, the scope raised, the bullet camera, death). At death the soldier's droppables
// fall, then its colliders on Enemies move to EnemiesDead, which the hero's bullets pass.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/units/IBanditController.h"

namespace eng {
class GameObject;
}

namespace game {

class AgentColliders;
class AgentState;
class BanditAi;
class IDropable;
class IRemoteConfig;
class IUiNavigator;
class IZoomController;
class UnitHealth;
struct FeatureFlags;

class BanditController : public eng::Component, public eng::IInjectable, public IBanditController {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  const eng::IObservable<eng::Unit>& ForceSetAggressive() const override { return _forceSetAggressive; }
  void TakeDamage(int damage) override;
  void TakeHeadshot() override;
  void TakeHeadshot(int damage) override;
  void Kill() override;
  void HelmetTakeOff() override;
  void SetAggressive() override;
  bool IsDead() const override;

  // For soldiers wired by hand.
  void SetParts(eng::GameObject* outline, std::vector<eng::GameObject*> helmetSkin);

  // What the outline rule answers now.
  bool OutlineWanted() const;

 private:
  void UpdateOutline();
  void OnDeath();

  eng::Handle<eng::GameObject> _outline;
  std::vector<eng::Handle<eng::GameObject>> _helmetSkin;
  AgentState* _agentState = nullptr;
  UnitHealth* _unitHealth = nullptr;
  AgentColliders* _colliders = nullptr;
  std::vector<IDropable*> _dropables;
  IZoomController* _zoomController = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  BanditAi* _settings = nullptr;
  IRemoteConfig* _remoteConfig = nullptr;
  const FeatureFlags* _featureFlags = nullptr;
  eng::ReactiveCommand<eng::Unit> _forceSetAggressive;
};

}  // namespace game
