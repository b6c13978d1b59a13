// LevelsConfig: the campaign's level scenes in play order, with what each level shows,
// expects and switches on. Owned by the tuning catalogue; read-only at run time.
// Level numbers grow without bound; FoldLevelIndex maps one onto the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/config/RecordCheck.h"
#include "game/config/LevelWeaponChecks.h"

namespace game {

// A scene by name. Written in data as the plain name, so a level entry reads
// {"Scene": "Level_01"}; the authoring link is kept for the editor only.
struct SceneField {
  std::string SceneAsset;  // authoring-time link, never read when playing
  std::string Name;

  SceneField() = default;
  SceneField(std::string name) : Name(std::move(name)) {}  // NOLINT: a scene is its name
  const std::string& SceneName() const { return Name; }
  operator const std::string&() const { return Name; }  // NOLINT
  bool empty() const { return Name.empty(); }
  bool operator==(const SceneField& o) const { return Name == o.Name; }
};

struct LevelGoalData {
  std::string Goal;
  std::string Avatar;          // picture on the map
  std::string AvatarGameplay;  // picture on the gameplay HUD

  void Describe(eng::Fields& f) {
    f.Field("Goal", Goal);
    f.Field("Avatar", Avatar);
    f.Field("AvatarGameplay", AvatarGameplay);
  }
};

// One stat a level expects of the rifle in hand (a maximum for stats where less is better).
struct LevelRequirementsData {
  EUpgrade Upgrade = EUpgrade::None;
  int Value = 0;

  void Describe(eng::Fields& f) {
    f.Field("Upgrade", Upgrade);
    f.Field("Value", Value);
  }
};

// Per-level switches. A level that sets none of them behaves exactly as this record's
// defaults, so "no settings" and "default settings" are the same thing here.
struct LevelSettings {
  bool ThermalFX = false;
  bool M16 = false;  // the assault rifle replaces the equipped one
  bool BulletTracking = false;
  bool NoWeaponInspectAnimation = false;
  EWeapon WeaponOverride = EWeapon::None;  // carried for authoring, read by nothing

  void Describe(eng::Fields& f) {
    f.Field("ThermalFX", ThermalFX);
    f.Field("M16", M16);
    f.Field("BulletTracking", BulletTracking);
    f.Field("NoWeaponInspectAnimation", NoWeaponInspectAnimation);
    f.Field("WeaponOverride", WeaponOverride);
  }
};

struct LevelData {
  SceneField Scene;
  std::vector<LevelGoalData> Goals;
  std::string LevelInfo;  // mission text
  LevelSettings Settings;
  std::vector<LevelRequirementsData> Requirements;
  std::string MissionImage;  // picture name

  void Describe(eng::Fields& f) {
    f.Field("Scene", Scene);
    f.Field("Goals", Goals);
    f.Field("LevelInfo", LevelInfo);
    f.Field("Settings", Settings);
    f.Field("Requirements", Requirements);
    f.Field("MissionImage", MissionImage);
  }
};

// (levelNumber - 1) folded onto count entries: always in 0 .. count - 1, whatever the
// sign of levelNumber; 0 when count is not positive (an empty list is a content fault
// reported by the validator, never an index to read).
inline int FoldLevelIndex(int levelNumber, int count) {
  if (count <= 0) return 0;
  const long long n = static_cast<long long>(levelNumber) - 1;
  return static_cast<int>(((n % count) + count) % count);
}

struct LevelsConfig {
  SceneField Main{"Main"};
  std::vector<LevelData> Levels;
  std::vector<SceneField> LevelsWIP;  // scenes still in authoring
  bool UseOverride = false;
  SceneField Override;

  int Count() const { return static_cast<int>(Levels.size()); }
  // The entry a level number plays; null only for an empty list.
  const LevelData* LevelFor(int levelNumber) const {
    return Levels.empty() ? nullptr : &Levels[static_cast<size_t>(FoldLevelIndex(levelNumber, Count()))];
  }
  const LevelData* LevelAt(int index) const {
    return index >= 0 && index < Count() ? &Levels[static_cast<size_t>(index)] : nullptr;
  }

  void Describe(eng::Fields& f) {
    f.Field("Main", Main);
    f.Field("Levels", Levels);
    f.Field("LevelsWIP", LevelsWIP);
    f.Field("UseOverride", UseOverride);
    f.Field("Override", Override);
  }
  // Requirements are checked against the starting rifle of the weapons record.
  void Check(RecordCheck& c) const { CheckLevelsRecord(*this, c.File(), c.Weapons(), c.Balance(), c.Errors()); }
};

}  // namespace game

namespace eng {

template <>
struct FieldTraits<game::SceneField> {
  using S = game::SceneField;
  static const FieldOps& Ops() {
    static const FieldOps ops{"scene name", detail::CopyAssign<S>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) { return detail::ReadString(static_cast<S*>(f)->Name, v, r); },
                              [](const void* f, FieldWriter&) { return Value(static_cast<const S*>(f)->Name); }};
    return ops;
  }
};

}  // namespace eng
