// validate_content: checks the tuning records of a content folder and prints every
// authoring error as "file: path: what was expected". Exit status 0 when all is well.
//   validate_content [CONTENT_DIR]     (default: the content folder of the source tree)
#include <cstdio>
#include <string>

#include "game/config/ContentValidator.h"
#include "game/prototype/Configs.h"

#ifndef LONGSHOT_CONTENT_DIR
#define LONGSHOT_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : LONGSHOT_CONTENT_DIR;
  const auto errors = game::ValidateConfigFolder(content + "/config");
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  game::proto::RootConfig prototype;
  const auto prototypeErrors = game::proto::LoadAndValidatePrototypeContent(content, prototype);
  for (const auto& e : prototypeErrors) std::fprintf(stderr, "%s\n", e.c_str());
  const size_t count = errors.size() + prototypeErrors.size();
  if (count == 0) std::printf("content OK: %s\n", content.c_str());
  else std::fprintf(stderr, "%zu content error(s)\n", count);
  return count == 0 ? 0 : 1;
}
