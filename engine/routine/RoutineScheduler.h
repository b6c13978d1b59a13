// RoutineScheduler: the per-engine owner of every running routine. It resumes them in
// the Routines phase of the frame (after components' updates, services and streams),
// in the order they were started, and stops them with their owner: a component (through
// the engine's disable listener, the moment its object deactivates or it is destroyed)
// or a RoutineRunner (when the runner is destroyed).
//
// Clocks: WaitSeconds counts scaled game time (Time::TimeSinceStart), WaitRealSeconds the
// unscaled clock, WaitFrames the engine's frame counter. A wait armed during a frame is
// first checked on the next frame's pass (armed between frames, on the coming one), so no
// wait ever resumes inside the call that armed it. A routine waiting for another one that
// ends during a pass resumes in that same pass, whichever was started first.
// A stopped routine's frame is destroyed at once, or, if it is on the stack (it stopped
// itself, or its owner went away inside it), as soon as control is back in the scheduler.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace eng {

class RoutineScheduler final : public EngineSubsystem {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  RoutineHandle StartForRunner(uint64_t runnerId, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component* owner);
  void StopAllOfRunner(uint64_t runnerId);

  bool IsRunning(RoutineHandle routine) const;
  size_t RunningCount() const;
  size_t CountOwnedBy(const Component* owner) const;
  size_t CountOwnedByRunner(uint64_t runnerId) const;
  bool IsOwnedByRunner(RoutineHandle routine, uint64_t runnerId) const;

  // One pass over the suspended routines (the engine calls this in FramePhase::Routines).
  void Tick();

  // --- Used by the awaiters of Routine ---
  void Arm(uint32_t slot, Wait wait);
  void StartNested(uint32_t parentSlot, Routine::CoroHandle child);

 private:
  enum class OwnerKind : uint8_t { None, Component, Runner };
  struct Entry {
    Routine::CoroHandle Coro;
    uint64_t Id = 0;  // 0: a free slot
    OwnerKind Owner = OwnerKind::None;
    Handle<Component> OwnerHandle;
    const Component* OwnerRaw = nullptr;
    uint64_t RunnerId = 0;
    uint64_t ChildId = 0;  // the nested routine this one awaits, stopped with it
    uint32_t ChildSlot = 0;
    Wait Pending;
    int64_t ArmedFrame = 0;
    int64_t ResumeFrame = 0;
    double Until = 0.0;
    bool Armed = false;
    bool Running = false;
    bool Dead = false;  // stopped or finished; its frame waits for a safe moment to go
  };

  RoutineHandle Launch(Routine::CoroHandle coro, OwnerKind kind, Component* owner, uint64_t runnerId);
  uint32_t AllocateSlot();
  void Resume(uint32_t slot);
  void Kill(uint32_t slot);
  // Destroys the frames of dead routines, unless some routine is on the stack right now.
  void Reap();
  bool IsLive(uint32_t slot, uint64_t id) const;
  bool Ready(uint32_t slot, int64_t frame, double scaled, double real);
  void OnComponentDisabled(Component* c);
  void TryResume(uint32_t slot, int64_t frame, double scaled, double real);

  Engine& _engine;
  HookId _hook = 0;
  HookId _listener = 0;
  std::vector<Entry> _entries;
  std::vector<uint32_t> _free;
  std::vector<std::pair<uint32_t, uint64_t>> _order;  // start order; stale pairs dropped after a pass
  std::vector<uint32_t> _graveyard;                   // dead slots whose frames still exist
  std::unordered_map<const Component*, uint32_t> _ownerCounts;
  size_t _running = 0;
  std::vector<uint64_t> _ended;  // routines that ended during the current pass
  bool _ticking = false;
  int _depth = 0;  // routines resumed and frames being destroyed, nested
};

}  // namespace eng
