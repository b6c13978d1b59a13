// validate_content: checks a content folder (the tuning records, every scene and prefab,
// the animation assets, the scenes the level lists name, and every scene's soldiers once
// the scene is live) and prints every authoring error as "file: path: what was expected".
// Exit status 0 when all is well.
//   validate_content [CONTENT_DIR]     (default: the content folder built into the program)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/config/ContentValidator.h"
#include "game/core/GameComponents.h"
#include "game/prototype/Configs.h"
#include "game/units/SoldierChecks.h"

namespace {

std::vector<std::string> SceneNames(const std::string& content) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(content) / "scenes", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : LONGSHOT_CONTENT_DIR;
  eng::Log::SetConsole(false);  // loading logs what it finds; the errors are printed below
  eng::ComponentRegistry registry;
  game::RegisterEveryComponent(registry);
  auto errors = game::ValidateContentFolder(content, registry);
  // Scenes that read cleanly are also brought up live, so their soldiers can be checked.
  if (errors.empty()) errors = game::CheckSoldierScenes(content, registry, SceneNames(content));
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  game::proto::RootConfig prototype;
  const auto prototypeErrors = game::proto::LoadAndValidatePrototypeContent(content, prototype);
  for (const auto& e : prototypeErrors) std::fprintf(stderr, "%s\n", e.c_str());
  const size_t count = errors.size() + prototypeErrors.size();
  if (count == 0) std::printf("content OK: %s\n", content.c_str());
  else std::fprintf(stderr, "%zu content error(s)\n", count);
  return count == 0 ? 0 : 1;
}
