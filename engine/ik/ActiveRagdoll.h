// ActiveRagdoll: the controller that lets a Ragdoll on the same object follow the
// animation physically. Three weights in 0..1, each global and per muscle (one muscle
// per ragdoll body, found by bone name):
//   mapping: how far the drawn skeleton shows the simulated bodies (1) or the animation (0);
//   muscle:  how strongly each body turns toward its animated rotation relative to its
//            parent body (0: limp);
//   pin:     how strongly each body is pulled to its animated position in the world, and
//            the root body to its animated rotation (0: free to fall).
// Mode Kinematic keeps the ragdoll kinematic; Active simulates it (the drawn pose blends
// into the simulation over BlendTime). State Dead switches to Active and fades the
// muscles to DeadMuscleWeight and the pins to 0 over KillDuration; Alive restores them.
//
// The drive runs each fixed step before the physics step: with muscle and pin weights
// at 1 the bodies land on the pose animated in the previous frame at every step (one
// frame behind, since physics steps before animation). BlendTime and KillDuration run
// on scaled game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Ragdoll;

class ActiveRagdoll final : public Component {
 public:
  enum class Mode : int { Kinematic = 0, Active = 1 };
  enum class State : int { Alive = 0, Dead = 1 };

  struct Muscle {
    std::string Bone;
    float MuscleWeight = 1.f;
    float PinWeight = 1.f;
    float MappingWeight = 1.f;
    void Describe(Fields& f);
  };

  float BlendTime = 0.1f;    // seconds, into the simulation when switched to Active
  float KillDuration = 1.f;  // seconds, muscles and pins fading on death
  float DeadMuscleWeight = 0.f;
  // False: Dead only switches to Active and leaves the weights to whoever killed the body
  // (a game that fades the global weights itself), so there is one fade, not two.
  bool OwnDeathFade = true;

  float GetMappingWeight() const { return _mappingWeight; }
  void SetMappingWeight(float w);
  float GetMuscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float w);
  float GetPinWeight() const { return _pinWeight; }
  void SetPinWeight(float w);

  Mode GetMode() const { return _mode; }
  void SetMode(Mode mode);
  State GetState() const { return _state; }
  void SetState(State state);

  // The muscle of a ragdoll body by its bone name, or null (muscles appear once the
  // ragdoll is built).
  Muscle* FindMuscle(std::string_view bone);
  // Strengths used at the next step for a ragdoll part: global × muscle × state.
  float EffectiveMuscleWeight(size_t part) const;
  float EffectivePinWeight(size_t part) const;
  Ragdoll* GetRagdoll() const;

  // --- Called by Ragdoll / RagdollSystem ---
  void Drive(float dt);     // each fixed step while the ragdoll is dynamic
  void Advance(float dt);   // each frame before the ragdoll maps the pose

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  void SyncMuscles();

  // The ragdoll found last (a handle, so a removed one is looked up again): the lookup by
  // type runs each frame otherwise.
  mutable Handle<Ragdoll> _ragdoll;
  std::vector<Muscle> _muscles;
  std::vector<int> _partMuscle;  // muscle index per ragdoll part
  float _mappingWeight = 0.f, _muscleWeight = 1.f, _pinWeight = 1.f;
  Mode _mode = Mode::Kinematic;
  State _state = State::Alive;
  float _modeBlend = 0.f;
  float _stateMuscle = 1.f, _statePin = 1.f;
};

}  // namespace eng
