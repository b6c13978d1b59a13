#include "game/core/Bootstrap.h"

#include "engine/core/Application.h"

namespace game {

void Bootstrap::Initialize() { eng::Application::SetTargetFrameRate(kTargetFrameRate); }

}  // namespace game
