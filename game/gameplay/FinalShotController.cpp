/*
 * Predicts, with two raycasts at the moment of firing, whether a hero bullet ends the level.
 * Initialize subscribes to the shot event, so Inject must have run first. Each shot goes through
 * OnHeroShot to PredictFinalHit; an empty result leaves the bullet as it was, a hit marks it and
 * announces it together with the predicted contact.
 */
#include "game/gameplay/FinalShotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/core/Layers.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/LevelEvents.h"
#include "game/ui/IUiScopeView.h"
#include "game/units/ITankEnemyCollider.h"

namespace game {
namespace {
// Gives null for a hit without a collider; the callers test for it before searching the parents.
eng::GameObject* Struck(const eng::RaycastHit& hit) { return hit.Collider ? hit.Collider->GetGameObject() : nullptr; }
}  // namespace

uint32_t FinalShotController::CheckMask() {
  // Starts from what an anti-enemy bullet meets and only removes bits: the layers that do not
  // destroy it, then Tank. With Tank out, the rays pass through that layer and can strike a
  // collider behind it.
  const int32_t mask = Layers::BulletMask(EBulletType::AntiEnemy) & ~Layers::BulletDontDestroyMask() & ~Layers::Mask({Layers::Tank});
  return static_cast<uint32_t>(mask);
}

void FinalShotController::Inject(eng::Injector& in) {
  _levelEvents = in.Get<LevelEvents>();
  _heroFacade = in.Get<IHeroFacade>();
  _gcWeapon = in.Get<IGcWeapon>();
  _scopeView = in.Get<IUiScopeView>();
  _levelSettings = in.Get<LevelSettings>();
  _remoteConfig = in.Get<IRemoteConfig>();
}

void FinalShotController::Initialize() {
  _lifetimeDisposables += _levelEvents->OnHeroShot.Subscribe([this](Bullet* const& bullet) { OnHeroShot(bullet); });
}

void FinalShotController::Dispose() { _lifetimeDisposables.Dispose(); }

void FinalShotController::OnHeroShot(Bullet* bullet) {
  if (!bullet || !_remoteConfig->BulletSloMo()) return;
  const std::optional<eng::RaycastHit> hit = PredictFinalHit();
  if (!hit) return;
  // Both flags are set before the event, so its listeners receive a bullet that is already marked.
  bullet->ForceEnemyIsConsumed = true;
  bullet->ForceDontMiss = true;
  _levelEvents->OnFinalBulletReady.Execute(FinalBulletData{bullet, *hit});
}

std::optional<eng::RaycastHit> FinalShotController::PredictFinalHit() const {
  const eng::Camera* camera = eng::Camera::Main();
  const eng::Transform* muzzle = _heroFacade->GetMuzzle();
  if (!camera || !muzzle) return std::nullopt;
  const eng::PhysicsWorld& physics = eng::PhysicsWorld::Get();
  const eng::Ray aim = camera->ScreenPointToRay(_scopeView->ScopeCenterPos());
  eng::RaycastHit first;
  if (!physics.Raycast(aim.Origin, aim.Direction, kCheckDistance, CheckMask(), first)) return std::nullopt;
  const eng::GameObject* aimed = Struck(first);
  // Searching the parents lets a hit box count for the unit that owns it. Aiming at something that
  // cannot be damaged ends the prediction here.
  if (!aimed || !aimed->GetComponentInParent<IDamagable>()) return std::nullopt;
  // The bullet flies from the barrel, so what it meets on the way there is what it hits.
  const eng::Vec3 from = muzzle->GetPosition();
  eng::RaycastHit result;
  // The range is the full check distance, not the distance to the aimed point. With that point 40
  // units away the ray still runs to 500, so it may strike something nearer or farther, and that
  // object alone is judged below.
  if (!physics.Raycast(from, eng::SafeNormalize(first.Point - from), kCheckDistance, CheckMask(), result)) return std::nullopt;
  const eng::GameObject* struck = Struck(result);
  const IFinalShotCheckable* checkable = struck ? struck->GetComponentInParent<IFinalShotCheckable>() : nullptr;
  if (!checkable || !checkable->IsFinalShotOnLevel(_gcWeapon->GetDamage())) return std::nullopt;
  const bool tank = struck->GetComponentInParent<ITankEnemyCollider>() != nullptr;
  if (!tank && !_levelSettings->BulletTracking) return std::nullopt;
  return result;
}

}  // namespace game
