// Kinds of enemy soldier; the kind picks the soldier's brain and a few rules.
#pragma once

namespace game {

enum class EEnemyType : int { None = 0, Simple = 1, Boss = 2, CaseWorker = 3, Pilot = 4, Runner = 5, Operator = 6 };

}  // namespace game
