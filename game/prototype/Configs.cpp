/*
 * Loads the prototype's root record and gathers authoring errors as readable lines, where an empty
 * list means the content passed. LoadAndValidatePrototypeContent works in stages: it parses the
 * file, checks the values through ValidateRootConfig, looks for the scene files, and then has the
 * levels themselves checked. A parse failure ends the run at once, while value and scene file
 * errors are collected together before the level check is considered.
 */
#include "game/prototype/Configs.h"

#include <filesystem>

#include "game/config/ConfigLoader.h"
#include "game/prototype/LevelContentCheck.h"
#include "game/prototype/PrototypeProgram.h"

namespace game::proto {

std::vector<std::string> ValidateRootConfig(const RootConfig& root) {
  std::vector<std::string> errors;
  if (root.Levels.Levels.empty()) errors.push_back("Levels.Levels: lists no level; the prototype needs at least one");
  for (size_t i = 0; i < root.Levels.Levels.size(); ++i)
    if (root.Levels.Levels[i].empty()) errors.push_back("Levels.Levels[" + std::to_string(i) + "]: no scene name");
  if (root.Levels.UseOverride && root.Levels.Override.empty()) errors.push_back("Levels.Override: UseOverride is set but no scene is named");
  // One value at 0 is enough for the error, even if the other is fine.
  if (root.Hero.ProjectileMaxRange <= 0.f || root.Hero.ProjectileLifetime <= 0.f)
    errors.push_back("Hero: ProjectileMaxRange and ProjectileLifetime must be above 0, or missed projectiles never return");
  return errors;
}

std::vector<std::string> LoadAndValidatePrototypeContent(const std::string& contentRoot, RootConfig& out) {
  const std::string root = contentRoot + "/prototype";
  const std::string file = root + "/config/Root.json";
  std::vector<std::string> errors;
  std::vector<eng::ContentError> read;
  if (!ConfigLoader::LoadRecord(file, out, read)) {
    for (const auto& e : read) errors.push_back(e.ToString());
    return errors;
  }
  for (const std::string& e : ValidateRootConfig(out)) errors.push_back(file + ": " + e);
  // A copy, so adding the override leaves the play order in out unchanged.
  std::vector<std::string> scenes = out.Levels.Levels;
  if (out.Levels.UseOverride) scenes.push_back(out.Levels.Override);
  // Blank names are skipped because ValidateRootConfig has already reported them.
  for (const std::string& scene : scenes)
    if (!scene.empty() && !std::filesystem::exists(root + "/scenes/" + scene + ".json"))
      errors.push_back(file + ": Levels: no scene file for \"" + scene + "\"");
  // The level check runs only once the record has no errors and the scene files exist.
  if (!errors.empty()) return errors;
  return CheckPrototypeLevels(root, PrototypeProgram::kMainScene, scenes, out);
}

}  // namespace game::proto
