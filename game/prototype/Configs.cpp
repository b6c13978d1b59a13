#include "game/prototype/Configs.h"

namespace game::proto {

std::vector<std::string> ValidateRootConfig(const RootConfig& root) {
  std::vector<std::string> errors;
  if (root.Levels.Levels.empty()) errors.push_back("Levels.Levels: lists no level; the prototype needs at least one");
  for (size_t i = 0; i < root.Levels.Levels.size(); ++i)
    if (root.Levels.Levels[i].empty()) errors.push_back("Levels.Levels[" + std::to_string(i) + "]: no scene name");
  if (root.Levels.UseOverride && root.Levels.Override.empty()) errors.push_back("Levels.Override: UseOverride is set but no scene is named");
  if (root.Hero.ProjectileMaxRange <= 0.f || root.Hero.ProjectileLifetime <= 0.f)
    errors.push_back("Hero: ProjectileMaxRange and ProjectileLifetime must be above 0, or missed projectiles never return");
  return errors;
}

}  // namespace game::proto
