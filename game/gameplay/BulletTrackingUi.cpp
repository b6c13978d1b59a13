/*
 * Changes the screen state and its two elements together, so a call makes the whole switch or none
 * of it.
 */
#include "game/gameplay/BulletTrackingUi.h"

#include "game/gameplay/LevelState.h"
#include "game/ui/UiNavigator.h"

namespace game {

void SetBulletTrackingUi(IUiNavigator& navigator, const LevelState& levelState, bool on) {
  if (levelState.State.Value() != ELevelState::None) return;
  const EUiState now = navigator.State().Value();
  // The current state must match the direction of the switch, so a repeated call, or one made from
  // the map, changes nothing.
  if (on && now == EUiState::Gameplay) {
    navigator.SetState(EUiState::BulletTracking);
    navigator.ShowHide(EUiElem::AimScreen, false);
    navigator.ShowHide(EUiElem::Controls, false);
  } else if (!on && now == EUiState::BulletTracking) {
    navigator.SetState(EUiState::Gameplay);
    navigator.ShowHide(EUiElem::AimScreen, true);
    navigator.ShowHide(EUiElem::Controls, true);
  }
}

}  // namespace game
