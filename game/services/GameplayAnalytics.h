// GameplayAnalytics: the gameplay moments the game reports, forwarded to the event
// catalogue. Project-wide. (The frame-time figure its predecessors kept had no reader and
// is left out.)
#pragma once

#include <string>

namespace game {

class IGameplayAnalytics {
 public:
  virtual ~IGameplayAnalytics() = default;
  virtual void SendLevelStartEvent(int level) = 0;
  virtual void SendLevelEndEvent(int level, bool completed) = 0;
  virtual void SendTutorialEvent(const std::string& name) = 0;
  virtual void SendThermalActivated(int level, bool activated) = 0;
};

class GameplayAnalytics final : public IGameplayAnalytics {
 public:
  void SendLevelStartEvent(int level) override;
  // A completed level is reported to attribution first.
  void SendLevelEndEvent(int level, bool completed) override;
  void SendTutorialEvent(const std::string& name) override;
  void SendThermalActivated(int level, bool activated) override;
};

}  // namespace game
