/*
 * Moves an object along a spline by turning speed and elapsed time into a fraction of the curve's
 * length. Each frame OnUpdate hands the delta to Advance, which collects the trigger points and
 * ends passed, stores the new fraction, lets Place write the transform and then runs the handlers.
 * The setters go through Place too, but report no crossings. Triggers and their handlers sit in
 * two parallel vectors matched by index.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// More laps than this in one frame means a runaway speed; the rest are not reported.
constexpr int kMaxLapsPerStep = 16;

}  // namespace

void SplineFollower::SetFollow(bool on) {
  _follow = on;
  if (on) Place();
}

// Loop keeps the fractional part, so 1.25 becomes 0.25, -0.25 becomes 0.75 and 1 becomes 0; Clamp
// turns the same inputs into 1, 0 and 1. With following off the value is stored and the object
// stays put.
void SplineFollower::SetFraction(float fraction) {
  _fraction = _wrap == Wrap::Loop ? fraction - std::floor(fraction) : std::clamp(fraction, 0.f, 1.f);
  if (_follow) Place();
}

void SplineFollower::Restart(float fraction) {
  _paused = false;
  SetFraction(fraction);
}

int SplineFollower::AddTrigger(float fraction, std::string name, TriggerHandler handler) {
  _triggers.push_back(SplineTrigger{std::clamp(fraction, 0.f, 1.f), std::move(name)});
  // Triggers filled in through Describe bring no handlers, so this vector can be shorter. Resizing
  // pads it with empty handlers and puts the new one at its trigger's index.
  _handlers.resize(_triggers.size());
  _handlers.back() = std::move(handler);
  return static_cast<int>(_triggers.size()) - 1;
}

void SplineFollower::SetTriggerHandler(int index, TriggerHandler handler) {
  if (index < 0 || static_cast<size_t>(index) >= _triggers.size()) return;
  _handlers.resize(_triggers.size());
  _handlers[static_cast<size_t>(index)] = std::move(handler);
}

void SplineFollower::Place() {
  const Spline* spline = _spline.Get();
  Transform* t = GetTransform();
  // A curve needs at least two points; with fewer, the object keeps its transform.
  if (!spline || !t || spline->GetPoints().size() < 2) return;
  const SplineCurve& curve = spline->Curve();
  if (_orient) {
    const Quat look = LookRotation(curve.Tangent(_fraction), axis::Up);
    // Roll is the right-hand factor, so it turns the object about its own forward axis before look
    // points that axis along the tangent.
    t->SetPositionAndRotation(curve.Evaluate(_fraction), look * AngleAxis(curve.Roll(_fraction), axis::Forward));
  } else {
    t->SetPosition(curve.Evaluate(_fraction));
  }
}

void SplineFollower::Advance(float dt) {
  const Spline* spline = _spline.Get();
  // Direction comes from the sign of the speed alone; a zero or negative dt does nothing.
  if (!_follow || _paused || dt <= 0.f || _speed == 0.f || !spline) return;
  const float length = spline->Length();
  if (length <= 0.f) return;
  const float x0 = _fraction;
  // At 5 m/s, 0.1 s on a 10 m curve adds 0.05 to the fraction.
  float x1 = x0 + _speed * dt / length;
  const int dir = _speed > 0.f ? 1 : -1;
  if (_wrap == Wrap::Clamp) x1 = std::clamp(x1, 0.f, 1.f);
  else x1 = std::clamp(x1, x0 - kMaxLapsPerStep, x0 + kMaxLapsPerStep);

  // Everything passed on the way from x0 to x1, in unwrapped positions. Arriving at a
  // point crosses it; leaving the point one stands on does not.
  _crossings.clear();
  const bool loop = _wrap == Wrap::Loop;
  auto crossed = [&](float at) { return dir > 0 ? (at > x0 && at <= x1) : (at < x0 && at >= x1); };
  for (size_t i = 0; i < _triggers.size(); ++i) {
    const float f = _triggers[i].Fraction;
    if (!loop) {
      if (crossed(f)) _crossings.push_back({f, static_cast<int>(i)});
      continue;
    }
    // On a loop the point at 0 and the one at 1 are the same place: count it once a lap.
    const float base = f >= 1.f ? 0.f : f;
    // The first k puts the point at or below the lower end of the step, so no lap is missed. Going
    // from 0.9 to 1.2 with a trigger at 0.1, k = 0 gives 0.1, not crossed, and k = 1 gives 1.1,
    // crossed.
    for (float k = std::floor(std::min(x0, x1) - base); base + k <= std::max(x0, x1); k += 1.f)
      if (crossed(base + k)) _crossings.push_back({base + k, static_cast<int>(i)});
  }
  if (loop) {
    for (float k = std::floor(std::min(x0, x1)); k <= std::max(x0, x1); k += 1.f)
      if (crossed(k)) _crossings.push_back({k, -1});
  } else if (x1 != x0 && (x1 == 1.f || x1 == 0.f)) {
    // The clamp makes x1 exactly 0 or 1 at an end. Once the follower rests there x1 equals x0, so
    // the end is not reported again each frame.
    _crossings.push_back({x1, -1});
  }
  std::sort(_crossings.begin(), _crossings.end(), [dir](const Crossing& a, const Crossing& b) { return dir > 0 ? a.At < b.At : a.At > b.At; });

  // Stored and placed before the handlers run, so each of them sees where the whole step ended,
  // not the point it is told about.
  _fraction = loop ? x1 - std::floor(x1) : x1;
  Place();
  // Handlers run last: one that pauses, restarts or changes speed gets the final word.
  const Handle<SplineFollower> self(this);
  const size_t count = _crossings.size();
  for (size_t c = 0; c < count && self; ++c) {
    const Crossing k = _crossings[c];
    if (k.Index < 0) {
      if (_onEnd) _onEnd(dir);
      continue;
    }
    if (static_cast<size_t>(k.Index) >= _triggers.size()) continue;
    const SplineTriggerEvent e{k.Index, _triggers[static_cast<size_t>(k.Index)].Fraction, dir};
    if (static_cast<size_t>(k.Index) < _handlers.size() && _handlers[static_cast<size_t>(k.Index)])
      _handlers[static_cast<size_t>(k.Index)](e);
    if (_onTrigger) _onTrigger(e);
  }
}

void SplineFollower::OnStart() {
  // Advance returns early at speed 0, so without this a resting follower would not be put on its
  // curve.
  if (_follow) Place();
}

void SplineFollower::OnUpdate() { Advance(Time::DeltaTime()); }

// The paused flag and the handlers are not described; handlers have to be set again from code.
void SplineFollower::Describe(Fields& f) {
  f.Field("spline", _spline);
  f.Field("speed", _speed);
  f.Field("follow", _follow);
  f.Field("wrap", _wrap);
  f.Field("orientToPath", _orient);
  f.Field("fraction", _fraction);
  f.Field("triggers", _triggers);
}

}  // namespace eng
