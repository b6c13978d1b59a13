/*
 * Subscribes to one level's signals and turns them into calls on the analytics interface. Inject
 * or Wire must supply the dependencies before Initialize subscribes, and Dispose ends the
 * subscriptions, whose handlers hold this object. The start, the end taken from the level state
 * and the thermal report each have a flag that is set on first sending and not cleared here.
 */
#include "game/services/CustomEventsSender.h"

#include "game/config/LevelsConfig.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/services/GameplayAnalytics.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"

namespace game {

void CustomEventsSender::Inject(eng::Injector& in) {
  // A level opened on its own (tools, level tests) has no analytics and reports nothing.
  _d.Analytics = in.TryGet<IGameplayAnalytics>();
  if (!_d.Analytics) return;
  _d.GcLevel = in.Get<IGcLevel>();
  _d.State = in.Get<LevelState>();
  _d.UiNavigator = in.Get<IUiNavigator>();
  _d.Profile = in.Get<GameProfile>();
  _d.Settings = in.Get<LevelSettings>();
  _d.UiGameplay = in.TryGet<IUiGameplayController>();
}

int CustomEventsSender::Level() const { return _d.Profile->LevelNumber.Value(); }

void CustomEventsSender::Initialize() {
  if (!_d.Analytics) return;
  _lifetimeDisposables.Add(_d.UiNavigator->State().Subscribe([this](const EUiState& s) {
    // Coming back to Gameplay from another UI state finds _startSent set, so the level start is
    // not reported twice.
    if (s != EUiState::Gameplay || _startSent) return;
    _startSent = true;
    _d.Analytics->SendLevelStartEvent(Level());
  }));
  _lifetimeDisposables.Add(_d.State->State.Subscribe([this](const ELevelState& s) {
    if (s == ELevelState::None) return;
    if (!_endSent) {
      _endSent = true;
      _d.Analytics->SendLevelEndEvent(Level(), s == ELevelState::Win);
    }
    // Goes out as false only if no button press has already sent true, because the first report
    // sets _thermalSent.
    if (s == ELevelState::Win) SendThermal(false);
  }));
  if (_d.UiGameplay) _lifetimeDisposables.Add(_d.UiGameplay->OnThermal().Subscribe([this](const eng::Unit&) { OnThermalButton(); }));
  // A restart while the level still runs is a restart from pause: the level was lost.
  _lifetimeDisposables.Add(_d.GcLevel->OnRestart().Subscribe([this](const eng::Unit&) {
    // Once the state has left None, the handler above reports the end, so a restart after that
    // adds nothing.
    if (_d.State->State.Value() == ELevelState::None) _d.Analytics->SendLevelEndEvent(Level(), false);
  }));
}

void CustomEventsSender::OnThermalButton() { SendThermal(true); }

void CustomEventsSender::SendThermal(bool activated) {
  if (_thermalSent || !_d.Analytics || !_d.Settings->ThermalFX) return;
  _thermalSent = true;
  _d.Analytics->SendThermalActivated(Level(), activated);
}

}  // namespace game
