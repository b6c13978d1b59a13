/*
 * Turns state numbers into printable names, with one overload for each enumeration. The returned
 * views point at string literals, so they stay valid for the whole run.
 */
#include "game/units/FsmStates.h"

namespace game {

std::string_view StateName(EEnemyState state) {
  // No default case: a compiler that warns about unhandled enumerators can then point out a new
  // state without a name.
  switch (state) {
    case EEnemyState::None: return "None";
    case EEnemyState::Idle: return "Idle";
    case EEnemyState::Patrol: return "Patrol";
    case EEnemyState::Hide: return "Hide";  // also Idle2
    case EEnemyState::Attack: return "Attack";
    case EEnemyState::Dead: return "Dead";
    case EEnemyState::Shudder: return "Shudder";
    case EEnemyState::GetInCar: return "GetInCar";
  }
  // Reached for a number that is no enumerator, such as 6 cast to EEnemyState.
  return "";
}

// Numbers do not carry over between machines: 4 is Dead for a tank but Attack for a soldier.
std::string_view StateName(ETankState state) {
  switch (state) {
    case ETankState::None: return "None";
    case ETankState::Move: return "Move";
    case ETankState::AttackHero: return "AttackHero";
    case ETankState::AttackCustomTarget: return "AttackCustomTarget";
    case ETankState::Dead: return "Dead";
  }
  return "";
}

std::string_view StateName(EEnemyPatrolState state) {
  switch (state) {
    case EEnemyPatrolState::None: return "None";
    case EEnemyPatrolState::Go: return "Go";
    case EEnemyPatrolState::Rest: return "Rest";
  }
  return "";
}

std::string_view StateName(EEnemyHideState state) {
  switch (state) {
    case EEnemyHideState::None: return "None";
    case EEnemyHideState::Hide: return "Hide";
  }
  return "";
}

std::string_view StateName(EEnemyAttackState state) {
  switch (state) {
    case EEnemyAttackState::None: return "None";
    case EEnemyAttackState::Aim: return "Aim";
    case EEnemyAttackState::Fire: return "Fire";
  }
  return "";
}

// Fire is 3 here but 2 in EEnemyAttackState, because DelayBeforeShot takes 2.
std::string_view StateName(ETankAttackState state) {
  switch (state) {
    case ETankAttackState::None: return "None";
    case ETankAttackState::Aim: return "Aim";
    case ETankAttackState::DelayBeforeShot: return "DelayBeforeShot";
    case ETankAttackState::Fire: return "Fire";
    case ETankAttackState::DelayAfterShot: return "DelayAfterShot";
  }
  return "";
}

}  // namespace game
