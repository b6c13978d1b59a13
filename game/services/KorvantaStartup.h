// KorvantaStartup: starts the publisher SDK once for the whole run (it outlives every scene)
// and drives this build's advertisement provider on the real clock.
#pragma once

#include <memory>

#include "engine/di/Roles.h"

namespace eng {
class Settings;
}

namespace game {

class KorvantaSDK;
class LocalAdsMediation;

class KorvantaStartup final : public eng::IInitializable, public eng::ITickable {
 public:
  // The engine's settings of the data folder.
  KorvantaStartup();
  explicit KorvantaStartup(eng::Settings& settings);
  ~KorvantaStartup() override;

  void Initialize() override;
  void Tick() override;
  KorvantaSDK& Sdk() { return *_sdk; }
  LocalAdsMediation& Mediation() { return *_mediation; }

 private:
  eng::Settings& _settings;
  std::unique_ptr<LocalAdsMediation> _mediation;
  std::unique_ptr<KorvantaSDK> _sdk;
};

}  // namespace game
