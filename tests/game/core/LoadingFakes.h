// Remote settings that become ready when told, with the values a test sets.
#pragma once

#include "engine/rx/ReactiveProperty.h"
#include "game/config/IRemoteConfig.h"

namespace game::test {

// Most getters read a public field at call time, so a test can change a value midway.
// InterstitialInterval, EnemiesOutline and TutorialNoText are constants.
class FakeRemoteConfig final : public IRemoteConfig {
 public:
  // Hands out the property itself, so code can subscribe before the settings are ready and is told
  // when the test sets it to true.
  const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const override { return ready; }
  float InterstitialInterval() const override { return 60.f; }
  int BreathIndex() const override { return BreathProfile; }
  int LoadScreenIndex() const override { return loadScreenIndex; }
  float Sensitivity() const override { return SensitivityValue; }
  bool EnemiesOutline() const override { return false; }
  bool ExtendedAimZone() const override { return ExtendedAimZoneOn; }
  bool BulletSloMo() const override { return BulletSloMoOn; }
  bool BreathSlowMo() const override { return BreathSlowMoOn; }
  bool TutorialNoText() const override { return false; }
  // Writes the field Sensitivity() reads, so the next read returns the new value.
  void DevSetSensitivity(float value) override { SensitivityValue = value; }

  eng::ReactiveProperty<bool> ready{false};
  int loadScreenIndex = 0;
  int BreathProfile = 0;
  float SensitivityValue = 1.f;
  bool ExtendedAimZoneOn = false;
  bool BreathSlowMoOn = false;
  bool BulletSloMoOn = false;
};

}  // namespace game::test
