// One scripted step of a scenario sequence (IScenarioRoutine) and the base every step
// shares (CommonScenario): whether a sequence waits for it, the pause after it (at least
// one frame), and the label its settings make. A step can also be started alone.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace game::proto {

class IScenarioRoutine {
 public:
  virtual ~IScenarioRoutine() = default;
  // A fresh routine for one run of the step.
  virtual eng::Routine GetRoutine() = 0;
  // Undoes what a broken-off run left going.
  virtual void Reset() {}
  virtual bool Wait() const = 0;
};

class CommonScenario : public eng::Component, public IScenarioRoutine {
 public:
  void Describe(eng::Fields& f) override;
  bool Wait() const override { return _wait; }
  float DelayAfter() const { return _delayAfter; }
  // The name the step's settings give its object ("[index] what, wait suffix").
  virtual std::string Label() const = 0;
  // Renames the object to its label, as authoring tools show it.
  void ApplyLabel();
  // A run outside any sequence (debugging).
  eng::RoutineHandle RunAlone();

 protected:
  // The pause every step ends with: _delayAfter seconds, or one frame below 0.001.
  eng::Routine CommonTail();
  int Index() const;
  std::string WaitSuffix() const;
  std::string ObjectName() const;
  // The game clock the steps' log lines give.
  static double GameTime();

  bool _wait = true;
  float _delayAfter = 0.f;
};

}  // namespace game::proto
