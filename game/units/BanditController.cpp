/*
 * Gathers the changes to a soldier's health in one place and announces them through AgentState, so
 * that hit zones need not touch the health themselves. The damaging calls are ignored once the
 * soldier is dead, change the health first and raise their event after it. The health's IsDead
 * property in turn drives the outline and the death steps, which OnCreate subscribes to after
 * Inject has filled the pointers.
 */
#include "game/units/BanditController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/rx/Operators.h"
#include "game/config/FeatureFlags.h"
#include "game/config/IRemoteConfig.h"
#include "game/core/Layers.h"
#include "game/gameplay/IWeapon.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/UiNavigator.h"
#include "game/units/AgentColliders.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/UnitHealth.h"

namespace game {

void BanditController::Inject(eng::Injector& in) {
  _agentState = in.Get<AgentState>();
  _unitHealth = in.Get<UnitHealth>();
  _colliders = in.TryGet<AgentColliders>();
  _dropables = in.GetAll<IDropable>();
  _zoomController = in.TryGet<IZoomController>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _settings = in.TryGet<BanditAi>();
  _remoteConfig = in.TryGet<IRemoteConfig>();
  _featureFlags = in.TryGet<FeatureFlags>();
}

void BanditController::Describe(eng::Fields& f) {
  f.Field("_outline", _outline);
  f.Field("_helmetSkin", _helmetSkin);
}

void BanditController::SetParts(eng::GameObject* outline, std::vector<eng::GameObject*> helmetSkin) {
  _outline = outline;
  _helmetSkin.clear();
  for (eng::GameObject* go : helmetSkin) _helmetSkin.emplace_back(go);
}

void BanditController::OnCreate() {
  if (!_unitHealth) return;  // outside a soldier's scope (a scene looked at without its scopes)
  // The values passed to these callbacks are ignored, because OutlineWanted reads every source
  // again; a change in one cannot overrule a ban from another.
  if (_zoomController) _lifetimeDisposables += _zoomController->IsZoom().Subscribe([this](const bool&) { UpdateOutline(); });
  if (_uiNavigator) _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState&) { UpdateOutline(); });
  _lifetimeDisposables += _unitHealth->IsDead.Subscribe([this](const bool& dead) {
    UpdateOutline();
    if (dead) OnDeath();
  });
}

// A source that was not injected forbids nothing. Death is asked last and needs _unitHealth, so
// this must not be called outside a soldier's scope.
bool BanditController::OutlineWanted() const {
  if (_featureFlags && _featureFlags->NoOutline) return false;
  if (_remoteConfig && !_remoteConfig->EnemiesOutline()) return false;
  if (_settings && _settings->NoOutline) return false;
  if (_zoomController && _zoomController->IsZoom().Value()) return false;
  if (_uiNavigator && _uiNavigator->State().Value() == EUiState::BulletTracking) return false;
  return !IsDead();
}

void BanditController::UpdateOutline() {
  if (eng::GameObject* outline = _outline.Get()) outline->SetActive(OutlineWanted());
}

void BanditController::OnDeath() {
  for (IDropable* dropable : _dropables) dropable->Drop();
  // The drops above happen even for a soldier without a collider list.
  if (!_colliders) return;
  for (eng::Collider* collider : _colliders->All()) {
    eng::GameObject* go = collider->GetGameObject();
    // Colliders on other layers keep them; only those still on Enemies are moved.
    if (go->GetLayer() == Layers::Enemies) go->SetLayer(Layers::EnemiesDead);
  }
}

bool BanditController::IsDead() const { return _unitHealth->IsDead.Value(); }

void BanditController::TakeDamage(int damage) {
  if (IsDead()) return;
  _unitHealth->TakeDamage(damage);
  // Raised for the killing blow too, since the health has already changed by the time listeners
  // run.
  _agentState->OnHit.Execute();
}

void BanditController::TakeHeadshot() {
  if (IsDead()) return;
  _unitHealth->Die();
  _agentState->OnHeadshot.Execute();
}

// Takes health instead of killing outright, yet still raises OnHeadshot when the soldier survives.
// BanditHead uses it for the boss.
void BanditController::TakeHeadshot(int damage) {
  if (IsDead()) return;
  _unitHealth->TakeDamage(damage);
  _agentState->OnHeadshot.Execute();
}

// Death without a hit: neither OnHit nor OnHeadshot is raised.
void BanditController::Kill() {
  if (IsDead()) return;
  _unitHealth->Die();
}

void BanditController::HelmetTakeOff() {
  // Does nothing on a dead soldier, which is why BanditHelmet calls this before it applies its
  // damage.
  if (IsDead()) return;
  for (const auto& skin : _helmetSkin)
    if (eng::GameObject* go = skin.Get()) go->SetActive(false);
}

void BanditController::SetAggressive() {
  // Cleared before the command runs, so listeners that ask BanditFacade::IsPassive already get
  // false.
  if (_settings) _settings->DontReactOnShot = false;
  _forceSetAggressive.Execute();
}

}  // namespace game
