/*
 * Maps each record kind to its fixed authoring menu path through one switch, holding no state. The
 * paths are string literals, so a returned view stays valid for the whole run and callers need not
 * copy it.
 */
#include "game/config/EConfig.h"

namespace game {

std::string_view ConfigMenuEntry(EConfig kind) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a kind is added.
  switch (kind) {
    case EConfig::Balance: return "Configs/Balance";
    case EConfig::PartLevels: return "Configs/Part Levels";
    case EConfig::Upgrade: return "";
    case EConfig::Unlocks: return "Configs/Unlocks";
    case EConfig::Weapons: return "Configs/Weapons";
    case EConfig::HeroWeapon: return "Configs/Hero Weapon";
    case EConfig::EnemyWeapon: return "Configs/Enemy Weapon";
    case EConfig::FeatureFlags: return "Configs/Feature Flags";
    case EConfig::Agent: return "Configs/Agent";
    case EConfig::Animation: return "Configs/Animation";
    case EConfig::UI: return "Configs/UI";
    case EConfig::Traps: return "Configs/Traps";
    case EConfig::Ragdoll: return "Configs/Ragdoll";
    case EConfig::Destructibles: return "Configs/Destructibles";
    case EConfig::Time: return "Configs/Time";
    // The text can't be derived from the enumerator's name: this entry has no space, while Part
    // Levels has one.
    case EConfig::BulletTracking: return "Configs/BulletTracking";
    case EConfig::Tutorial: return "Configs/Tutorial";
    case EConfig::Gameplay: return "Configs/Gameplay";
    case EConfig::Map: return "Configs/Map";
    case EConfig::LevelHealth: return "Configs/LevelHealth";
    case EConfig::Screenshot: return "Configs/Screenshot";
    case EConfig::Levels: return "Configs/Levels";
    case EConfig::LevelSettings: return "Configs/LevelSettings";
    case EConfig::Camera: return "Configs/Camera";
    case EConfig::Breath: return "Configs/Breath";
    case EConfig::Prefabs: return "Configs/Prefabs";
    case EConfig::KorvantaSettings: return "Configs/KorvantaSettings";
    case EConfig::Root: return "Configs/Root";
  }
  // Reached by a number without an enumerator, such as 7 cast to EConfig.
  return "";
}

}  // namespace game
