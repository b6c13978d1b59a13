// Bootstrap: the first service of the project scope; its start sets the frame rate and the layers'
// collision matrix.
#pragma once

#include "engine/di/Roles.h"

namespace game {

class Bootstrap final : public eng::IInitializable {
 public:
  static constexpr int kTargetFrameRate = 60;
  void Initialize() override;
};

}  // namespace game
