// EnemyWavesController: releases a level's soldiers wave by wave once the level menu is
// up: each wave after its delay, the next once every soldier of the last one is dead.
// Soldiers of later waves stand in the level from the start, passive, and count as targets.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/EnemyWaveData.h"

namespace game {

class GameEvents;
class IBanditFacade;
class LevelEvents;

class EnemyWavesController final : public eng::Component, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override { f.Field("_waves", _waves); }
  void OnStart() override;

  // Every soldier of the wave joins the fight; wave 0 is announced.
  void ReleaseWave(int number);
  void SetWaves(std::vector<EnemyWaveData> waves) { _waves = std::move(waves); }

 private:
  std::vector<IBanditFacade*> WaveEnemies(size_t wave) const;
  bool AnyAlive(size_t wave) const;
  eng::Routine Waves();

  GameEvents* _gameEvents = nullptr;
  LevelEvents* _levelEvents = nullptr;
  std::vector<EnemyWaveData> _waves;
  bool _started = false;
};

}  // namespace game
