// ScenariosSequence: runs the scripted steps found under its object, in hierarchy order.
// A step the sequence waits for must end before the next starts; one it does not wait
// for runs beside the following ones. Once run, a sequence counts as running until it is
// broken off (also after its last step), which stops every step it started and resets
// them all.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace game::proto {

class IScenarioRoutine;

class ScenariosSequence final : public eng::Component {
 public:
  ScenariosSequence() = default;
  ScenariosSequence(const ScenariosSequence& o) : eng::Component(o), _loop(o._loop) {}
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  void SetLoop(bool loop) { _loop = loop; }
  void Run();
  void Break();
  bool IsRunning() const { return _running; }
  // True once the last step of a run has been started and waited for.
  bool IsFinished() const { return _running && !_mainCoroutine.IsRunning(); }
  const std::vector<IScenarioRoutine*>& Scenarios() const { return _scenarios; }
  // How many runs have started.
  int Runs() const { return _runs; }

 private:
  eng::Routine RunRoutine();

  bool _loop = false;
  std::vector<IScenarioRoutine*> _scenarios;
  eng::RoutineHandle _mainCoroutine;
  bool _running = false;  // set from Run() until Break()
  int _runs = 0;
  std::vector<eng::RoutineHandle> _childCoroutines;
};

}  // namespace game::proto
