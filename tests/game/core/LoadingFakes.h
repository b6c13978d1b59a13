// Stand-ins for the loading tests: remote settings that become ready when told.
#pragma once

#include "engine/rx/ReactiveProperty.h"
#include "game/config/IRemoteConfig.h"

namespace game::test {

class FakeRemoteConfig final : public IRemoteConfig {
 public:
  const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const override { return ready; }
  float InterstitialInterval() const override { return 60.f; }
  int BreathIndex() const override { return 0; }
  int LoadScreenIndex() const override { return loadScreenIndex; }
  float Sensitivity() const override { return 1.f; }
  bool EnemiesOutline() const override { return false; }
  bool ExtendedAimZone() const override { return false; }
  bool BulletSloMo() const override { return false; }
  bool BreathSlowMo() const override { return false; }
  bool TutorialNoText() const override { return false; }
  void DevSetSensitivity(float) override {}

  eng::ReactiveProperty<bool> ready{false};
  int loadScreenIndex = 0;
};

}  // namespace game::test
