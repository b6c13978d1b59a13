/*
 * Maps level start, reload requests and raising the scope to animator states. The animator is
 * asked of the gun skin at each use and not stored, so every call allows for there being none.
 * HeroController uses the clip length, the speed setter and the reload command together to time a
 * reload.
 */
#include "game/gameplay/HeroAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Operators.h"
#include "game/config/LevelsConfig.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/ITutorialController1.h"

namespace game {

void HeroAnimator::Inject(eng::Injector& in) {
  _heroGunSkin = in.Get<IHeroGunSkin>();
  _zoomController = in.Get<IZoomController>();
  _tutorialController = in.TryGet<ITutorialController1>();
  _levelSettings = in.Get<LevelSettings>();
  _gameEvents = in.Get<GameEvents>();
}

void HeroAnimator::OnStart() {
  if (!_gameEvents) return;  // not wired (a scene looked at without its scope)
  _lifetimeDisposables += _gameEvents->LevelStarted.Subscribe([this](const eng::Unit&) {
    // Either condition is enough; without a tutorial controller the level setting decides alone.
    const bool shortTakeUp = (_tutorialController && _tutorialController->IsTutorial()) || _levelSettings->NoWeaponInspectAnimation;
    CrossFade(shortTakeUp ? AN_GetWeapon_Tutor : AN_GetWeapon);
  });
  _lifetimeDisposables += _playReload.Subscribe([this](const eng::Unit&) {
    // The animator's parent is switched on before the state change, so the reload does not start
    // under a parent that was left off.
    if (eng::Animator* animator = _heroGunSkin->GetAnimator())
      if (eng::Transform* parent = animator->GetTransform()->GetParent()) parent->GetGameObject()->SetActive(true);
    CrossFade(AN_Reload);
  });
  // Only true passes, so lowering the scope does not cut into a running animation.
  _lifetimeDisposables += (_zoomController->IsZoom() | eng::rx::Where([](const bool& zoom) { return zoom; }))
                              .Subscribe([this](const bool&) { CrossFade(AN_Idle); });
}

void HeroAnimator::CrossFade(const char* state) {
  // A fade time of 0 cuts straight to the state with no blend.
  if (eng::Animator* animator = _heroGunSkin->GetAnimator()) animator->CrossFadeInFixedTime(state, 0.f);
}

// Gives 0 when there is no animator, which makes the reload speed worked out from it 0 as well.
float HeroAnimator::GetClipLength(std::string_view clipName) const {
  const eng::Animator* animator = _heroGunSkin->GetAnimator();
  return animator ? animator->GetClipLength(clipName) : 0.f;
}

void HeroAnimator::SetReloadSpeed(float speed) {
  if (eng::Animator* animator = _heroGunSkin->GetAnimator()) animator->SetFloat(PN_ReloadSpeed, speed);
}

}  // namespace game
