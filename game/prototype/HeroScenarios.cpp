/*
 * Implements scripted hero steps as coroutines: waiting, changing the view, looking at a target,
 * reloading, and shooting an explosive. Each routine here does its own work and then awaits
 * CommonTail, even when its target is missing, so a badly set up step logs an error and still
 * finishes. The steps act through the shared GameState, the hero facade and the aim control. Label
 * builds a one-line summary of a step from its current fields. The reload step can also be started
 * by the player, through ReloadScenarioHolder.
 */
#include "game/prototype/HeroScenarios.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/AimControl.h"
#include "game/prototype/AimViews.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/ExplosiveObject.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/IKController.h"
#include "game/prototype/LookRotator.h"
#include "game/prototype/MouseAndKeyboardControl.h"

namespace game::proto {
const char* EViewName(EView view) {
  switch (view) {
    case EView::None: return "None";
    case EView::World1: return "World1";
    case EView::RightShoulder: return "RightShoulder";
    case EView::Aiming: return "Aiming";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; without it the
  // function would end without returning.
  return "None";
}

eng::Routine DelayScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Delay Scenario started, time : {}", GameTime());
  co_await CommonTail();
}

std::string DelayScenario::Label() const { return fmt::format("[{}] {}", Index(), WaitSuffix()); }

void ChangeViewScenario::Describe(eng::Fields& f) {
  // The base fields come first, then the step's own; without this call the settings shared by all
  // steps would not be described.
  CommonScenario::Describe(f);
  f.Field("targetView", _targetView);
}

eng::Routine ChangeViewScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Change View to [{}] Scenario started, time : {}", EViewName(_targetView), GameTime());
  // Setting the property is the whole view change; whoever subscribes to ActiveView, such as Hero,
  // reacts to it.
  if (_gameState) _gameState->ActiveView.SetValue(_targetView);
  co_await CommonTail();
}

std::string ChangeViewScenario::Label() const {
  return fmt::format("[{}] Change view to [{}], {}", Index(), EViewName(_targetView), WaitSuffix());
}

void HeroLookAtTargetScenario::Describe(eng::Fields& f) {
  CommonScenario::Describe(f);
  f.Field("lookAtTarget", _lookAtTarget);
  f.Field("duration", _duration);
}

void HeroLookAtTargetScenario::Inject(eng::Injector& in) {
  _heroFacade = in.Get<IHeroFacade>();
  _aimControl = in.Get<IAimControl>();
}

// Looks the target up on each call, so Label and GetRoutine both see the current object. Null
// means either no object or an object without an IAimTarget component.
IAimTarget* HeroLookAtTargetScenario::Target() const {
  const eng::GameObject* o = _lookAtTarget.Get();
  return o ? o->GetComponent<IAimTarget>() : nullptr;
}

eng::Routine HeroLookAtTargetScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Hero LookAt Scenario started, time : {}", GameTime());
  IAimTarget* target = Target();
  proto::LookRotator* rotator = _heroFacade ? _heroFacade->LookRotator() : nullptr;
  // All three are needed: a target, a point on it to aim at, and a rotator to turn the hero.
  if (!target || !target->AimPoint() || !rotator) {
    eng::Log::Errorf("Prototype", "{}: the hero look-at step has no target or no look rotator", ObjectName());
  } else {
    eng::Transform* aimPoint = target->AimPoint();
    IAimControl* aim = _aimControl;
    // Captures the two pointers by value instead of this, so the callback does not depend on the
    // step object.
    const std::function<void()> aimAt = [aim, aimPoint] {
      if (aim) aim->Aim(aimPoint);
    };
    // Suspends this step until the rotation is over; the common tail starts after that.
    co_await rotator->RotateRoutine(_heroFacade->Transform(), _heroFacade->AimCamPos(), aimPoint, _duration, aimAt, aimAt);
  }
  co_await CommonTail();
}

std::string HeroLookAtTargetScenario::Label() const {
  const IAimTarget* target = Target();
  return fmt::format("[{}] Look at [{}], {}s, {}", Index(), target ? target->Name() : std::string("none"), _duration, WaitSuffix());
}

void HeroReloadScenario::Describe(eng::Fields& f) { CommonScenario::Describe(f); }

void HeroReloadScenario::Inject(eng::Injector& in) {
  _gameState = in.Get<GameState>();
  _heroFacade = in.Get<IHeroFacade>();
  _heroConfig = in.Get<HeroConfig>();
  // Optional, unlike the three above: a scene without a reload view still reloads, and each use
  // tests for null.
  _reloadView = in.TryGet<ReloadView>();
}

