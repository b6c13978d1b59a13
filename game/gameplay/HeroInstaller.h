// HeroInstaller: fills the hero rig's scope: its animator service, the rifle skins and
// the animator of the rig.
#pragma once

#include "engine/di/Installer.h"

namespace game {

class HeroInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

}  // namespace game
