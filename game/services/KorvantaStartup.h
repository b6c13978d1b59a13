// KorvantaStartup: starts the publisher SDK once for the whole run (it outlives every scene)
// and drives this build's advertisement provider on the real clock.
#pragma once

#include <memory>
#include <span>

#include "engine/di/Roles.h"

namespace eng {
class Settings;
struct WindowEvent;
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
  // Advances the provider and passes the window's pause and resume on to it.
  void Tick() override;
  void OnWindowEvents(std::span<const eng::WindowEvent> events);
  KorvantaSDK& Sdk() { return *_sdk; }
  LocalAdsMediation& Mediation() { return *_mediation; }

 private:
  eng::Settings& _settings;
  std::unique_ptr<LocalAdsMediation> _mediation;
  std::unique_ptr<KorvantaSDK> _sdk;
};

}  // namespace game
