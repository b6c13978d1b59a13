// Tween and Sequence: handles to tweens that the TweenManager owns and runs. A handle is
// a weak reference: copy and keep it as long as you like; once the tween has ended (it
// completed and auto-killed, or was killed, or its link object was destroyed) every call
// on the handle does nothing and the queries read as dead. Never a dangling pointer.
//
//   tween::Move(door->GetTransform(), openPos, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Latch(); });
//
// Set a tween up right after making it: it first updates on the next tween pass (the
// Tweens phase of the frame). Setting up after it started applies from then on, except
// SetRelative and SetDelay, which are read when it starts.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace eng {

class AnimationCurve;
class Object;

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop starts where the last ended (sequences treat it as Restart)
};

// Which clock advances a tween: game time stops at time scale 0, real time runs on.
enum class TweenClock : uint8_t { Scaled, Real };

class Tween {
 public:
  Tween() = default;

  bool IsAlive() const;
  bool IsPlaying() const;  // alive, started or waiting out its delay, not paused, not complete
  bool IsPaused() const;
  bool IsComplete() const;  // alive and at its end (only with SetAutoKill(false))
  float Duration() const;   // one loop, without the delay; a sequence's whole timeline
  float Elapsed() const;    // time advanced so far, the delay included
  int CompletedLoops() const;

  // --- Set-up (chainable) ---
  Tween& SetEase(Ease ease, float overshootOrPeriod = 0.f);
  Tween& SetEase(const AnimationCurve& curve);
  // Number of plays; -1 loops forever (a tween inside a sequence plays once per loop here).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // The end value is an offset from the value found when the tween starts.
  Tween& SetRelative(bool relative = true);
  Tween& SetClock(TweenClock clock);
  // Off: the tween stays alive, complete, after its end, so Rewind and Restart work on it.
  Tween& SetAutoKill(bool autoKill);
  // Killed (without completing) once `target` is destroyed; also makes it a tween of that
  // target for KillTweensOf.
  Tween& SetLink(Object* target);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // --- Control (const: a handle names the tween, it is not the tween) ---
  // complete: jump to the end first (end values set, OnComplete called).
  void Kill(bool complete = false) const;
  // Jumps to the end; with auto-kill on (the default) that ends the tween.
  void Complete() const;
  void Pause() const;
  void Play() const;
  // Back to the start values, paused.
  void Rewind() const;
  // From the start again, playing (the delay included).
  void Restart() const;

  bool operator==(const Tween& o) const { return _slot == o._slot && _id == o._id; }

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint64_t id) : _slot(slot), _id(id) {}
  uint32_t _slot = 0;
  uint64_t _id = 0;  // unique for the process, so an old handle never names a new tween
};

// A timeline of tweens, intervals and callbacks played as one tween. Add to it before it
// starts; an added tween belongs to the sequence from then on (its own clock, auto-kill
// and pause are the sequence's). Infinite loops of an added tween play once. A sequence
// plays its timeline at an even pace: its own ease is not used.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the same start as the item added last.
  Sequence& Join(Tween tween);
  Sequence& Insert(float time, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint64_t id) : Tween(slot, id) {}
};

}  // namespace eng
