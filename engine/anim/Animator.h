// Animator: plays an AnimatorController on the bones below its object. It owns its
// parameter values, per-layer playback, clip overrides and state behaviours; the
// controller and clips are shared assets. AnimatorSystem evaluates every enabled
// animator once a frame (FramePhase::Animation) with scaled game time, after all
// OnUpdate calls and before OnLateUpdate, and writes each bone's local pose.
//
// Names of states and parameters are those authored in the controller; an unknown
// name is logged as a warning and otherwise ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/IStateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Animator final : public Component {
 public:
  Animator() = default;

  // --- Setup ---
  void SetController(ControllerPtr controller);
  const AnimatorController* GetController() const { return _controller.get(); }
  // Finds the bones again (after bones were added or renamed). Rest poses already known stay.
  void Rebind();
  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // --- Parameters ---
  void SetFloat(std::string_view name, float value);
  void SetFloatById(int hash, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetBoolById(int hash, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void SetTriggerById(int hash);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // --- Layers --- (layer 0 always plays at full weight)
  int LayerCount() const { return static_cast<int>(_layers.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // --- Playback --- (layer -1: the first layer that has the state)
  // Switches at once, from normalizedTime, restarting the state if it is already playing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
  // Fades into the state over a fraction of the current state's length, or over seconds.
  // Fading into the state that plays restarts it under a fade from the frozen pose.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0.f);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedOffset = 0.f);
  bool HasState(int layer, std::string_view state) const;
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  // The state being faded into; all zero when no transition runs.
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  AnimatorTransitionInfo GetTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  float GetSpeed() const { return _speed; }
  // Multiplies every state's speed; 0 freezes time, transitions and events.
  void SetSpeed(float speed) { _speed = speed; }

  // --- Clips ---
  // This animator plays `replacement` wherever the controller uses the clip named
  // originalClip (null restores it). Returns false when the controller has no such clip.
  bool SetClipOverride(std::string_view originalClip, ClipPtr replacement);
  // The same for the clip that a single-clip state plays.
  bool SetStateClipOverride(std::string_view state, ClipPtr replacement, int layer = 0);
  void ClearClipOverrides();
  // Seconds of the first clip of that name this animator plays (overrides first), else 0.
  float GetClipLength(std::string_view clipName) const;

  // --- State behaviours ---
  // Attaches to the named state of a layer (-1: of every layer that has it).
  void AddStateBehaviour(std::string_view state, std::shared_ptr<IStateBehaviour> behaviour, int layer = -1);

  // Advances by dt seconds of game time and writes the pose (called by AnimatorSystem).
  void Evaluate(float dt);

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    int State = -1;
    float NormalizedTime = 0.f;
    float PrevNormalizedTime = 0.f;
    bool Fresh = true;  // events at the very start time still due
  };
  struct LayerState {
    Playback Current, Next;
    bool InTransition = false;  // fading into Next
    bool FromSnapshot = false;  // the fade's source is the frozen Snapshot pose
    float Elapsed = 0.f, Duration = 0.f;
    float Weight = 1.f;
    // How much of the layer's pose its states provide (below 1 while fading to or from an
    // empty state); the rest shows the layers beneath.
    float Coverage = 0.f, SnapshotCoverage = 0.f;
    std::vector<BonePose> Output, Snapshot;
    std::vector<uint8_t> InMask;
  };
  struct ClipBinding {
    ClipPtr Clip;
    std::vector<int16_t> BoneToTrack;
  };
  struct Note {
    bool Enter;
    int Layer, State;
    float NormalizedTime;
  };
  struct BehaviourSlot {
    int Layer, State;
    std::shared_ptr<IStateBehaviour> Behaviour;
  };
  struct ParamValue {
    float F = 0.f;
    int I = 0;
    bool B = false;
  };
  struct PendingEvent {
    const AnimationEvent* Event;
    ClipPtr Clip;  // keeps the event alive while it is delivered
  };

  // Playback (AnimatorPlayback.cpp)
  void EnsureStarted();
  void StepLayer(int li, float dt);
  bool TryTransitions(int li);
  bool ConditionsHold(const StateTransition& t) const;
  void ConsumeTriggers(const StateTransition& t);
  void StartTransition(int li, int target, float seconds, float normalizedOffset);
  void CompleteTransition(LayerState& l, int li);
  float StateLength(int li, int state) const;
  float StateSpeed(int li, int state) const;
  bool StateLoops(int li, int state) const;
  int DominantClip(int li, int state) const;
  void EvaluateLayerPose(int li);
  void AccumulateState(int li, const Playback& p, float weight, std::vector<BonePose>& out, float& cum) const;
  void AccumulateClip(int slot, float normalizedTime, float weight, std::vector<BonePose>& out, float& cum) const;
  void WritePose();
  void DispatchEvents();
  void Notify(bool enter, int li, const Playback& p);
  void FlushNotes();
  AnimatorStateInfo MakeInfo(int li, const Playback& p) const;

  // Setup (Animator.cpp)
  void Bind();
  void BindClip(int slot);
  int ParamIndex(std::string_view name, AnimatorParameterType type) const;
  int ParamIndexByHash(int hash, AnimatorParameterType type) const;
  int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;

  std::string _controllerName;  // authored: loaded from the animation library when enabled
  float _speed = 1.f;
  ControllerPtr _controller;
  std::vector<ParamValue> _params;
  std::vector<LayerState> _layers;
  std::vector<ClipBinding> _clips;
  std::vector<ClipPtr> _overrides;  // per clip slot; null where none
  std::vector<Handle<Transform>> _bones;
  std::vector<BonePose> _rest, _final;
  std::vector<BehaviourSlot> _behaviours;
  std::vector<Note> _notes;
  std::vector<PendingEvent> _events;
  bool _started = false;
  bool _bound = false;
  bool _flushing = false;
};

}  // namespace eng
