// AimingEnemiesProvider: the level's list of enemies aiming at the hero, read by the
// attack indicators. Changed is raised only when the list really changes.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/rx/ReactiveCommand.h"

namespace game::proto {

class Enemy;

class IAimingEnemiesProvider {
 public:
  virtual ~IAimingEnemiesProvider() = default;
  virtual void AddTarget(Enemy* enemy) = 0;
  virtual void RemoveTarget(Enemy* enemy) = 0;
  virtual const std::vector<Enemy*>& Targets() const = 0;
  virtual eng::ReactiveCommand<eng::Unit>& Changed() = 0;
};

class AimingEnemiesProvider final : public IAimingEnemiesProvider {
 public:
  void AddTarget(Enemy* enemy) override {
    if (std::find(_targets.begin(), _targets.end(), enemy) != _targets.end()) return;
    _targets.push_back(enemy);
    _changed.Execute();
  }
  void RemoveTarget(Enemy* enemy) override {
    const auto it = std::find(_targets.begin(), _targets.end(), enemy);
    if (it == _targets.end()) return;
    _targets.erase(it);
    _changed.Execute();
  }
  const std::vector<Enemy*>& Targets() const override { return _targets; }
  eng::ReactiveCommand<eng::Unit>& Changed() override { return _changed; }

 private:
  std::vector<Enemy*> _targets;
  eng::ReactiveCommand<eng::Unit> _changed;
};

}  // namespace game::proto
