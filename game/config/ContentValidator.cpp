#include "game/config/ContentValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/assets/ValueJson.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LevelWeaponChecks.h"
#include "game/config/RootConfig.h"

namespace game {
namespace {

struct Checker {
  std::vector<eng::ContentError>& errors;
  std::string file;

  void Fail(std::string path, std::string message) { errors.push_back({file, std::move(path), std::move(message)}); }
  void AtLeast(std::string_view path, double v, double lo) {
    if (!(v >= lo)) Fail(std::string(path), "expected at least " + Num(lo) + ", found " + Num(v));
  }
  void Positive(std::string_view path, double v) {
    if (!(v > 0)) Fail(std::string(path), "expected a number above 0, found " + Num(v));
  }
  void InRange(std::string_view path, double v, double lo, double hi) {
    if (!(v >= lo && v <= hi)) Fail(std::string(path), "expected " + Num(lo) + " to " + Num(hi) + ", found " + Num(v));
  }
  static std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Rules that hold in every record file, read from its JSON: durations and delays are never
// negative, and curve keys run forward in time.
void CheckTree(const eng::Value& v, const std::string& path, Checker& c) {
  if (v.IsMap()) {
    if (const eng::Value* keys = v.Find("Keys"); keys && keys->IsArray()) {
      double last = -INFINITY;
      for (size_t i = 0; i < keys->Size(); ++i) {
        const eng::Value* t = keys->AsArray()[i].Find("Time");
        if (!t || !t->IsNumber()) continue;
        if (t->AsDouble() <= last)
          c.Fail(path + ".Keys[" + std::to_string(i) + "].Time", "expected key times in ascending order");
        last = t->AsDouble();
      }
    }
    for (const auto& [key, child] : v.AsMap()) {
      const std::string childPath = path.empty() ? key : path + "." + key;
      if (child.IsNumber() && (EndsWith(key, "Duration") || EndsWith(key, "Delay") || EndsWith(key, "Time")))
        c.AtLeast(childPath, child.AsDouble(), 0);
      CheckTree(child, childPath, c);
    }
  } else if (v.IsArray()) {
    for (size_t i = 0; i < v.Size(); ++i) CheckTree(v.AsArray()[i], path + "[" + std::to_string(i) + "]", c);
  }
}

void CheckLevelList(const LevelsConfig& levels, Checker c) {
  if (levels.Levels.empty()) c.Fail("Levels", "expected at least one level");
  for (size_t i = 0; i < levels.Levels.size(); ++i)
    if (levels.Levels[i].Scene.empty()) c.Fail("Levels[" + std::to_string(i) + "].Scene", "expected a scene name");
  if (levels.Main.empty()) c.Fail("Main", "expected the main scene's name");
  if (levels.UseOverride && levels.Override.empty()) c.Fail("Override", "expected a scene name while UseOverride is set");
}

}  // namespace

void ValidateRootConfig(const RootConfig& root, const std::string& rootFile, std::vector<eng::ContentError>& errors) {
  const std::filesystem::path folder = std::filesystem::path(rootFile).parent_path();
  auto in = [&](const std::string& file) { return Checker{errors, (folder / file).string()}; };

  const size_t longest = std::max(root.Levels_v1_1->Levels.size(), root.Levels_v1_3->Levels.size());
  CheckLevelList(*root.Levels_v1_1, in(root.Levels_v1_1.File));
  CheckLevelList(*root.Levels_v1_3, in(root.Levels_v1_3.File));

  {
    Checker c = in(root.Balance.File);
    const BalanceConfig& b = *root.Balance;
    c.Positive("HeroHP", b.HeroHP);
    c.AtLeast("HeroAmmo", b.HeroAmmo, 0);
    c.AtLeast("HeadshotBonus", b.HeadshotBonus, 0);
    c.Positive("BossHeadDamageMultiplier", b.BossHeadDamageMultiplier);
    // Indexed by the scene index of whichever list the flag binds: cover the longer one.
    if (b.LevelRewards.size() < longest)
      c.Fail("LevelRewards", "expected at least " + std::to_string(longest) + " entries (one per level of the longer level list), found " +
                                 std::to_string(b.LevelRewards.size()));
    for (size_t i = 0; i < b.LevelRewards.size(); ++i) c.AtLeast("LevelRewards[" + std::to_string(i) + "]", b.LevelRewards[i], 0);
    for (const EWeapon w : kAllWeapons) {
      const auto it = b.WeaponsPrice.find(w);
      const std::string key = "WeaponsPrice." + std::to_string(static_cast<int>(w));
      if (it == b.WeaponsPrice.end()) c.Fail(key, "expected a price for every rifle");
      else c.AtLeast(key, it->second, 0);
    }
    for (const EUpgrade u : kAllUpgrades)
      if (!b.IsInverse.count(u)) c.Fail("IsInverse." + std::to_string(static_cast<int>(u)), "expected an entry for every stat");
  }
  {
    Checker c = in(root.LevelHealth.File);
    const auto& health = root.LevelHealth->EnemyHealth;
    if (health.size() < longest)
      c.Fail("EnemyHealth", "expected at least " + std::to_string(longest) + " entries (one per level of the longer level list), found " +
                                std::to_string(health.size()));
    for (size_t i = 0; i < health.size(); ++i) c.Positive("EnemyHealth[" + std::to_string(i) + "]", health[i]);
  }
  {
    Checker c = in(root.Prefabs.File);
    const auto& fx = root.Prefabs->FXs;
    for (const EEffect e : kSpawnedEffects) {
      const auto it = fx.find(e);
      if (it == fx.end() || it->second.empty())
        c.Fail("FXs." + std::to_string(static_cast<int>(e)), "expected a template for every effect the game spawns");
    }
    for (const auto& [e, name] : fx)
      if (std::find(kSpawnedEffects.begin(), kSpawnedEffects.end(), e) == kSpawnedEffects.end())
        c.Fail("FXs." + std::to_string(static_cast<int>(e)), "not an effect kind");
  }
  {
    Checker c = in(root.Camera.File);
    const CameraConfig& cam = *root.Camera;
    if (cam.BreathConfigs.empty()) c.Fail("BreathConfigs", "expected at least one breath profile");
    else c.InRange("BreathDefaultIndex", cam.BreathDefaultIndex, 0, static_cast<double>(cam.BreathConfigs.size() - 1));
    c.Positive("DefaultSensitivity", cam.DefaultSensitivity);
    c.AtLeast("MaxZoomDefaultOptics", cam.MaxZoomDefaultOptics, 1);
    c.AtLeast("MaxZoomNewOptics", cam.MaxZoomNewOptics, cam.MaxZoomDefaultOptics);
    c.InRange("NoZoomMaxSlider", cam.NoZoomMaxSlider, 0, 1);
  }
  {
    Checker c = in(root.FeatureFlags.File);
    c.InRange("RemoteConfigMaxWaitTime", root.FeatureFlags->RemoteConfigMaxWaitTime, 0, 30);
  }
  {
    Checker c = in(root.Time.File);
    const TimeConfig& t = *root.Time;
    c.InRange("ZoomedTimeScale", t.ZoomedTimeScale, 0.01, 1);
    c.InRange("FinalBulletTimeScale", t.FinalBulletTimeScale, 0.01, 1);
    c.InRange("BreathHoldTimeScale", t.BreathHoldTimeScale, 0.01, 1);
    c.InRange("ExplosionTimeScale1", t.ExplosionTimeScale1, 0.01, 1);
    c.InRange("ExplosionTimeScale2", t.ExplosionTimeScale2, 0.01, 1);
  }
  {
    Checker c = in(root.Ragdoll.File);
    c.InRange("DontActiveRagdollChance", root.Ragdoll->DontActiveRagdollChance, 0, 1);
  }
  {
    Checker c = in(root.Gameplay.File);
    c.AtLeast("DoubleKillInterval", root.Gameplay->DoubleKillInterval, 0);
    c.AtLeast("MaxBulletRangeDeviation", root.Gameplay->MaxBulletRangeDeviation, 0);
  }
  {
    Checker c = in(root.Unlocks.File);
    int last = 0;
    const auto& track = root.Unlocks->Unlocks;
    for (size_t i = 0; i < track.size(); ++i) {
      const std::string at = "Unlocks[" + std::to_string(i) + "]";
      if (track[i].Unlock == EUnlock::None || static_cast<int>(track[i].Unlock) > static_cast<int>(kAllUnlocks.back()))
        c.Fail(at + ".Unlock", "expected an unlock kind (1 to 5)");
      if (track[i].LevelToReach <= last) c.Fail(at + ".LevelToReach", "expected levels growing along the track, from 1");
      last = track[i].LevelToReach;
    }
  }
  {
    Checker c = in(root.Map.File);
    const auto& missions = root.Map->SpecialMissions;
    for (size_t i = 0; i < missions.size(); ++i) {
      const std::string at = "SpecialMissions[" + std::to_string(i) + "]";
      c.InRange(at + ".Type", static_cast<int>(missions[i].Type), static_cast<int>(EGameMode::Wanted),
                static_cast<int>(EGameMode::SpecialOperations));
      c.AtLeast(at + ".LevelToUnlock", missions[i].LevelToUnlock, 1);
    }
  }
  {
    Checker c = in(root.UI.File);
    for (int s = static_cast<int>(ELevelState::Fail); s <= static_cast<int>(ELevelState::ConstructionDestroy); ++s) {
      const auto it = root.UI->FailText.find(static_cast<ELevelState>(s));
      if (it == root.UI->FailText.end() || it->second.empty())
        c.Fail("FailText." + std::to_string(s), "expected a text for every losing outcome");
    }
    if (root.UI->LoadSprites.empty()) c.Fail("LoadSprites", "expected at least one loading picture");
  }
  {
    Checker c = in(root.Weapons.File);
    c.Positive("Speed", root.Weapons->Speed);
    for (const EWeapon w : kAllWeapons)
      if (!root.Weapons->HeroWeapons.count(w))
        c.Fail("HeroWeapons." + std::to_string(static_cast<int>(w)), "expected a configuration for every rifle");
    CheckWeaponsRecord(*root.Weapons, c.file, errors);
  }
  CheckLevelsRecord(*root.Levels_v1_1, in(root.Levels_v1_1.File).file, root.Weapons.Record.get(), root.Balance.Record.get(), errors);
  CheckLevelsRecord(*root.Levels_v1_3, in(root.Levels_v1_3.File).file, root.Weapons.Record.get(), root.Balance.Record.get(), errors);
}

std::vector<eng::ContentError> ValidateConfigFolder(const std::string& folder) {
  std::vector<eng::ContentError> errors;
  RootConfig root;
  const bool loaded = ConfigLoader::LoadRoot(folder, root, errors);
  const std::string rootFile = (std::filesystem::path(folder) / ConfigLoader::kRootFile).string();
  // Tree rules run on every file that parses, even when the root failed elsewhere.
  root.ForEachRecord([&](const char*, auto& ref) {
    if (ref.File.empty()) return;
    const std::string file = (std::filesystem::path(folder) / ref.File).string();
    eng::Value doc;
    eng::JsonParseError parseError;
    if (!eng::ReadJsonFile(file, doc, parseError)) return;
    Checker c{errors, file};
    CheckTree(doc, "", c);
  });
  if (loaded) {
    ValidateRootConfig(root, rootFile, errors);
    CheckTemplateNames(root, folder, errors);
  }
  return errors;
}

void CheckTemplateNames(const RootConfig& root, const std::string& configFolder, std::vector<eng::ContentError>& errors) {
  const std::filesystem::path prefabs = std::filesystem::path(configFolder).parent_path() / "prefabs";
  const auto resolves = [&prefabs](const std::string& name) {
    return !name.empty() && std::filesystem::is_regular_file(prefabs / (name + ".json"));
  };
  const auto fail = [&](const std::string& file, const std::string& path, const std::string& name) {
    errors.push_back({(std::filesystem::path(configFolder) / file).string(), path,
                      "expected the name of a template in " + prefabs.string() + ", found \"" + name + "\""});
  };
  if (root.Weapons)
    root.Weapons->ForEachTemplate([&](const char* field, const std::string& name) {
      if (!resolves(name)) fail(root.Weapons.File, field, name);
    });
  if (root.Prefabs)
    for (const auto& [effect, name] : root.Prefabs->FXs)
      if (!name.empty() && !resolves(name)) fail(root.Prefabs.File, "FXs." + std::to_string(static_cast<int>(effect)), name);
}

}  // namespace game
