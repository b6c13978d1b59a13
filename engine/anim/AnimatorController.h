// AnimatorController: the state machine asset an Animator runs: parameters, layers,
// states (a clip or a one-dimensional blend of clips), transitions with conditions.
// Read from JSON in content/anim/controllers; immutable and shared once loaded. Every
// name is resolved to an index at load, so running it looks nothing up by string.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
  std::string Name;
  int Hash = 0;
  AnimatorParameterType Type = AnimatorParameterType::Float;
  float DefaultFloat = 0.f;
  int DefaultInt = 0;
  bool DefaultBool = false;
};

// "if" and "ifnot" test bools and triggers; the comparisons test floats and ints.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int Parameter = -1;  // index into the controller's parameters
  ConditionMode Mode = ConditionMode::If;
  float Threshold = 0.f;
};

struct StateTransition {
  int Target = -1;  // state index in the same layer
  std::vector<TransitionCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1.f;       // normalised time of the source state
  float Duration = 0.25f;     // seconds when FixedDuration, else a fraction of the source's length
  bool FixedDuration = true;
  float Offset = 0.f;         // normalised start time in the target
  bool CanTransitionToSelf = false;  // any-state transitions only
};

struct BlendChild {
  int Clip = -1;  // clip slot
  float Threshold = 0.f;
};

struct AnimatorStateDef {
  std::string Name;
  int Hash = 0;
  int Clip = -1;                   // clip slot, or -1 for a blend tree / empty state
  std::vector<BlendChild> Blend;   // sorted by threshold
  int BlendParameter = -1;
  float Speed = 1.f;
  int SpeedParameter = -1;         // a float that multiplies Speed, or -1
  std::vector<std::string> Behaviours;  // registered behaviour type names
  std::vector<StateTransition> Transitions;
};

struct AnimatorLayerDef {
  std::string Name;
  float DefaultWeight = 1.f;
  std::vector<std::string> Mask;  // bones this layer drives ("spine_01*": with all below); empty: all
  std::vector<AnimatorStateDef> States;
  std::vector<StateTransition> AnyState;
  int DefaultState = 0;
};

class AnimatorController {
 public:
  std::string Name;
  std::vector<AnimatorParameterDef> Parameters;
  // Clip slots: every clip the controller names, once. Overrides replace a slot per animator.
  std::vector<ClipPtr> Clips;
  std::vector<AnimatorLayerDef> Layers;

  int FindParameter(std::string_view name) const;
  int FindParameterByHash(int hash) const;
  int FindState(int layer, std::string_view name) const;
  int FindLayer(std::string_view name) const;
  int FindClipSlot(std::string_view clipName) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;
using ClipResolver = std::function<ClipPtr(std::string_view clipName)>;

// Stable 32-bit hash of a state or parameter name (FNV-1a).
int AnimatorHash(std::string_view name);

// Reads a controller from JSON; clips are looked up by name through resolve. On failure
// returns null and appends "source: path: message" lines to errors.
ControllerPtr ParseAnimatorController(std::string_view json, std::string_view source, const ClipResolver& resolve,
                                      std::vector<std::string>& errors);

}  // namespace eng
