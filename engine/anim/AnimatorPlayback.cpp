// Animator: the per-frame state machine (time, transitions, events) and pose blending.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kMaxEventRepeatsPerFrame = 8;  // a huge step replays a looping event at most this often
}

// Binds and enters the default states on first use, be it a frame or a playback call. The enter
// notes are just queued; the caller flushes them once its own changes are done.
void Animator::EnsureStarted() {
  if (!_controller) return;
  if (!_bound) Bind();
  if (_started) return;
  _started = true;
  for (size_t li = 0; li < _layers.size(); ++li) {
    LayerState& l = _layers[li];
    l.Current = Playback{_controller->Layers[li].DefaultState, 0.f, 0.f, true};
    Notify(true, static_cast<int>(li), l.Current);
  }
}

// --- State facts -------------------------------------------------------------------
float Animator::StateLength(int li, int state) const {
  if (state < 0) return 0.f;
  const AnimatorStateDef& s = _controller->Layers[static_cast<size_t>(li)].States[static_cast<size_t>(state)];
  if (s.Clip >= 0) return _clips[static_cast<size_t>(s.Clip)].Clip->Length;
  if (s.Blend.empty()) return 0.f;
  // A blend's pass lasts the weighted mean of its children's lengths, so they stay in step.
  const float v = s.BlendParameter >= 0 ? _params[static_cast<size_t>(s.BlendParameter)].F : 0.f;
  const auto& b = s.Blend;
  if (v <= b.front().Threshold || b.size() == 1) return _clips[static_cast<size_t>(b.front().Clip)].Clip->Length;
  if (v >= b.back().Threshold) return _clips[static_cast<size_t>(b.back().Clip)].Clip->Length;
  // v lies above the front threshold here, so the first child at or above v closes the pair around
  // it. With lengths 1.0 and 0.6 at thresholds 0 and 2, v = 1 gives w = 0.5 and a length of 0.8.
  // AccumulateState must pick the same pair.
  for (size_t i = 0; i + 1 < b.size(); ++i)
    if (v <= b[i + 1].Threshold) {
      const float span = b[i + 1].Threshold - b[i].Threshold;
      const float w = span > 0.f ? (v - b[i].Threshold) / span : 1.f;
      return _clips[static_cast<size_t>(b[i].Clip)].Clip->Length * (1.f - w) + _clips[static_cast<size_t>(b[i + 1].Clip)].Clip->Length * w;
    }
  return 0.f;
}

float Animator::StateSpeed(int li, int state) const {
  if (state < 0) return 0.f;
  const AnimatorStateDef& s = _controller->Layers[static_cast<size_t>(li)].States[static_cast<size_t>(state)];
  return s.SpeedParameter >= 0 ? s.Speed * _params[static_cast<size_t>(s.SpeedParameter)].F : s.Speed;
}

bool Animator::StateLoops(int li, int state) const {
  const int clip = DominantClip(li, state);
  return clip >= 0 && _clips[static_cast<size_t>(clip)].Clip->Loop;
}

// A blend takes its looping flag and its events from the child nearest to the parameter, so two
// blended clips do not both fire. On a tie the earlier child stays: thresholds 0 and 2 with v = 1
// give the first. An empty state gives -1.
int Animator::DominantClip(int li, int state) const {
  if (state < 0) return -1;
  const AnimatorStateDef& s = _controller->Layers[static_cast<size_t>(li)].States[static_cast<size_t>(state)];
  if (s.Clip >= 0 || s.Blend.empty()) return s.Clip;
  const float v = s.BlendParameter >= 0 ? _params[static_cast<size_t>(s.BlendParameter)].F : 0.f;
  size_t best = 0;
  for (size_t i = 1; i < s.Blend.size(); ++i)
    if (std::fabs(s.Blend[i].Threshold - v) < std::fabs(s.Blend[best].Threshold - v)) best = i;
  return s.Blend[best].Clip;
}

// p.State must be valid and the clips bound. Length, speed and looping follow the parameters at
// the time of the call, so for a queued note they are those at delivery.
AnimatorStateInfo Animator::MakeInfo(int li, const Playback& p) const {
  const AnimatorStateDef& s = _controller->Layers[static_cast<size_t>(li)].States[static_cast<size_t>(p.State)];
  AnimatorStateInfo info;
  info.NameHash = s.Hash;
  info.Name = s.Name;
  info.NormalizedTime = p.NormalizedTime;
  info.Length = StateLength(li, p.State);
  info.Speed = StateSpeed(li, p.State);
  info.Loop = StateLoops(li, p.State);
  return info;
}

