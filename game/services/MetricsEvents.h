// MetricsEvents: the catalogue of analytics events and their parameters, and the one place
// that sends them, to the app-metrics service and the publisher's analytics service.
#pragma once

#include <string>
#include <vector>

#include "game/services/AnalyticsLog.h"

namespace game {

class MetricsEvents {
 public:
  static constexpr const char* kLevelStart = "game_start_level";
  static constexpr const char* kLevelCompleted = "game_complete_level";
  static constexpr const char* kLevelFailed = "game_fail_level";
  static constexpr const char* kThermalActivated = "game_thermal_activated";
  static constexpr const char* kInterstitialStart = "ad_interstitial_start";
  static constexpr const char* kInterstitialComplete = "ad_interstitial_complete";
  static constexpr const char* kInterstitialClose = "ad_interstitial_close";
  static constexpr const char* kInterstitialFail = "ad_interstitial_fail";
  static constexpr const char* kInterstitialPay = "ad_interstitial_pay";
  static constexpr const char* kRewardedStart = "ad_rewarded_start";
  static constexpr const char* kRewardedComplete = "ad_rewarded_complete";
  static constexpr const char* kRewardedFail = "ad_rewarded_fail";
  static constexpr const char* kBannerShow = "ad_banner_show";
  static constexpr const char* kPlacement = "placement";
  static constexpr const char* kInterstitialNumber = "interstitial_number";
  static constexpr const char* kLevelNumber = "level_number";
  static constexpr const char* kActivated = "activated";
  static constexpr const char* kErrorCode = "error_code";
  static constexpr const char* kKeyJoiner = "__";

  // Where events go; the data folder's log unless a test gives its own (null: back to it).
  static void UseLog(AnalyticsLog* log);
  static AnalyticsLog& Log();
  // Interstitials opened since the process started.
  static int InterstitialNumber();
  static void ResetSession();

  static void NotifyLevelStart(int level, const std::vector<EventParam>& extra = {});
  static void NotifyLevelCompleted(int level, bool completed, const std::vector<EventParam>& extra = {});
  static void NotifyThermalActivated(int level, bool activated);
  // An event with no parameters (tutorial steps).
  static void SendReportEvent(const std::string& name);

  static void OnInterstitialOpened(const std::string& placement);
  static void OnInterstitialCompleted(const std::string& placement);
  static void OnInterstitialClosed(const std::string& placement);
  static void OnInterstitialPaid(const std::string& placement);
  static void OnInterstitialShowFailed(const std::string& placement, int errorCode);
  static void OnRewardedOpened(const std::string& placement);
  static void OnRewardedCompleted(const std::string& placement);
  static void OnRewardedShowFailed(const std::string& placement, int errorCode);

 private:
  static void SendToBoth(const std::string& name, const std::vector<EventParam>& params);
  static void SendLevelEvent(const char* caller, const char* name, int level, const std::vector<EventParam>& extra);
};

}  // namespace game
