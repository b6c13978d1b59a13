// GameState and GameEvents: the prototype's run-wide state and event streams. Both live
// for the whole run in the project scope; every level change resets the view state
// (ResetForLevel), so a change made while reloading or aiming does not leak into the next.
#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace eng {
class Component;
}

namespace game::proto {

class Enemy;

enum class EView : int { None = 0, World1 = 1, RightShoulder = 50, Aiming = 100 };

class GameState {
 public:
  eng::ReactiveProperty<int> SoftCcy{0};
  eng::ReactiveProperty<int> HardCcy{0};
  eng::ReactiveProperty<EView> ActiveView{EView::World1};
  eng::ReactiveProperty<bool> AimMode{false};
  eng::ReactiveProperty<bool> Reloading{false};

  void ResetForLevel() {
    Reloading.SetValue(false);
    AimMode.SetValue(false);
    ActiveView.SetValue(EView::World1);
  }
};

class GameEvents {
 public:
  eng::ReactiveCommand<eng::Unit> HeroFired;
  eng::ReactiveCommand<eng::Unit> Explosed;
  eng::ReactiveCommand<Enemy*> EnemyKilled;
};

}  // namespace game::proto
