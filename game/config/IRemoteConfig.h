// IRemoteConfig: the tuning values remote settings may override, each with its local
// default. Consumers read them at the moment they use them.
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace game {

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // False until the values arrived or the wait timed out; never false again.
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const = 0;
  virtual float InterstitialInterval() const = 0;  // seconds between interstitials
  virtual int BreathIndex() const = 0;             // into CameraConfig.BreathConfigs
  virtual int LoadScreenIndex() const = 0;
  virtual float Sensitivity() const = 0;
  virtual bool EnemiesOutline() const = 0;
  virtual bool ExtendedAimZone() const = 0;
  virtual bool BulletSloMo() const = 0;
  virtual bool BreathSlowMo() const = 0;
  virtual bool TutorialNoText() const = 0;
  virtual void DevSetSensitivity(float value) = 0;
};

}  // namespace game
