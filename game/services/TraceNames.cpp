/*
 * Turns values of five game enums into fixed words, which the trace observers put into their
 * lines. Every function is a plain switch over the named values, with "Unknown" after it for
 * anything else, so a caller gets a readable string in all cases and never null. The results are
 * string literals: they live as long as the program and must not be freed.
 */
#include "game/services/TraceNames.h"

namespace game {

// The enum's numbers have gaps, so a stored number such as 5 matches no case and comes out as
// "Unknown". There is no default case, which lets a compiler that checks switches point out a
// newly added state.
const char* UiStateName(EUiState s) {
  switch (s) {
    case EUiState::None: return "None";
    case EUiState::Map: return "Map";
    case EUiState::Gameplay: return "Gameplay";
    case EUiState::Pause: return "Pause";
    case EUiState::Menu: return "Menu";
    case EUiState::Win: return "Win";
    case EUiState::Fail: return "Fail";
    case EUiState::Arsenal: return "Arsenal";
    case EUiState::Unlock: return "Unlock";
    case EUiState::BulletTracking: return "BulletTracking";
    case EUiState::OldMan: return "OldMan";
  }
  return "Unknown";
}

// The level observer holds back None, so its level_outcome lines carry one of the other words.
const char* LevelStateName(ELevelState s) {
  switch (s) {
    case ELevelState::None: return "None";
    case ELevelState::Win: return "Win";
    case ELevelState::Fail: return "Fail";
    case ELevelState::CaseFail: return "CaseFail";
    case ELevelState::HostageDead: return "HostageDead";
    case ELevelState::AllyDead: return "AllyDead";
    case ELevelState::ConstructionDestroy: return "ConstructionDestroy";
  }
  return "Unknown";
}

// "None" also stands for a dead unit that is not an agent, since the level observer passes
// EEnemyType::None for it.
const char* EnemyTypeName(EEnemyType t) {
  switch (t) {
    case EEnemyType::None: return "None";
    case EEnemyType::Simple: return "Simple";
    case EEnemyType::Boss: return "Boss";
    case EEnemyType::CaseWorker: return "CaseWorker";
    case EEnemyType::Pilot: return "Pilot";
    case EEnemyType::Runner: return "Runner";
    case EEnemyType::Operator: return "Operator";
  }
  return "Unknown";
}

const char* WeaponName(EWeapon w) {
  switch (w) {
    case EWeapon::None: return "None";
    case EWeapon::CxAuto: return "CxAuto";
    case EWeapon::SkylerS2: return "SkylerS2";
    case EWeapon::K210Css: return "K210Css";
    case EWeapon::DsrM50: return "DsrM50";
    case EWeapon::Shadow1: return "Shadow1";
    case EWeapon::Shadow2: return "Shadow2";
    case EWeapon::Shadow3: return "Shadow3";
    case EWeapon::Shadow4: return "Shadow4";
    case EWeapon::Shadow5: return "Shadow5";
    case EWeapon::Shadow6: return "Shadow6";
    case EWeapon::Shadow7: return "Shadow7";
    case EWeapon::Offer1: return "Offer1";
    case EWeapon::M16: return "M16";
  }
  return "Unknown";
}

// The purchase line does not use "None" from here: it writes a JSON null when no part was bought.
const char* PartName(EPart p) {
  switch (p) {
    case EPart::None: return "None";
    case EPart::Barrel: return "Barrel";
    case EPart::Cartridges: return "Cartridges";
    case EPart::Body: return "Body";
    case EPart::Butt: return "Butt";
    case EPart::Scope: return "Scope";
    case EPart::Ammo: return "Ammo";
  }
  return "Unknown";
}

}  // namespace game
