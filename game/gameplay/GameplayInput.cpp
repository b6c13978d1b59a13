/*
 * Filters the raw fire button and zoom source into the values the hero uses. Initialize wires both
 * halves, and each has one update lambda that recomputes its output from the current state
 * whenever a source changes. Services that are absent are skipped, so their rules do not apply.
 */
#include "game/gameplay/GameplayInput.h"

#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/config/FeatureFlags.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelState.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/IUiScopeController.h"

namespace game {

void GameplayInput::Inject(eng::Injector& in) {
  // The HUD's pieces are optional: a scene without the HUD plays without its zoom input.
  _s.GameplayController = in.TryGet<IUiGameplayController>();
  _s.GameplayView = in.TryGet<IUiGameplayView>();
  _s.ScopeController = in.TryGet<IUiScopeController>();
  _s.Hero = in.Get<HeroState>();
  _s.Level = in.Get<LevelState>();
  _s.Input = in.Get<IInput>();
  _s.Flags = in.Get<FeatureFlags>();
}

void GameplayInput::Initialize() {
  HandleZoom();
  HandleFire();
}

// Any state but None counts as an outcome; without a level state the level counts as still
// running.
bool GameplayInput::LevelEnded() const { return _s.Level && _s.Level->State.Value() != ELevelState::None; }

bool GameplayInput::Reloading() const { return _s.Hero && _s.Hero->IsReload.Value(); }

void GameplayInput::HandleZoom() {
  const eng::IReadOnlyReactiveProperty<float>* raw = nullptr;
  // With Scope3D on, the slider is no fallback: if the scope controller is absent, raw stays null
  // and the zoom input reads 0.
  if (_s.Flags && _s.Flags->Scope3D) {
    if (_s.ScopeController) raw = &_s.ScopeController->Handle_01();
  } else if (_s.GameplayView) {
    raw = &_s.GameplayView->ZoomSlider();
  }
  // The source is read afresh each time. With the slider resting at 0.6, a reload block gives 0,
  // and lifting the block gives 0.6 again without the slider moving.
  auto update = [this, raw] {
    if (LevelEnded()) return;  // the input stays where the level left it
    _virtualZoomSlider.SetValue(_reloadBlock ? 0.f : raw ? raw->Value() : 0.f);
  };
  if (raw) _lifetimeDisposables += raw->Subscribe([update](const float&) { update(); });
  if (_s.Level) _lifetimeDisposables += _s.Level->State.Subscribe([update](const ELevelState&) { update(); });
  if (_s.Hero) {
    // The predicate picks only the start of a reload for the delay; the end is not held back by
    // it.
    _lifetimeDisposables += (_s.Hero->IsReload | eng::rx::ThrottleWhere([](const bool& r) { return r; }, kReloadZoomBlockDelay))
                                .Subscribe([this, update](const bool& block) {
                                  _reloadBlock = block;
                                  update();
                                });
  }
  if (_s.GameplayController) {
    _lifetimeDisposables += _s.GameplayController->OnResetZoom().Subscribe([this](const eng::Unit&) { _virtualZoomSlider.SetValue(0.f); });
  }
}

void GameplayInput::HandleFire() {
  // A button held through a reload reads false, then turns true when the reload ends with the
  // finger still down.
  auto updateIsFire = [this] { _isFire.SetValue(_firePressed && !(LevelEnded() || Reloading())); };
  if (_s.Input) {
    _lifetimeDisposables += _s.Input->Key(EKey::Fire).Subscribe([this, updateIsFire](const bool& pressed) {
      // A shot needs a change from true to false, so an initial or repeated false fires nothing.
      const bool wasPressed = _firePressed;
      _firePressed = pressed;
      // The shot leaves when the finger lifts, if the level still runs and no reload does.
      if (wasPressed && !pressed && !LevelEnded() && !Reloading()) _onFire.Execute();
      // Runs after the command, so IsFire has not yet dropped when OnFire is raised.
      updateIsFire();
    });
  }
  if (_s.Level) _lifetimeDisposables += _s.Level->State.Subscribe([updateIsFire](const ELevelState&) { updateIsFire(); });
  if (_s.Hero) _lifetimeDisposables += _s.Hero->IsReload.Subscribe([updateIsFire](const bool&) { updateIsFire(); });
}

}  // namespace game
