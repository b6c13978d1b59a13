// AgentInstaller: fills the scope of one walking unit (named by its object context as
// "AgentInstaller"): its state, mover, facade, animation, skin, ragdoll parts, navigation
// agent, animator, root transform and colliders.
#pragma once

#include "engine/di/Installer.h"

namespace game {

class AgentInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

}  // namespace game
