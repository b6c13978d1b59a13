// validate_content: checks a content folder (the tuning records, every scene and prefab,
// the animation assets, the scenes the level lists name) and prints every authoring error
// as "file: path: what was expected". Exit status 0 when all is well.
//   validate_content [CONTENT_DIR]     (default: the content folder built into the program)
#include <cstdio>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/config/ContentValidator.h"
#include "game/core/GameComponents.h"
#include "game/prototype/Configs.h"

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : LONGSHOT_CONTENT_DIR;
  eng::Log::SetConsole(false);  // loading logs what it finds; the errors are printed below
  eng::ComponentRegistry registry;
  game::RegisterEveryComponent(registry);
  const auto errors = game::ValidateContentFolder(content, registry);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  game::proto::RootConfig prototype;
  const auto prototypeErrors = game::proto::LoadAndValidatePrototypeContent(content, prototype);
  for (const auto& e : prototypeErrors) std::fprintf(stderr, "%s\n", e.c_str());
  const size_t count = errors.size() + prototypeErrors.size();
  if (count == 0) std::printf("content OK: %s\n", content.c_str());
  else std::fprintf(stderr, "%zu content error(s)\n", count);
  return count == 0 ? 0 : 1;
}
