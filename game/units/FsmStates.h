// The states of the game's machines, with their stored numbers. Idle2 and Hide are two
// names of the value 3: entering Idle2 starts the hide machine. Its printed name is
// "Hide", after the machine it starts.
#pragma once

#include <string_view>

namespace game {

enum class EEnemyState : int { None = 0, Idle = 1, Patrol = 2, Idle2 = 3, Hide = 3, Attack = 4, Dead = 5, Shudder = 1001, GetInCar = 1002 };
enum class ETankState : int { None = 0, Move = 1, AttackHero = 2, AttackCustomTarget = 3, Dead = 4 };
enum class EEnemyPatrolState : int { None = 0, Go = 1, Rest = 2 };
enum class EEnemyHideState : int { None = 0, Hide = 1 };
enum class EEnemyAttackState : int { None = 0, Aim = 1, Fire = 2 };
enum class ETankAttackState : int { None = 0, Aim = 1, DelayBeforeShot = 2, Fire = 3, DelayAfterShot = 4 };

// The enumerator's name; a number outside the enumeration prints as "".
std::string_view StateName(EEnemyState state);
std::string_view StateName(ETankState state);
std::string_view StateName(EEnemyPatrolState state);
std::string_view StateName(EEnemyHideState state);
std::string_view StateName(EEnemyAttackState state);
std::string_view StateName(ETankAttackState state);

}  // namespace game
