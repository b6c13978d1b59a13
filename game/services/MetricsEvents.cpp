/*
 * Builds the analytics events and sends each one to two services, "metrics" and "quorblet",
 * through a single log. Callers use the Notify and On methods, which choose the event name and
 * parameters and hand them to SendToBoth or, for level start and end, to SendLevelEvent. The log
 * pointer and the interstitial number are process-wide state shared by these static methods.
 */
#include "game/services/MetricsEvents.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {
namespace {

// Not owned: a log given to UseLog must stay alive until it is replaced or reset with null.
AnalyticsLog* g_log = nullptr;
int g_interstitialNumber = 0;

// Each parameter brings its own leading space, so the result can be appended straight to an event
// name: level 7 gives " level_number 7".
std::string Describe(const std::vector<EventParam>& params) {
  std::string s;
  for (const auto& p : params) {
    s += ' ' + p.Key + ' ';
    std::visit(
        [&s](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The branch is chosen at compile time for each type the variant can hold; a plain if
          // would not compile, as std::to_string takes no string.
          if constexpr (std::is_same_v<V, bool>) s += v ? "True" : "False";
          else if constexpr (std::is_same_v<V, int>) s += std::to_string(v);
          else s += v;
        },
        p.Value);
  }
  return s;
}

}  // namespace

void MetricsEvents::UseLog(AnalyticsLog* log) { g_log = log; }
AnalyticsLog& MetricsEvents::Log() { return g_log ? *g_log : AnalyticsLog::Instance(); }
int MetricsEvents::InterstitialNumber() { return g_interstitialNumber; }
void MetricsEvents::ResetSession() { g_interstitialNumber = 0; }

void MetricsEvents::SendToBoth(const std::string& name, const std::vector<EventParam>& params) {
  Log().Send({"metrics", name, params});
  Log().Send({"quorblet", name, params});
}

void MetricsEvents::SendLevelEvent(const char* caller, const char* name, int level, const std::vector<EventParam>& extra) {
  std::vector<EventParam> params{{kLevelNumber, level}};
  for (const auto& e : extra) {
    // Checks against the list built so far, so an extra can neither replace level_number nor
    // repeat an earlier extra. The first value stays, the later one is logged as an error and
    // dropped, and the event is still sent.
    const bool present = std::any_of(params.begin(), params.end(), [&e](const EventParam& p) { return p.Key == e.Key; });
    if (present) {
      eng::Log::Error("Korvanta", std::string(caller) + " already contain key " + e.Key);
      continue;
    }
    params.push_back(e);
  }
  Log().Send({"metrics", name, params});
  eng::Log::Info("Korvanta", std::string(name) + Describe(params));
  Log().Send({"quorblet", name, params});
}

void MetricsEvents::NotifyLevelStart(int level, const std::vector<EventParam>& extra) {
  SendLevelEvent("NotifyLevelStart", kLevelStart, level, extra);
}

// The outcome is carried by the event name, not by a parameter.
void MetricsEvents::NotifyLevelCompleted(int level, bool completed, const std::vector<EventParam>& extra) {
  SendLevelEvent("NotifyLevelCompleted", completed ? kLevelCompleted : kLevelFailed, level, extra);
}

void MetricsEvents::NotifyThermalActivated(int level, bool activated) {
  SendToBoth(kThermalActivated, {{kLevelNumber, level}, {kActivated, activated}});
  eng::Log::Infof("Korvanta", "{0} level_number {1}, activated {2}", kThermalActivated, level, activated);
}

void MetricsEvents::SendReportEvent(const std::string& name) { SendToBoth(name, {}); }

void MetricsEvents::OnInterstitialOpened(const std::string& placement) {
  // Raised before sending, so the first interstitial is number 1. Its paid, completed and closed
  // events read the same number until another one opens, which ties them together.
  ++g_interstitialNumber;
  SendToBoth(kInterstitialStart, {{kPlacement, placement}, {kInterstitialNumber, g_interstitialNumber}});
}
void MetricsEvents::OnInterstitialCompleted(const std::string& placement) {
  SendToBoth(kInterstitialComplete, {{kPlacement, placement}, {kInterstitialNumber, g_interstitialNumber}});
}
void MetricsEvents::OnInterstitialClosed(const std::string& placement) {
  SendToBoth(kInterstitialClose, {{kPlacement, placement}, {kInterstitialNumber, g_interstitialNumber}});
}
void MetricsEvents::OnInterstitialPaid(const std::string& placement) {
  SendToBoth(kInterstitialPay, {{kPlacement, placement}, {kInterstitialNumber, g_interstitialNumber}});
}
// Carries no interstitial number: a showing that failed never opened, and the current number
// belongs to an earlier one.
void MetricsEvents::OnInterstitialShowFailed(const std::string& placement, int errorCode) {
  SendToBoth(kInterstitialFail, {{kPlacement, placement}, {kErrorCode, errorCode}});
}
// Rewarded events carry the placement alone and leave the interstitial number untouched.
void MetricsEvents::OnRewardedOpened(const std::string& placement) { SendToBoth(kRewardedStart, {{kPlacement, placement}}); }
void MetricsEvents::OnRewardedCompleted(const std::string& placement) {
  SendToBoth(kRewardedComplete, {{kPlacement, placement}});
}
void MetricsEvents::OnRewardedShowFailed(const std::string& placement, int errorCode) {
  SendToBoth(kRewardedFail, {{kPlacement, placement}, {kErrorCode, errorCode}});
}

}  // namespace game
