// RoutineRunner: how a service (a plain class with no object of its own) owns routines.
// The service keeps a runner as a member; the runner's routines are stopped, and their
// frames destroyed, when the runner is destroyed with its service. A runner outliving
// the engine is harmless: the engine took its routines down with it.
#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"

namespace eng {

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Routine routine);
  // Stops one routine of this runner (a handle from elsewhere is left alone).
  void Stop(RoutineHandle routine);
  void StopAll();
  size_t RunningCount() const;

 private:
  uint64_t _id;
};

}  // namespace eng
