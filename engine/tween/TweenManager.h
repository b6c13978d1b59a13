// TweenManager: the per-engine owner of every tween. Tweens advance in the Tweens phase
// of the frame (after routines), in the order they were made, by the scaled or the real
// frame time. Tween and Sequence (Tween.h) are the handles callers keep; the factories of
// Tweens.h make tweens here.
//
// A tween made during a tween pass (say, in an OnComplete) first updates on the next pass.
// Killed tweens read as dead at once but are freed at the end of the next pass, so
// callbacks can kill anything, their own tween included, at any time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace eng {

class TweenManager final : public EngineSubsystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // duration in seconds (0 completes on the next pass). target: what KillTweensOf groups by.
  Tween Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* target = nullptr);
  Sequence CreateSequence();

  // Returns how many tweens were killed (tweens inside sequences count with their sequence).
  int KillAll(bool complete = false);
  // Tweens whose target or link is `target`.
  int KillTweensOf(const Object* target, bool complete = false);
  // Alive tweens that run on their own (not inside a sequence).
  size_t ActiveCount() const;

  // One pass (the engine calls this in FramePhase::Tweens).
  void Tick();

 private:
  friend class Tween;
  friend class Sequence;

  struct Item {
    float Start = 0.f;
    float Span = 0.f;
    uint32_t Slot = 0;  // a tween; Id 0 for a callback
    uint64_t Id = 0;
    std::function<void()> Callback;
  };

  struct Record {
    uint64_t Id = 0;
    bool IsSequence = false;
    // Set-up
    float Duration = 0.f;
    float Delay = 0.f;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    float EaseParam = 0.f;
    std::shared_ptr<const AnimationCurve> Curve;
    bool Relative = false;
    bool AutoKill = true;
    TweenClock Clock = TweenClock::Scaled;
    bool HasLink = false;
    Handle<Object> Link;
    const Object* Target = nullptr;
    std::function<void()> UpdateFn, CompleteFn, KillFn;
    std::unique_ptr<TweenDriver> Driver;
    // State
    double Elapsed = 0.0;  // double: a long run of float frame times must still land on the end
    int CompletedLoops = 0;
    uint64_t CreatedPass = 0;
    uint64_t ParentId = 0;  // inside a sequence: driven by it, not by the pass
    bool Started = false;
    bool Complete = false;
    bool CompleteFired = false;
    bool Paused = false;
    bool Killed = false;
    // Sequence timeline
    std::vector<Item> Items;
    float LastStart = 0.f;
    float Head = -1.f;  // playhead in the timeline; -1 before the start
    int HeadLoop = 0;
  };

  Record* Find(uint32_t slot, uint64_t id);
  const Record* Find(uint32_t slot, uint64_t id) const;
  Record* FindChild(const Item& item);
  Record& Allocate(uint32_t& slot);

  // Moves a tween to `elapsed` (its delay included) and runs what that crosses.
  void Advance(Record& r, double elapsed);
  void AdvanceValue(Record& r, double played);
  void FinishPass(Record& r, bool done, int loop);
  void AdvanceSequence(Record& r, double played);
  // Moves a sequence's playhead inside one loop, updating the children it crosses.
  void Pass(Record& seq, float from, float to, bool fireCallbacks);
  void RewindChildren(Record& seq);
  // Puts a started tween back at its start values, without callbacks.
  void ResetToStart(Record& r);
  float Eased(const Record& r, float t) const;
  void CallUpdate(Record& r);
  void CallComplete(Record& r);
  void CompleteNow(Record& r);
  void KillRecord(Record& r, bool complete);
  void Rewind(Record& r, bool pause);
  void Insert(Record& seq, float time, Tween child, bool join);
  void InsertCallback(Record& seq, float time, std::function<void()> fn);
  void Collect();

  Engine& _engine;
  HookId _hook = 0;
  std::vector<std::unique_ptr<Record>> _slots;  // records keep their address; a freed one is reset and reused
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _order;  // slots of top-level tweens in creation order
  uint64_t _pass = 0;
  bool _ticking = false;
  bool _anyKilled = false;
};

}  // namespace eng
