// BulletTrackingInstaller: fills the scope of the bullet camera's object: the tracking
// records it names (one file per kind of final shot, in the config folder), each bound for
// the tracking camera to choose from, and the final-shot detector.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Installer.h"
#include "game/config/ConfigRef.h"
#include "game/config/TrackingConfig.h"

namespace game {

class BulletTrackingInstaller : public eng::Component, public eng::IInstaller {
 public:
  std::vector<ConfigRef<TrackingConfig>> Configs;

  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
