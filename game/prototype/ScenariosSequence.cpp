/*
 * Plays a list of steps gathered once, on creation, through one main routine that starts a child
 * routine per step. The handles of both are kept so that Break can stop them, and the running flag
 * keeps Run and Break strictly alternating.
 */
#include "game/prototype/ScenariosSequence.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/prototype/CommonScenario.h"

namespace game::proto {

void ScenariosSequence::Describe(eng::Fields& f) { f.Field("loop", _loop); }

void ScenariosSequence::OnCreate() {
  _scenarios.clear();
  GetGameObject()->GetComponentsInChildren(_scenarios, true);
}

void ScenariosSequence::Run() {
  if (_running) {
    eng::Log::Warningf("Prototype", "{} is running already", GetGameObject()->GetName());
    return;
  }
  _running = true;
  ++_runs;
  _childCoroutines.clear();
  _mainCoroutine = eng::StartRoutine(this, RunRoutine());
}

eng::Routine ScenariosSequence::RunRoutine() {
  do {
    bool waited = false;
    for (IScenarioRoutine* step : _scenarios) {
      const eng::RoutineHandle h = eng::StartRoutine(this, step->GetRoutine());
      _childCoroutines.push_back(h);
      // The step is started before this check, so one that is not waited for is already under way
      // when the next begins.
      if (step->Wait()) {
        waited = true;
        co_await h;
      }
    }
    // A loop of steps none waits for must still give the frame back.
    if (_loop && !waited) co_await eng::WaitFrames(1);
  } while (_loop && !_scenarios.empty());
}

void ScenariosSequence::Break() {
  if (!_running) {
    eng::Log::Warningf("Prototype", "{} is not running, but you tried to break", GetGameObject()->GetName());
    return;
  }
  _running = false;
  const eng::RoutineHandle main = _mainCoroutine;
  _mainCoroutine = eng::RoutineHandle();
  // The main routine stops first, so it cannot start another step while the children are being
  // stopped. Steps are reset last, once none of their routines is running.
  main.Stop();
  const std::vector<eng::RoutineHandle> children = std::move(_childCoroutines);
  _childCoroutines.clear();
  for (const eng::RoutineHandle& h : children) h.Stop();
  for (IScenarioRoutine* step : _scenarios) step->Reset();
}

}  // namespace game::proto