// --- Notifications ------------------------------------------------------------------
void Animator::Notify(bool enter, int li, const Playback& p) {
  if (p.State >= 0) _notes.push_back({enter, li, p.State, p.NormalizedTime});
}

void Animator::FlushNotes() {
  if (_flushing) return;  // a behaviour started a fade; the outer loop delivers its notes in order
  _flushing = true;
  // The size is read anew on each pass, so notes added by a callback are delivered in this same
  // loop. Each note is copied, as such an addition may move the vector's storage.
  for (size_t i = 0; i < _notes.size(); ++i) {
    const Note n = _notes[i];
    Playback p;
    p.State = n.State;
    p.NormalizedTime = n.NormalizedTime;
    const AnimatorStateInfo info = MakeInfo(n.Layer, p);
    for (size_t b = 0; b < _behaviours.size(); ++b) {
      if (_behaviours[b].Layer != n.Layer || _behaviours[b].State != n.State) continue;
      // Keeps the behaviour alive through its own callback, even if that replaces the controller
      // and empties _behaviours.
      const std::shared_ptr<IStateBehaviour> keep = _behaviours[b].Behaviour;
      if (n.Enter) keep->OnStateEnter(*this, info, n.Layer);
      else keep->OnStateExit(*this, info, n.Layer);
    }
  }
  _notes.clear();
  _flushing = false;
}