eng::Routine HeroReloadScenario::GetRoutine() {
  // Raised before the view changes, so anyone reacting to the new view already sees a reload in
  // progress.
  _gameState->Reloading.SetValue(true);
  _gameState->ActiveView.SetValue(EView::RightShoulder);  // closes the aiming view
  // Must be set before the wait loop below, which runs until the tween's completion clears it.
  _isReloading = true;
  // Stops a tween left from an earlier run, which would otherwise go on writing progress to the
  // same view.
  _tween.Kill();
  if (HeroAnimatorSetter* animator = _heroFacade->AnimatorSetter()) animator->Reload();
  IKController* ik = _heroFacade->IK();
  if (ik) {
    // Releases the hands from their targets so that the reload animation can move them; the
    // completion callback puts them back.
    ik->SetLeftHandLimbState(false, false);
    ik->SetHandsEffectorsState(false);
  }
  if (_reloadView) _reloadView->Show();
  // Shared ownership keeps the value alive for the tween's callbacks even if the coroutine frame
  // is destroyed first.
  auto progress = std::make_shared<float>(0.f);
  ReloadView* view = _reloadView;
  if (view) view->SetProgress(0.f);
  // Linear, so progress equals elapsed time: 0.5 s into a 2 s reload shows 0.25. The animator's
  // reload speed is derived from the same ReloadDuration, so a change to it affects both.
  _tween = eng::tween::To<float>([progress] { return *progress; },
                                 [progress, view](const float& v) {
                                   *progress = v;
                                   if (view) view->SetProgress(v);
                                 },
                                 1.f, _heroConfig->ReloadDuration)
               .SetEase(eng::Ease::Linear)
               .SetLink(GetGameObject())
               .OnComplete([this] {
                 // Ends the wait loop, which checks the flag once per frame.
                 _isReloading = false;
                 if (_reloadView) _reloadView->Hide();
                 if (IKController* k = _heroFacade->IK()) {
                   // Aim mode is read now, at the end of the reload. The left hand gets (true,
                   // false) outside aim mode and (false, true) in it.
                   const bool aim = _gameState->AimMode.Value();
                   k->SetLeftHandLimbState(!aim, aim);
                   k->SetHandsEffectorsState(true);
                 }
               });
  while (_isReloading) co_await eng::WaitFrames(1);
  // The view follows aim mode (which cannot change while reloading), not the view of
  // the moment the reload began: that may have been the aiming view, now closed.
  _gameState->ActiveView.SetValue(_gameState->AimMode.Value() ? EView::RightShoulder : EView::World1);
  // Lowered after the view is restored, so that change still counts as part of the reload. It
  // comes before the tail, so a new reload is accepted while the tail is waiting.
  _gameState->Reloading.SetValue(false);
  co_await CommonTail();
}

std::string HeroReloadScenario::Label() const { return fmt::format("[{}] Reload, {}", Index(), WaitSuffix()); }

void ReloadScenarioHolder::Describe(eng::Fields& f) { f.Field("scenario", _scenario); }

void ReloadScenarioHolder::Inject(eng::Injector& in) {
  _control = in.TryGet<IMouseAndKeyboardControl>();
  _gameState = in.Get<GameState>();
}

void ReloadScenarioHolder::OnStart() {
  // Input is optional; without it the reload step can still run as part of a script.
  if (!_control) return;
  _lifetimeDisposables.Add(_control->Reload().Subscribe([this](const eng::Unit&) {
    HeroReloadScenario* scenario = _scenario.Get();
    // Ignores the key during a reload, which would otherwise restart the step and its progress.
    if (!scenario || _gameState->Reloading.Value()) return;
    scenario->RunAlone();
  }));
}

void AimAndExploseScenario::Describe(eng::Fields& f) {
  CommonScenario::Describe(f);
  f.Field("explosiveObject", _explosiveObject);
  f.Field("delayBetweenAimAndShot", _delayBetweenAimAndShot);
}

void AimAndExploseScenario::Inject(eng::Injector& in) {
  _heroFacade = in.Get<IHeroFacade>();
  _aimControl = in.Get<IAimControl>();
}

eng::Routine AimAndExploseScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Aim And Explose Scenario started, time : {}", GameTime());
  // A local handle rather than a raw pointer, because the explosive may be gone by the time the
  // wait below is over.
  eng::Handle<ExplosiveObject> explosive(_explosiveObject);
  if (!explosive.Get()) {
    eng::Log::Errorf("Prototype", "{}: the aim-and-explode step names no explosive", ObjectName());
  } else {
    if (_aimControl) _aimControl->Aim(explosive.Get()->AimPoint());
    co_await eng::WaitSeconds(_delayBetweenAimAndShot);
    // Resolved again after the delay; if the object has vanished meanwhile, the shot is silently
    // dropped.
    if (ExplosiveObject* e = explosive.Get()) {
      // The shot comes from the aim camera point. With that at (1, 0, 3) and the explosive at (5,
      // 0, 3) the direction is (4, 0, 0), not normalized. Without a camera point the origin is the
      // explosive itself and the direction is zero.
      const eng::Vec3 from = _heroFacade && _heroFacade->AimCamPos() ? _heroFacade->AimCamPos()->GetPosition() : e->Position();
      e->TakeShootDamage(e->AimPoint()->GetPosition(), e->Position() - from);
    }
  }
  co_await CommonTail();
}

std::string AimAndExploseScenario::Label() const {
  // An unset explosive is shown as "none", so the label can be built for a step that is not set up
  // yet.
  const ExplosiveObject* e = _explosiveObject.Get();
  return fmt::format("[{}] Aim and explose [{}], {}s, {}", Index(), e ? e->Name() : std::string("none"), _delayBetweenAimAndShot, WaitSuffix());
}

void AimAndKillEnemyScenario::Describe(eng::Fields& f) {
  CommonScenario::Describe(f);
  f.Field("enemy", _enemy);
  f.Field("delayBetweenAimAndShot", _delayBetweenAimAndShot);
  f.Field("dontKill", _dontKill);
}

std::string AimAndKillEnemyScenario::Label() const {
  const Enemy* e = _enemy.Get();
  const std::string name = e ? e->Name() : std::string("none");
  // With _dontKill set the label leaves out the delay before the shot.
  if (_dontKill) return fmt::format("[{}] Aim [{}], {}]", Index(), name, WaitSuffix());
  return fmt::format("[{}] Aim and kill [{}], {}s, {}", Index(), name, _delayBetweenAimAndShot, WaitSuffix());
}

}  // namespace game::proto
