// KorvantaSDK: the publisher's services as the game sees them: it starts the advertisement
// mediation, forwards its callbacks to the event catalogue, counts completed videos in the
// persistent settings and sends the attribution reports. One per process; the start-up
// component starts it. Its keys are settings and never appear in a log line.
#pragma once

#include <string>

#include "engine/core/Disposable.h"

namespace eng {
class Settings;
}

namespace game {

class IAdsMediation;

// The build's publisher settings (read from the persistent settings; none is fixed here).
struct KorvantaSettings {
  std::string AppName;
  std::string MediationAppKey;
  std::string QuorbletApiKey;     // a 36-character GUID
  std::string AttributionDevKey;
  static KorvantaSettings FromSettings(const eng::Settings& s);
};

class KorvantaSDK {
 public:
  static constexpr const char* kInterstitialCountKey = "Korvanta.InterstitialVideoCount";
  static constexpr const char* kRewardedCountKey = "Korvanta.RewardedVideoCount";
  static constexpr const char* kPlacementDefault = "Default";

  // The one the game uses; null until a start-up made one current.
  static KorvantaSDK* Current();
  KorvantaSDK(IAdsMediation& mediation, eng::Settings& settings);
  ~KorvantaSDK();
  KorvantaSDK(const KorvantaSDK&) = delete;
  KorvantaSDK& operator=(const KorvantaSDK&) = delete;

  // Starts the mediation with the settings' key and asks for the first interstitial.
  void Start(const KorvantaSettings& settings);
  void ShowInterstitialVideo(const std::string& placement);
  void ShowRewardedVideo(const std::string& placement);
  void RequestInterstitial();
  void OnApplicationPause(bool paused);
  IAdsMediation& Mediation() { return _mediation; }

  int InterstitialVideoCount() const;
  int RewardedVideoCount() const;
  // A completed level on 5, 10, 15 or 20 is reported as achieved.
  static void ReportLevelAchieved(int level);

 private:
  void CountCompleted(const char* key, int reportUpTo, const char* reportName);

  IAdsMediation& _mediation;
  eng::Settings& _settings;
  eng::CompositeDisposable _subscriptions;
};

}  // namespace game