// --- Transitions --------------------------------------------------------------------
bool Animator::ConditionsHold(const StateTransition& t) const {
  // An empty list passes and leaves the decision to the exit time.
  for (const TransitionCondition& c : t.Conditions) {
    const ParamValue& v = _params[static_cast<size_t>(c.Parameter)];
    const bool isInt = _controller->Parameters[static_cast<size_t>(c.Parameter)].Type == AnimatorParameterType::Int;
    const float x = isInt ? static_cast<float>(v.I) : v.F;
    bool ok = false;
    switch (c.Mode) {
      case ConditionMode::If: ok = v.B; break;
      case ConditionMode::IfNot: ok = !v.B; break;
      case ConditionMode::Greater: ok = x > c.Threshold; break;
      case ConditionMode::Less: ok = x < c.Threshold; break;
      // Ints are compared as ints, because a float cannot hold large ones exactly; the threshold
      // loses its fraction, 2.7 becoming 2.
      case ConditionMode::Equals: ok = isInt ? v.I == static_cast<int>(c.Threshold) : x == c.Threshold; break;
      case ConditionMode::NotEqual: ok = isInt ? v.I != static_cast<int>(c.Threshold) : x != c.Threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears the triggers named by the transition that fired; others stay set and wait for theirs.
void Animator::ConsumeTriggers(const StateTransition& t) {
  for (const TransitionCondition& c : t.Conditions)
    if (_controller->Parameters[static_cast<size_t>(c.Parameter)].Type == AnimatorParameterType::Trigger)
      _params[static_cast<size_t>(c.Parameter)].B = false;
}

// Starts at most one transition per call. Any-state transitions come first, then those of the
// current state, and within a list the earlier one wins.
bool Animator::TryTransitions(int li) {
  LayerState& l = _layers[static_cast<size_t>(li)];
  const AnimatorLayerDef& def = _controller->Layers[static_cast<size_t>(li)];
  auto exitTimeReached = [&](const StateTransition& t) {
    if (!t.HasExitTime) return true;
    // With an exit time of 0.75 in a looping state, a step from 1.70 to 1.80 takes the floor from
    // 0 to 1 and passes; the next step, 1.80 to 1.90, stays at 1 and fails.
    const Playback& p = l.Current;
    // A looping state offers a fractional exit time once per pass, when it is crossed.
    if (t.ExitTime < 1.f && StateLoops(li, p.State))
      return std::floor(p.PrevNormalizedTime - t.ExitTime) < std::floor(p.NormalizedTime - t.ExitTime);
    return p.NormalizedTime >= t.ExitTime;
  };
  auto fire = [&](const StateTransition& t) {
    ConsumeTriggers(t);
    const float seconds = t.FixedDuration ? t.Duration : t.Duration * StateLength(li, l.Current.State);
    StartTransition(li, t.Target, seconds, t.Offset);
  };
  // In a fade the target is what counts. Without this test a bool that stays true would restart
  // the same state step after step.
  const int destination = l.InTransition ? l.Next.State : l.Current.State;
  for (const StateTransition& t : def.AnyState) {
    if (t.Target == destination && !t.CanTransitionToSelf) continue;
    if (ConditionsHold(t) && exitTimeReached(t)) {
      fire(t);
      return true;
    }
  }
  // A state's own transitions wait until the fade into it is over, whereas the any-state ones
  // above may cut in.
  if (l.InTransition || l.FromSnapshot || l.Current.State < 0) return false;
  for (const StateTransition& t : def.States[static_cast<size_t>(l.Current.State)].Transitions) {
    if (ConditionsHold(t) && exitTimeReached(t)) {
      fire(t);
      return true;
    }
  }
  return false;
}

// Leaves the layer fading into Next when the target differs from Current, or into a restarted
// Current over a frozen pose when it is the same. Notes are queued, not delivered, so the callers
// flush.
void Animator::StartTransition(int li, int target, float seconds, float normalizedOffset) {
  LayerState& l = _layers[static_cast<size_t>(li)];
  if (l.InTransition) {
    // Cutting into a fade: freeze what shows now and let the old source go.
    l.Snapshot = l.Output;
    l.SnapshotCoverage = l.Coverage;
    Notify(false, li, l.Current);
    // The half-reached target becomes the source, so the test below compares against it: fading
    // again into that state restarts it.
    l.Current = l.Next;
    l.InTransition = false;
    l.FromSnapshot = true;
  }
  if (target == l.Current.State) {
    if (!l.FromSnapshot) {
      l.Snapshot = l.Output;
      l.SnapshotCoverage = l.Coverage;
    }
    l.FromSnapshot = true;
    Notify(false, li, l.Current);
    l.Current = Playback{target, normalizedOffset, normalizedOffset, true};
    Notify(true, li, l.Current);
  } else {
    l.Next = Playback{target, normalizedOffset, normalizedOffset, true};
    l.InTransition = true;
    Notify(true, li, l.Next);
  }
  l.Elapsed = 0.f;
  l.Duration = std::max(0.f, seconds);
  if (l.Duration <= 0.f) CompleteTransition(l, li);
}

// After a restart in place InTransition is false and Current is already the target, so just the
// fade is cleared and no exit is queued.
void Animator::CompleteTransition(LayerState& l, int li) {
  if (l.InTransition) {
    Notify(false, li, l.Current);
    l.Current = l.Next;
    l.Next = Playback{};
    l.InTransition = false;
  }
  l.FromSnapshot = false;
  l.Elapsed = l.Duration = 0.f;
}

// --- Time and events -----------------------------------------------------------------
void Animator::StepLayer(int li, float dt) {
  LayerState& l = _layers[static_cast<size_t>(li)];
  // A layer at weight 0 keeps its time and transitions running but fires no events.
  const bool visible = li == 0 || l.Weight > 0.f;
  auto advance = [&](Playback& p, bool events) {
    if (p.State < 0) return;
    const float len = StateLength(li, p.State);
    const float step = dt * StateSpeed(li, p.State);
    p.PrevNormalizedTime = p.NormalizedTime;
    // Normalised time is not wrapped: its whole part counts passes, which the exit time and event
    // tests need. A state of no length moves by one unit per second at speed 1.
    p.NormalizedTime += len > 1e-6f ? step / len : step;
    const bool fresh = p.Fresh;
    p.Fresh = false;
    if (!events || step <= 0.f) return;
    const int slot = DominantClip(li, p.State);
    if (slot < 0) return;
    const ClipPtr& clip = _clips[static_cast<size_t>(slot)].Clip;
    if (clip->Events.empty()) return;
    const float L = clip->Length;
    const float from = p.PrevNormalizedTime * L, to = p.NormalizedTime * L;
    for (const AnimationEvent& e : clip->Events) {
      if (clip->Loop && L > 1e-6f) {
        // Every pass crosses the event once: count the passes between from and to.
        const float kFrom = fresh ? std::ceil((from - e.Time) / L) : std::floor((from - e.Time) / L) + 1.f;
        // With L = 2 and an event at 0.5, a step from 2.4 to 2.6 gives kFrom = floor(0.95) + 1 = 1
        // and kTo = floor(1.05) = 1, one firing. From 2.6 to 2.8 kFrom is 2 and nothing fires. For
        // a fresh state, ceil also takes an event exactly at from.
        const float kTo = std::floor((to - e.Time) / L);
        const int repeats = std::min(kMaxEventRepeatsPerFrame, static_cast<int>(kTo - kFrom) + 1);
        for (int k = 0; k < repeats; ++k) _events.push_back({&e, clip});
      } else if ((fresh ? e.Time >= from : e.Time > from) && e.Time <= to) {
        _events.push_back({&e, clip});
      }
    }
  };
  if (dt > 0.f) {
    // A source already replaced by a frozen pose no longer shows, so it sends no events while the
    // fade into Next runs.
    advance(l.Current, visible && !(l.FromSnapshot && l.InTransition));
    if (l.InTransition) advance(l.Next, visible);
    if (l.InTransition || l.FromSnapshot) {
      l.Elapsed += dt;
      if (l.Elapsed >= l.Duration) CompleteTransition(l, li);
    }
    // Comes after the fade may have completed, so the state just reached can move on within the
    // same step.
    TryTransitions(li);
  }
}

// --- Poses ------------------------------------------------------------------------------
void Animator::AccumulateClip(int slot, float normalizedTime, float weight, std::vector<BonePose>& out, float& cum) const {
  if (slot < 0 || weight <= 0.f) return;
  const ClipBinding& cb = _clips[static_cast<size_t>(slot)];
  const AnimationClip& clip = *cb.Clip;
  const float t = clip.LocalTime(normalizedTime * clip.Length);
  // Running weighted mean: each new source pulls the pose by its share of the weight so far.
  const float f = weight / (cum + weight);
  for (size_t b = 0; b < out.size(); ++b) {
    // Bones without a track count with their rest pose, so they return to rest instead of keeping
    // what an earlier state left.
    BonePose pose = _rest[b];
    if (const int tr = cb.BoneToTrack[b]; tr >= 0) clip.SampleTrack(tr, t, pose);
    // The first source has cum = 0 and so f = 1, which overwrites the pose left from the last
    // frame. Weights 0.75 and then 0.25 give f = 1 and f = 0.25.
    if (f >= 1.f) {
      out[b] = pose;
    } else {
      out[b].Rotation = Nlerp(out[b].Rotation, pose.Rotation, f);
      out[b].Position = glm::mix(out[b].Position, pose.Position, f);
    }
  }
  cum += weight;
}

void Animator::AccumulateState(int li, const Playback& p, float weight, std::vector<BonePose>& out, float& cum) const {
  if (p.State < 0 || weight <= 0.f) return;
  const AnimatorStateDef& s = _controller->Layers[static_cast<size_t>(li)].States[static_cast<size_t>(p.State)];
  if (s.Clip >= 0) {
    AccumulateClip(s.Clip, p.NormalizedTime, weight, out, cum);
    return;
  }
  if (s.Blend.empty()) return;
  const float v = s.BlendParameter >= 0 ? _params[static_cast<size_t>(s.BlendParameter)].F : 0.f;
  const auto& b = s.Blend;
  if (v <= b.front().Threshold || b.size() == 1) return AccumulateClip(b.front().Clip, p.NormalizedTime, weight, out, cum);
  if (v >= b.back().Threshold) return AccumulateClip(b.back().Clip, p.NormalizedTime, weight, out, cum);
  for (size_t i = 0; i + 1 < b.size(); ++i)
    if (v <= b[i + 1].Threshold) {
      const float span = b[i + 1].Threshold - b[i].Threshold;
      const float w = span > 0.f ? (v - b[i].Threshold) / span : 1.f;
      // Both clips are sampled at the same normalised time, which keeps them in phase while
      // StateLength sets their common pace.
      AccumulateClip(b[i].Clip, p.NormalizedTime, weight * (1.f - w), out, cum);
      AccumulateClip(b[i + 1].Clip, p.NormalizedTime, weight * w, out, cum);
      return;
    }
}

// Fills Output and Coverage from the fade or the single state. An empty state adds nothing, so cum
// stays below 1 when fading to or from one, and WritePose lets what lies beneath show through.
void Animator::EvaluateLayerPose(int li) {
  LayerState& l = _layers[static_cast<size_t>(li)];
  float cum = 0.f;
  if (l.InTransition || l.FromSnapshot) {
    const float w = l.Duration > 0.f ? std::clamp(l.Elapsed / l.Duration, 0.f, 1.f) : 1.f;
    if (l.FromSnapshot) {
      std::copy(l.Snapshot.begin(), l.Snapshot.end(), l.Output.begin());
      // The snapshot enters the running mean as if it were a clip. At w = 0.4 with full coverage
      // cum is 0.6, and a single-clip target then mixes in with f = 0.4. With zero coverage cum is
      // 0 and the target replaces the snapshot.
      cum = (1.f - w) * l.SnapshotCoverage;
    } else {
      AccumulateState(li, l.Current, 1.f - w, l.Output, cum);
    }
    AccumulateState(li, l.InTransition ? l.Next : l.Current, w, l.Output, cum);
  } else {
    AccumulateState(li, l.Current, 1.f, l.Output, cum);
  }
  l.Coverage = std::min(cum, 1.f);
}

void Animator::WritePose() {
  const size_t n = _bones.size();
  const LayerState& base = _layers[0];
  if (base.Coverage >= 1.f - 1e-6f) {
    std::copy(base.Output.begin(), base.Output.end(), _final.begin());
  } else {
    // Whatever the base layer does not cover holds the rest pose.
    for (size_t b = 0; b < n; ++b) {
      _final[b].Rotation = base.Coverage > 0.f ? Nlerp(_rest[b].Rotation, base.Output[b].Rotation, base.Coverage) : _rest[b].Rotation;
      _final[b].Position = glm::mix(_rest[b].Position, base.Output[b].Position, base.Coverage);
    }
  }
  for (size_t li = 1; li < _layers.size(); ++li) {
    const LayerState& l = _layers[li];
    // A layer at weight 0.5, halfway into a fade from an empty state, thus counts for 0.25.
    const float w = l.Weight * l.Coverage;
    if (w <= 0.f) continue;
    for (size_t b = 0; b < n; ++b) {
      if (!l.InMask[b]) continue;
      _final[b].Rotation = Nlerp(_final[b].Rotation, l.Output[b].Rotation, w);
      _final[b].Position = glm::mix(_final[b].Position, l.Output[b].Position, w);
    }
  }
  // Bones destroyed since the last bind are skipped here but keep their index until Bind drops
  // them.
  for (size_t b = 0; b < n; ++b)
    if (Transform* t = _bones[b].Get()) t->SetLocalPose(_final[b].Position, _final[b].Rotation);
}

void Animator::DispatchEvents() {
  GameObject* go = GetGameObject();
  for (size_t i = 0; i < _events.size(); ++i) {
    // A copy that holds the clip, because a receiver may call SetController, which empties
    // _events.
    const PendingEvent pe = _events[i];
    bool handled = false;
    // Each receiver on the animator's own object gets the event, not just the first to handle it;
    // the call stands before || so that it is not skipped.
    for (size_t c = 0; go && c < go->ComponentCount(); ++c)
      if (auto* r = dynamic_cast<IAnimationEventReceiver*>(go->GetComponentAt(c))) handled = r->OnAnimationEvent(*pe.Event) || handled;
    if (!handled) Log::Warningf("Animator", "[{}] event \"{}\" of clip \"{}\" has no receiver", GetName(), pe.Event->Function, pe.Clip->Name);
  }
  _events.clear();
}

// Layers step, callbacks run, poses are built and written, then events go out. A state started by
// a callback in the first flush is thus in this frame's pose, while one started by an event
// receiver shows in the next.
void Animator::Evaluate(float dt) {
  if (!_controller) return;
  EnsureStarted();
  const float scaled = dt * _speed;
  for (int li = 0; li < LayerCount(); ++li) StepLayer(li, scaled);
  FlushNotes();
  for (int li = 0; li < LayerCount(); ++li)
    if (li == 0 || _layers[static_cast<size_t>(li)].Weight > 0.f) EvaluateLayerPose(li);
  WritePose();
  if (!_events.empty()) DispatchEvents();
  FlushNotes();
}

}  // namespace eng
