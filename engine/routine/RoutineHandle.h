// RoutineHandle: a weak reference to a running routine. Copy it freely and keep it after
// the routine ended: a handle to a finished or stopped routine reads as not running and
// stopping it does nothing. The scheduler owns the routine itself.
#pragma once

#include <cstdint>

namespace eng {

class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const;
  // Stops the routine (its frame is destroyed at once, or when it next suspends if it is
  // the one running now). No-op on a dead handle.
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint64_t id) : _slot(slot), _id(id) {}
  uint32_t _slot = 0;
  uint64_t _id = 0;  // unique for the process, so an old handle never names a new routine
};

}  // namespace eng
