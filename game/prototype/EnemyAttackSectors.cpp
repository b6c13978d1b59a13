/*
 * Shows the player which enemies are aiming, with one screen indicator bound to each enemy for as
 * long as the level lasts. At start the controller draws a view from the pool for every enemy;
 * from then on a change in the set of aiming enemies fades views in or out, and each frame the
 * visible ones are moved toward their enemy's place on screen. Views are held by plain pointers
 * beside a parallel list of handles, which tells whether a view still exists before it is touched.
 * The pool must be initialized before the controller starts, as it has nothing to hand out until
 * then.
 */
#include "game/prototype/EnemyAttackSectors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/prototype/AimingEnemiesProvider.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/CharacterTypes.h"
#include "game/prototype/Enemy.h"

namespace game::proto {

void EnemyAttackSectorView::Describe(eng::Fields& f) {
  f.Field("cg", _cg);
  f.Field("fadeDuration", _fadeDuration);
  f.Field("picTransform", _picTransform);
  f.Field("radius", _radius);
}

void EnemyAttackSectorView::OnCreate() {
  if (eng::CanvasGroup* cg = _cg.Get()) cg->Alpha = 0.f;
}

bool EnemyAttackSectorView::IsActive() const { return GetGameObject()->IsActiveSelf(); }
std::string EnemyAttackSectorView::Name() const { return GetGameObject()->GetName(); }
float EnemyAttackSectorView::Alpha() const { return _cg.Get() ? _cg.Get()->Alpha : 0.f; }

void EnemyAttackSectorView::UpdateDirection(const eng::Vec2& direction) {
  // A direction of almost no length cannot be normalized, so the picture keeps its last place.
  if (!IsActive() || glm::length(direction) < 1e-6f) return;
  const eng::Vec2 d = glm::normalize(direction);
  // Signed angle from up to d, counter-clockwise positive.
  _angle = std::atan2(-d.x, d.y) * eng::kRad2Deg;
  if (eng::RectTransform* pic = _picTransform.Get()) pic->AnchoredPosition = d * _radius;
}

// Does not stop a fade already in progress: callers kill the old tween first. A missing canvas
// group or a duration of 0 or less finishes within the call, including the deactivation.
void EnemyAttackSectorView::Fade(float to, float duration, bool deactivate) {
  eng::CanvasGroup* cg = _cg.Get();
  eng::Handle<eng::CanvasGroup> handle(cg);
  eng::Handle<eng::GameObject> self(GetGameObject());
  auto finish = [this, deactivate, self] {
    _tween = eng::Tween();
    if (deactivate)
      if (eng::GameObject* o = self.Get()) o->SetActive(false);
  };
  if (!cg || duration <= 0.f) {
    if (cg) cg->Alpha = to;
    finish();
    return;
  }
  _tween = eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->Alpha : 0.f; },
                                 [handle](const float& a) {
                                   if (eng::CanvasGroup* g = handle.Get()) g->Alpha = a;
                                 },
                                 to, duration)
               .SetLink(GetGameObject())
               .OnComplete(finish);
}

void EnemyAttackSectorView::Show(bool force) {
  // Without this, a fade-out still in progress would deactivate the view after it was shown again.
  _tween.Kill();
  if (eng::CanvasGroup* cg = _cg.Get()) cg->Alpha = 0.f;
  GetGameObject()->SetActive(true);
  Fade(1.f, force ? 0.f : _fadeDuration, false);
}

void EnemyAttackSectorView::Hide(bool force) {
  _tween.Kill();
  // Fades from the present alpha and deactivates only at the end, so a view that is fading out
  // still counts as active and keeps turning.
  Fade(0.f, force ? 0.f : _fadeDuration, true);
}

void EnemyAttackSectorsPool::Initialize() {
  for (IEnemyAttackSectorView* v : _views) {
    v->Hide(true);
    v->SetTarget(nullptr);
  }
  _poolCount = static_cast<int>(_views.size());
  // Every view becomes free again, whatever was spawned before.
  _freeViews = _views;
  _spawnedViews.clear();
}

IEnemyAttackSectorView* EnemyAttackSectorsPool::Spawn() {
  if (_freeViews.empty()) throw std::logic_error("Pool is empty. All are spawned already.");
  IEnemyAttackSectorView* view = _freeViews.front();
  // Taken from the front and returned to the back: with A, B, C free, spawning A and giving it
  // back leaves B, C, A.
  _freeViews.erase(_freeViews.begin());
  _spawnedViews.push_back(view);
  return view;
}

