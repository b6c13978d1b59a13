/*
 * Ties the hero rig to the shared hero and level state, and runs each reload as a routine. An
 * empty magazine and a win both go through StartReload, which starts Reload: it records the times,
 * plays the animation, waits and refills. The IsReload flag it raises in HeroState is what
 * GameplayInput reads to refuse shots.
 */
#include "game/gameplay/HeroController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/config/LevelsConfig.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/HeroAnimator.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelState.h"
#include "game/props/SoundController.h"
#include "game/ui/ITutorialController1.h"

namespace game {

void HeroController::Inject(eng::Injector& in) {
  _gcWeapon = in.Get<IGcWeapon>();
  _heroState = in.Get<HeroState>();
  _levelState = in.Get<LevelState>();
  _heroAnimator = in.Get<IHeroAnimator>();
  _zoomController = in.Get<IZoomController>();
  _levelSettings = in.Get<LevelSettings>();
  _heroGunSkin = in.Get<IHeroGunSkin>();
  _gameEvents = in.Get<GameEvents>();
  _tutorialController = in.TryGet<ITutorialController1>();
}

void HeroController::Describe(eng::Fields& f) {
  f.Field("_cameraCollider", _cameraCollider);
  f.Field("_reloadSound", _reloadSound);
}

void HeroController::OnStart() {
  if (!_heroState) return;  // not wired (a scene looked at without its scope)
  _lifetimeDisposables += (_heroState->BulletsCur | eng::rx::Where([](const int& n) { return n == 0; }))
                              .Subscribe([this](const int&) { StartReload(true); });
  // Passing false leaves IsReload unraised and the sound unplayed, while the animation and the
  // refill still run.
  _lifetimeDisposables += (_levelState->State | eng::rx::Where([](const ELevelState& s) { return s == ELevelState::Win; }))
                              .Subscribe([this](const ELevelState&) { StartReload(false); });
  // Switches off the collider's whole object, not just the collider. Death and a win share it, and
  // a repeat changes nothing.
  const auto dropCollider = [this] {
    if (eng::Collider* collider = _cameraCollider.Get()) collider->GetGameObject()->SetActive(false);
  };
  _lifetimeDisposables += _heroState->IsDead.Subscribe([dropCollider](const bool& dead) {
    if (dead) dropCollider();
  });
  _lifetimeDisposables += _levelState->State.Subscribe([dropCollider](const ELevelState& s) {
    if (s == ELevelState::Win) dropCollider();
  });
  // Levels with M16 set keep the model visible in the scope. Skip(1) drops the current zoom value
  // replayed on subscribing; otherwise it would show the rifle a frame later and undo the starting
  // visibility chosen below.
  if (!_levelSettings->M16) {
    // The rifle model would fill the scope's view: it goes while the scope is up.
    _lifetimeDisposables += (_zoomController->IsZoom() | eng::rx::Skip(1) | eng::rx::DelayFrame(1))
                                .Subscribe([this](const bool& zoom) { _heroGunSkin->ShowHideWeapons(!zoom); });
  }
  // Before the level starts the rifle shows only in a tutorial; LevelStarted then shows it in
  // every case.
  _heroGunSkin->ShowHideWeapons(_tutorialController && _tutorialController->IsTutorial());
  _lifetimeDisposables += _gameEvents->LevelStarted.Subscribe([this](const eng::Unit&) { _heroGunSkin->ShowHideWeapons(true); });
}

void HeroController::StartReload(bool notified) {
  // Set before anything else, in the frame of the last shot: the next tap is already held.
  if (notified) _heroState->IsReload.SetValue(true);
  eng::StartRoutine(this, Reload(notified));
}

eng::Routine HeroController::Reload(bool notified) {
  // Read once, so the two recorded times lie one reload time apart.
  const auto now = static_cast<float>(eng::Time::TimeSinceStart());
  const float clip = _heroAnimator->GetClipLength(HeroAnimator::AN_Reload);
  const float reloadTime = _gcWeapon->GetReloadTime();
  _heroState->ReloadBgnTime = now;
  _heroState->ReloadEndTime = now + reloadTime;
  // Stretches the clip to fill the reload: a 3 s clip over a 1.5 s reload plays at speed 2. A
  // reload time of 0 takes speed 1 and avoids the division. It is set before the animation is
  // started, so the first frame already has the right pace.
  _heroAnimator->SetReloadSpeed(reloadTime > 0.f ? clip / reloadTime : 1.f);
  _heroAnimator->PlayReload().Execute();
  if (notified)
    if (SoundController* sound = _reloadSound.Get()) sound->PlaySound();
  co_await eng::WaitSeconds(reloadTime);
  // The refill comes before the flag drops, so whatever reacts to the end of the reload finds it
  // done.
  _heroState->Reload();
  _heroState->IsReload.SetValue(false);
}

}  // namespace game
