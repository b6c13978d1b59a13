// SplineFollower: moves its object along a Spline at a follow speed, on scaled game time.
// It reports the fraction covered, wraps or stops at the end, and calls trigger handlers
// each time it crosses a trigger point. The follower owns its triggers and handlers; the
// spline belongs to whoever owns its object and is held by weak handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace eng {

struct SplineTrigger {
  float Fraction = 0.f;
  std::string Name;

  void Describe(Fields& f) {
    f.Field("fraction", Fraction);
    f.Field("name", Name);
  }
};

struct SplineTriggerEvent {
  int Index = 0;         // of the trigger on the follower
  float Fraction = 0.f;  // of the trigger
  int Direction = 1;     // +1 crossed going forward, -1 going back
};

class SplineFollower final : public Component {
 public:
  enum class Wrap { Clamp = 0, Loop = 1 };
  using TriggerHandler = std::function<void(const SplineTriggerEvent&)>;
  using EndHandler = std::function<void(int direction)>;

  // --- Path ---
  Spline* GetSpline() const { return _spline.Get(); }
  void SetSpline(Spline* spline) { _spline = spline; }
  Wrap GetWrap() const { return _wrap; }
  void SetWrap(Wrap w) { _wrap = w; }

  // --- Motion ---
  // Metres per second along the curve; 0 holds, negative goes back. Settable at any time.
  float GetSpeed() const { return _speed; }
  void SetSpeed(float metresPerSecond) { _speed = metresPerSecond; }
  // Off: the follower neither moves nor places its object.
  bool IsFollowing() const { return _follow; }
  void SetFollow(bool on);
  // Paused: the object stays placed where it is on the curve.
  bool IsPaused() const { return _paused; }
  void Pause() { _paused = true; }
  void Resume() { _paused = false; }
  // 0..1 of the curve covered.
  float GetFraction() const { return _fraction; }
  // Jumps to a fraction without crossing triggers in between.
  void SetFraction(float fraction);
  // Back to `fraction` (the start by default), unpaused, and the object placed there.
  void Restart(float fraction = 0.f);
  // Turns the object along the curve (forward = tangent, with the curve's roll).
  bool GetOrientToPath() const { return _orient; }
  void SetOrientToPath(bool on) { _orient = on; }

  // --- Triggers and events ---
  int AddTrigger(float fraction, std::string name = {}, TriggerHandler handler = {});
  void SetTriggerHandler(int index, TriggerHandler handler);
  size_t TriggerCount() const { return _triggers.size(); }
  const SplineTrigger& GetTrigger(size_t i) const { return _triggers[i]; }
  // Fires for every trigger crossed, after that trigger's own handler.
  void SetOnTriggerCrossed(TriggerHandler handler) { _onTrigger = std::move(handler); }
  // Fires on reaching an end: Clamp when stopping at 1 (or at 0 going back), Loop each lap.
  void SetOnEndReached(EndHandler handler) { _onEnd = std::move(handler); }

  // Moves by deltaTime seconds of travel (the follower's own update does this every frame).
  void Advance(float deltaTime);

  void Describe(Fields& f) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Crossing {
    float At;   // unwrapped position along travel
    int Index;  // trigger index, or -1 for an end
  };
  void Place();

  Handle<Spline> _spline;
  float _speed = 5.f;
  bool _follow = true;
  Wrap _wrap = Wrap::Clamp;
  bool _orient = true;
  float _fraction = 0.f;
  std::vector<SplineTrigger> _triggers;
  bool _paused = false;
  std::vector<TriggerHandler> _handlers;  // by trigger index
  TriggerHandler _onTrigger;
  EndHandler _onEnd;
  std::vector<Crossing> _crossings;  // scratch, reused each frame
};

}  // namespace eng
