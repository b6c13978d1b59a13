// StreamScheduler: the engine system that runs timed and per-frame stream work. Update work
// runs in FramePhase::Streams, per-step work in FramePhase::FixedStep. Work scheduled
// during a pass never runs in that same pass; work cancelled mid-pass never runs again.
// Owned by the engine (Engine::GetSubsystem); cancel tokens stay safe after it is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/core/Engine.h"

namespace eng {

// Which clock a timer reads: scaled game time stops at time scale 0; real time runs on.
enum class StreamClock { Scaled, Real };

class StreamScheduler final : public EngineSubsystem {
 public:
  using WorkId = uint64_t;

  explicit StreamScheduler(Engine& engine);
  ~StreamScheduler() override;
  StreamScheduler(const StreamScheduler&) = delete;
  StreamScheduler& operator=(const StreamScheduler&) = delete;

  // The running engine's scheduler, made on first use. Find does not make one and answers
  // null without a running engine (teardown paths use it).
  static StreamScheduler& Get();
  static StreamScheduler* Find();
  // Get for stream code: without a running engine it logs an error and answers null, and
  // the timed stream asking stays silent.
  static StreamScheduler* Current();

  // Runs once when `clock` has advanced `seconds` (>= 0) from now.
  WorkId AfterSeconds(double seconds, StreamClock clock, std::function<void()> action);
  // Runs every `period` seconds of `clock`, at most once a frame (a hitch skips, it does
  // not burst). A period <= 0 runs every frame.
  WorkId EverySeconds(double period, StreamClock clock, std::function<void()> action);
  // Runs once in the Streams phase of the frame `frames` after this one (0: this frame's,
  // if that pass has not started yet).
  WorkId AfterFrames(int frames, std::function<void()> action);
  // Runs in every frame's Streams phase.
  WorkId EveryFrame(std::function<void()> action);
  // Runs in every fixed step's FixedStep phase.
  WorkId EveryFixedStep(std::function<void()> action);

  // Ids are unique across schedulers, so a stale id never cancels a later engine's work.
  void Cancel(WorkId id);
  // A disposable that cancels `id`; harmless after the scheduler is gone.
  DisposablePtr CancelOnDispose(WorkId id) const;
  size_t PendingCount() const;

 private:
  struct Impl;
  Engine& _engine;
  std::shared_ptr<Impl> _impl;
  HookId _updateHook = 0;
  HookId _fixedHook = 0;
};

}  // namespace eng