void EnemyAttackSectorsPool::Despawn(IEnemyAttackSectorView* view) {
  const auto it = std::find(_spawnedViews.begin(), _spawnedViews.end(), view);
  // Also stops a view from being returned twice, which would list it as free twice and hand it to
  // two users.
  if (it == _spawnedViews.end()) throw std::logic_error("Pool is not contains item");
  _spawnedViews.erase(it);
  _freeViews.push_back(view);
}

void EnemyAttackSectorsController::Inject(eng::Injector& in) {
  _pool = in.Get<IEnemyAttackSectorsPool>();
  _allTargets = in.GetAll<IAimTarget>();
  _cameraController = in.Get<ICameraController>();
  _aimingEnemiesProvider = in.Get<IAimingEnemiesProvider>();
}

void EnemyAttackSectorsController::OnStart() {
  if (!_pool) return;
  for (IAimTarget* target : _allTargets) {
    // Other kinds of aim target get no indicator and use up no view.
    if (!dynamic_cast<Enemy*>(target)) continue;
    try {
      IEnemyAttackSectorView* view = _pool->Spawn();
      view->SetTarget(target);
      _sectors.push_back(view);
      // Pushed together with the sector so both lists share an index. The interface pointer alone
      // cannot tell that its view was destroyed.
      _alive.emplace_back(dynamic_cast<eng::Component*>(view));
    } catch (const std::logic_error& e) {
      eng::Log::Errorf("Prototype", "{}: no attack sector for {} ({})", GetGameObject()->GetName(), target->Name(), e.what());
    }
  }
  if (_aimingEnemiesProvider) _lifetimeDisposables.Add(_aimingEnemiesProvider->Changed().Subscribe([this](const eng::Unit&) { Refresh(); }));
}

void EnemyAttackSectorsController::Refresh() {
  const std::vector<Enemy*>& aiming = _aimingEnemiesProvider->Targets();
  eng::Log::Infof("Prototype", "OnAimingTargetsChanged : {}", aiming.size());
  for (size_t i = 0; i < _sectors.size(); ++i) {
    IEnemyAttackSectorView* sector = _sectors[i];
    if (!_alive[i].Get()) continue;
    // Enemy has several bases, so it is compared through the same IAimTarget base that the sector
    // stores.
    const bool shown = std::any_of(aiming.begin(), aiming.end(), [&](Enemy* e) { return static_cast<IAimTarget*>(e) == sector->Target(); });
    if (shown) sector->Show(false);
    else sector->Hide(false);
  }
}

void EnemyAttackSectorsController::OnUpdate() {
  if (!_cameraController) return;
  const eng::Camera* cam = eng::Camera::Main();
  const eng::Vec2 centre = _cameraController->ScreenSize() * 0.5f;
  for (size_t i = 0; i < _sectors.size(); ++i) {
    IEnemyAttackSectorView* sector = _sectors[i];
    if (!_alive[i].Get() || !sector->IsActive() || !sector->Target() || !sector->Target()->AimPoint()) continue;
    const eng::Vec3 world = sector->Target()->AimPoint()->GetPosition();
    // Measured from the screen centre: on a 1920 by 1080 screen a point at (1160, 540) gives (200,
    // 0), which is passed on as (1, 0).
    eng::Vec2 dir = _cameraController->WorldToScreen(world) - centre;
    // A point behind the camera projects through it, mirrored: turn it back.
    if (cam && glm::dot(cam->GetTransform()->Forward(), world - cam->GetTransform()->GetPosition()) < 0.f) dir = -dir;
    if (glm::length(dir) > 1e-6f) sector->UpdateDirection(glm::normalize(dir));
  }
}

void EnemyAttackSectorsController::OnDestroy() {
  // The views outlive the level (unless the whole program is closing).
  for (size_t i = 0; i < _sectors.size(); ++i) {
    if (!_alive[i].Get()) continue;
    _sectors[i]->Hide(true);
    // The target is a plain pointer to an enemy of the ending level, so a surviving view must not
    // keep it.
    _sectors[i]->SetTarget(nullptr);
  }
  _sectors.clear();
  _alive.clear();
}

}  // namespace game::proto
