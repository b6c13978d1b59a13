/*
 * Passes each gameplay moment on to the static event catalogue, keeping no state of its own; a
 * completed level also goes to the attribution milestones.
 */
#include "game/services/GameplayAnalytics.h"

#include "game/services/KorvantaSDK.h"
#include "game/services/MetricsEvents.h"

namespace game {

void GameplayAnalytics::SendLevelStartEvent(int level) { MetricsEvents::NotifyLevelStart(level); }

void GameplayAnalytics::SendLevelEndEvent(int level, bool completed) {
  // Failed levels skip this call, so a milestone level counts only when it is won.
  if (completed) KorvantaSDK::ReportLevelAchieved(level);
  MetricsEvents::NotifyLevelCompleted(level, completed);
}

void GameplayAnalytics::SendTutorialEvent(const std::string& name) { MetricsEvents::SendReportEvent(name); }

void GameplayAnalytics::SendThermalActivated(int level, bool activated) {
  MetricsEvents::NotifyThermalActivated(level, activated);
}

}  // namespace game
