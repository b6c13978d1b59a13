/*
 * Starts from the camera defaults, then overlays the remote values once they arrive. Initialize
 * either applies them at once or subscribes and starts a timer; whichever of update and timer
 * comes first sets the ready flag. Apply can run more than once, and each run falls back on the
 * values the previous one left.
 */
#include "game/config/RemoteConfig.h"

#include <fmt/core.h>

#include "engine/rx/Observable.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/RemoteValueParsing.h"
#include "game/util/Logger.h"

namespace game {
namespace {
void Log(std::string_view text) { Logger::Log(EModule::RemoteConfig, text); }
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

RemoteConfig::RemoteConfig(const CameraConfig& cameraConfig, const FeatureFlags& featureFlags, IRemoteSettingsService& service)
    : _cameraConfig(cameraConfig), _featureFlags(featureFlags), _service(service) {}

RemoteConfig::~RemoteConfig() { Dispose(); }

void RemoteConfig::Initialize() {
  Log("Init start.");
  // Seeded before any Apply, because Apply uses the current values as its fallbacks.
  _breathIndex = _cameraConfig.BreathDefaultIndex;
  _sensitivity = _cameraConfig.DefaultSensitivity;
  if (_service.IsRemoteSettingsReady()) {
    Apply();
    return;
  }
  auto updates = _service.OnRemoteSettingsUpdated().Subscribe([this](const eng::Unit&) { Apply(); });
  // The same subscription sits in both groups, so the time-out can end it alone while Dispose
  // still ends whatever is left.
  _lifetimeDisposables.Add(updates);
  _maxWaitTimeDisposables.Add(updates);
  Log("Subscribed.");
  _lifetimeDisposables.Add(
      eng::Observable::Timer(_featureFlags.RemoteConfigMaxWaitTime, eng::StreamClock::Real).Subscribe([this](const eng::Unit&) {
        // An update already came: keep the subscription so later updates still apply.
        if (_isRemoteConfigsReady.Value()) return;
        // Dropping the subscription before raising the flag keeps a late update from changing
        // values that readers already rely on.
        _maxWaitTimeDisposables.Dispose();
        _isRemoteConfigsReady.SetValue(true);
      }));
}

void RemoteConfig::Dispose() {
  _maxWaitTimeDisposables.Dispose();
  _lifetimeDisposables.Dispose();
}

void RemoteConfig::Apply() {
  Log("Received.");
  _interstitialInterval = GetFloatValue("interIntv", _interstitialInterval);
  // An index outside the breath profiles would point at nothing: keep the current one.
  const int breath = GetIntValue("Breath", _breathIndex);
  // With 3 profiles, 0 to 2 are accepted, while 3 or -1 leaves the index as it was.
  if (breath >= 0 && static_cast<size_t>(breath) < _cameraConfig.BreathConfigs.size()) _breathIndex = breath;
  const int loadScreen = GetIntValue("LoadScr", _loadScreenIndex);
  if (loadScreen >= 0) _loadScreenIndex = loadScreen;
  _sensitivity = GetFloatValue("Sensitiv", _sensitivity);
  _enemiesOutline = GetBoolValue("Outline", _enemiesOutline);
  _extendedAimZone = GetBoolValue("ExtAimZone", _extendedAimZone);
  _bulletSloMo = GetBoolValue("SloMo", _bulletSloMo);
  _breathSlowMo = GetBoolValue("BreathSlow", _breathSlowMo);
  _tutorialNoText = GetBoolValue("TutorNoTxt", _tutorialNoText);
  // Raised last so that whoever reacts to the flag reads the new values.
  _isRemoteConfigsReady.SetValue(true);
  Log(fmt::format("Parsed. Breath: {}, interIntv: {}, Sensitiv: {}, Outline: {}, ExtAimZone: {}", _breathIndex,
                  FormatRemoteFloat(_interstitialInterval), FormatRemoteFloat(_sensitivity), BoolText(_enemiesOutline),
                  BoolText(_extendedAimZone)));
}

float RemoteConfig::GetFloatValue(const std::string& name, float current) const {
  float v = current;
  // The current value goes out as the text default, so a missing key parses back to it.
  return ParseRemoteFloat(_service.GetRemoteValue(name, FormatRemoteFloat(current)), v) ? v : current;
}

int RemoteConfig::GetIntValue(const std::string& name, int current) const {
  int v = current;
  return ParseRemoteInt(_service.GetRemoteValue(name, FormatRemoteInt(current)), v) ? v : current;
}

bool RemoteConfig::GetBoolValue(const std::string& name, bool current) const {
  // There is no failure case here: any text other than "1" reads as false.
  return ParseRemoteBool(_service.GetRemoteValue(name, FormatRemoteBool(current)));
}

}  // namespace game
