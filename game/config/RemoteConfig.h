// RemoteConfig: typed remote overrides of a few tuning values (project-wide service).
// Initialize reads the service's values if it already has them; otherwise it waits for
// them at most FeatureFlags.RemoteConfigMaxWaitTime seconds of real time (so a frozen game
// cannot hang the loading screen), after which the defaults stand. A missing key or a
// value that does not parse keeps the current value.
#pragma once

#include <type_traits>

#include "engine/core/Disposable.h"
#include "engine/di/Roles.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/IRemoteSettingsService.h"

namespace game {

struct CameraConfig;
struct FeatureFlags;

class RemoteConfig final : public IRemoteConfig, public eng::IInitializable, public eng::IDisposable {
 public:
  RemoteConfig(const CameraConfig& cameraConfig, const FeatureFlags& featureFlags, IRemoteSettingsService& service);
  ~RemoteConfig() override;

  // Container roles: start (needs a running engine for the time-out) and scope end.
  void Initialize() override;
  void Dispose() override;

  const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const override { return _isRemoteConfigsReady; }
  float InterstitialInterval() const override { return _interstitialInterval; }
  int BreathIndex() const override { return _breathIndex; }
  int LoadScreenIndex() const override { return _loadScreenIndex; }
  float Sensitivity() const override { return _sensitivity; }
  bool EnemiesOutline() const override { return _enemiesOutline; }
  bool ExtendedAimZone() const override { return _extendedAimZone; }
  bool BulletSloMo() const override { return _bulletSloMo; }
  bool HpBarEnabled() const { return _hpBarEnabled; }  // not set remotely, read by nothing
  bool BreathSlowMo() const override { return _breathSlowMo; }
  bool TutorialNoText() const override { return _tutorialNoText; }
  void DevSetSensitivity(float value) override { _sensitivity = value; }

  // Each returns the remote value of name, or current when it is missing or unparsable.
  float GetFloatValue(const std::string& name, float current) const;
  int GetIntValue(const std::string& name, int current) const;
  bool GetBoolValue(const std::string& name, bool current) const;
  // Enumerations travel by their number, as in the tuning records.
  template <class E>
    requires std::is_enum_v<E>
  E GetEnumValue(const std::string& name, E current) const {
    return static_cast<E>(GetIntValue(name, static_cast<int>(current)));
  }

 private:
  void Apply();

  const CameraConfig& _cameraConfig;
  const FeatureFlags& _featureFlags;
  IRemoteSettingsService& _service;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::CompositeDisposable _maxWaitTimeDisposables;

  eng::ReactiveProperty<bool> _isRemoteConfigsReady{false};
  float _interstitialInterval = 30.f;
  int _breathIndex = 0;
  int _loadScreenIndex = 0;
  float _sensitivity = 1.f;
  bool _enemiesOutline = true;
  bool _extendedAimZone = false;
  bool _bulletSloMo = true;
  bool _hpBarEnabled = true;
  bool _breathSlowMo = false;
  bool _tutorialNoText = false;
};

}  // namespace game
