// RootConfig: the one record that references every shared tuning record. Loaded once with
// the game (ConfigLoader) and shared by reference; nothing writes it at run time.
#pragma once

#include "game/config/AgentConfig.h"
#include "game/config/AnimationConfig.h"
#include "game/config/BalanceConfig.h"
#include "game/config/CameraConfig.h"
#include "game/config/ConfigRef.h"
#include "game/config/FeatureFlags.h"
#include "game/config/GameplayConfig.h"
#include "game/config/LevelHealthConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/MapConfig.h"
#include "game/config/PrefabsConfig.h"
#include "game/config/RagdollConfig.h"
#include "game/config/TimeConfig.h"
#include "game/config/TrapsConfig.h"
#include "game/config/TutorialConfig.h"
#include "game/config/UiConfig.h"
#include "game/config/UnlocksConfig.h"
#include "game/config/WeaponsConfig.h"

namespace game {

struct RootConfig {
  ConfigRef<BalanceConfig> Balance;
  ConfigRef<UnlocksConfig> Unlocks;
  ConfigRef<::game::FeatureFlags> FeatureFlags;
  ConfigRef<AgentConfig> Agent;
  ConfigRef<AnimationConfig> Animation;
  ConfigRef<UiConfig> UI;
  ConfigRef<TrapsConfig> Traps;
  ConfigRef<RagdollConfig> Ragdoll;
  ConfigRef<TimeConfig> Time;
  ConfigRef<TutorialConfig> Tutorial;
  ConfigRef<GameplayConfig> Gameplay;
  ConfigRef<MapConfig> Map;
  ConfigRef<LevelHealthConfig> LevelHealth;
  ConfigRef<LevelsConfig> Levels_v1_1;
  ConfigRef<LevelsConfig> Levels_v1_3;
  ConfigRef<CameraConfig> Camera;
  ConfigRef<WeaponsConfig> Weapons;
  ConfigRef<PrefabsConfig> Prefabs;

  // The level list the game plays: Levels_v1_3 with the redesign flag, else Levels_v1_1.
  const LevelsConfig& BoundLevels() const {
    return FeatureFlags->V13First10LevelsRedesign ? *Levels_v1_3 : *Levels_v1_1;
  }

  // f(name, ref) for every reference, in declaration order (the binding order).
  template <class F>
  void ForEachRecord(F&& f) {
    Each(*this, f);
  }
  template <class F>
  void ForEachRecord(F&& f) const {
    Each(*this, f);
  }

  void Describe(eng::Fields& f) {
    ForEachRecord([&f](const char* name, auto& ref) { f.Field(name, ref); });
  }

 private:
  template <class Self, class F>
  static void Each(Self& s, F& f) {
    f("Balance", s.Balance);
    f("Unlocks", s.Unlocks);
    f("FeatureFlags", s.FeatureFlags);
    f("Agent", s.Agent);
    f("Animation", s.Animation);
    f("UI", s.UI);
    f("Traps", s.Traps);
    f("Ragdoll", s.Ragdoll);
    f("Time", s.Time);
    f("Tutorial", s.Tutorial);
    f("Gameplay", s.Gameplay);
    f("Map", s.Map);
    f("LevelHealth", s.LevelHealth);
    f("Levels_v1_1", s.Levels_v1_1);
    f("Levels_v1_3", s.Levels_v1_3);
    f("Camera", s.Camera);
    f("Weapons", s.Weapons);
    f("Prefabs", s.Prefabs);
  }
};

}  // namespace game
