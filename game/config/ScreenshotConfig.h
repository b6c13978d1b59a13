// Screenshot: the developer screenshot tool's record (kind EConfig::Screenshot).
#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace game {

struct Screenshot {
  std::string OutputFolder = "d:/";

  void Describe(eng::Fields& f) { f.Field("OutputFolder", OutputFolder); }
};

}  // namespace game
