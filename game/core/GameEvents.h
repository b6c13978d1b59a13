// GameEvents: the process-wide hub through which the map, the arsenal, the briefing and
// the level exchange what the player chose and what just happened. One for the process.
#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/config/EPart.h"
#include "game/config/EWeapon.h"
#include "game/core/EArsenalState.h"
#include "game/ui/EUiState.h"

namespace game {

class GameEvents {
 public:
  // A mission marker on the map was picked; carries its mode.
  eng::ReactiveCommand<EGameMode> OnGameModeChanged;
  // The weapon part selected in the arsenal.
  eng::ReactiveProperty<EPart> SelectedPart{EPart::Scope};
  // The weapon selected in the arsenal.
  eng::ReactiveProperty<EWeapon> SelectedWeapon{EWeapon::CxAuto};
  // The arsenal's current sub-state.
  eng::ReactiveProperty<EArsenalState> CurArsenalState{EArsenalState::None};
  // The part the arsenal recommends upgrading for the selected weapon.
  eng::ReactiveProperty<EPart> ProposedPart{EPart::None};
  // True when the arsenal was opened on the way into a mission.
  bool IsArsenalPlayState = false;
  // What the next loaded level shows first; reset when applied.
  EOpenMapMode OpenMapMode = EOpenMapMode::None;
  // One-shot: skip the arsenal tutorial once.
  bool DontShowArsenalTutor = false;
  // The pre-mission menu of the current level is up.
  eng::ReactiveCommand<eng::Unit> LevelMenuLoaded;
  // Play of the current level begins.
  eng::ReactiveCommand<eng::Unit> LevelStarted;
};

}  // namespace game
