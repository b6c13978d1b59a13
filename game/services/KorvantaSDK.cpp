/*
 * Connects the advertisement mediation to analytics: the constructor subscribes to the mediation's
 * events, and the handlers pass them to the event catalogue, count finished videos in the settings
 * and ask for the next interstitial. Start must run after construction to initialise the mediation
 * and begin the first load. The mediation and settings are held by reference, so both have to
 * outlive this object.
 */
#include "game/services/KorvantaSDK.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/services/IAdsMediation.h"
#include "game/services/MetricsEvents.h"

namespace game {
namespace {

KorvantaSDK* g_current = nullptr;

// Attribution reports share the catalogue's log and differ from other events by their service
// name.
void Attribution(const std::string& name, const char* key, int value) {
  MetricsEvents::Log().Send({"attribution", name, {{key, value}}});
}

}  // namespace

KorvantaSettings KorvantaSettings::FromSettings(const eng::Settings& s) {
  return {s.GetString("Korvanta.AppName", "Longshot"), s.GetString("Korvanta.MediationAppKey"),
          s.GetString("Korvanta.QuorbletApiKey"), s.GetString("Korvanta.AttributionDevKey")};
}

KorvantaSDK* KorvantaSDK::Current() { return g_current; }

KorvantaSDK::KorvantaSDK(IAdsMediation& mediation, eng::Settings& settings) : _mediation(mediation), _settings(settings) {
  // The newest instance becomes the current one, replacing an earlier one without destroying it.
  g_current = this;
  auto& m = _mediation;
  _subscriptions.Add(m.InterstitialOpened().Subscribe([](const std::string& p) { MetricsEvents::OnInterstitialOpened(p); }));
  _subscriptions.Add(m.InterstitialCompleted().Subscribe([this](const std::string& p) {
    MetricsEvents::OnInterstitialCompleted(p);
    // Only completed interstitials are counted; one closed early reaches just the Closed handler.
    CountCompleted(kInterstitialCountKey, 15, "interstitial_watched");
  }));
  _subscriptions.Add(m.InterstitialClosed().Subscribe([this](const std::string& p) {
    MetricsEvents::OnInterstitialClosed(p);
    // Showing uses up the loaded interstitial, so its closing is the moment to ask for the next
    // one.
    RequestInterstitial();
  }));
  _subscriptions.Add(m.InterstitialPaid().Subscribe([](const std::string& p) { MetricsEvents::OnInterstitialPaid(p); }));
  // The failure event carries only an error code, so the report names the default placement.
  _subscriptions.Add(m.InterstitialShowFailed().Subscribe(
      [](const int& code) { MetricsEvents::OnInterstitialShowFailed(kPlacementDefault, code); }));
  _subscriptions.Add(m.RewardedOpened().Subscribe([](const std::string& p) { MetricsEvents::OnRewardedOpened(p); }));
  _subscriptions.Add(m.Rewarded().Subscribe([this](const std::string& p) {
    MetricsEvents::OnRewardedCompleted(p);
    CountCompleted(kRewardedCountKey, 25, "rewarded_watched");
  }));
  _subscriptions.Add(m.RewardedShowFailed().Subscribe(
      [](const int& code) { MetricsEvents::OnRewardedShowFailed(kPlacementDefault, code); }));
}

KorvantaSDK::~KorvantaSDK() {
  _subscriptions.Dispose();
  // If a second instance was created later, destroying the first must not clear the pointer to the
  // second.
  if (g_current == this) g_current = nullptr;
}

void KorvantaSDK::Start(const KorvantaSettings& settings) {
  eng::Log::Info("Korvanta", "initialising " + settings.AppName);
  _mediation.SetRestrictedFlags(false, false);
  _mediation.Init(settings.MediationAppKey);
  RequestInterstitial();
}

void KorvantaSDK::ShowInterstitialVideo(const std::string& placement) { _mediation.ShowInterstitial(placement); }
void KorvantaSDK::ShowRewardedVideo(const std::string& placement) { _mediation.ShowRewardedVideo(placement); }
void KorvantaSDK::RequestInterstitial() { _mediation.LoadInterstitial(); }
void KorvantaSDK::OnApplicationPause(bool paused) { _mediation.SetPaused(paused); }

int KorvantaSDK::InterstitialVideoCount() const { return _settings.GetInt(kInterstitialCountKey, 0); }
int KorvantaSDK::RewardedVideoCount() const { return _settings.GetInt(kRewardedCountKey, 0); }

// Raises the stored count by one and reports it at every fifth video up to reportUpTo. With a
// limit of 15, counts 5, 10 and 15 are reported, while 12 and 20 are not. Settings without a path
// are counted in memory only, and a failed save is logged but does not stop the report.
void KorvantaSDK::CountCompleted(const char* key, int reportUpTo, const char* reportName) {
  const int count = _settings.GetInt(key, 0) + 1;
  _settings.SetInt(key, count);
  if (!_settings.Path().empty() && !_settings.Save()) eng::Log::Warning("Korvanta", std::string("could not keep ") + key);
  if (count % 5 == 0 && count <= reportUpTo) Attribution(reportName, "count", count);
}

void KorvantaSDK::ReportLevelAchieved(int level) {
  // The level > 0 test matters because 0 % 5 is also 0. Level 10 is reported; 12 and 25 are not.
  if (level > 0 && level % 5 == 0 && level <= 20) Attribution("level_achieved", MetricsEvents::kLevelNumber, level);
}

}  // namespace game
