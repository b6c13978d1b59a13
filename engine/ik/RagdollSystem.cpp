/*
 * Runs the registered ragdolls from three engine hooks, one in the fixed step and two in the
 * Animation phase, restore before map. The hooks share one list of plain pointers, edited by Add
 * and Remove. The list owns nothing, so a ragdoll must be removed before it is destroyed.
 */
#include "engine/ik/RagdollSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ik/Ragdoll.h"

namespace eng {

RagdollSystem::RagdollSystem(Engine& engine) : _engine(engine) {
  _fixedHook = engine.AddHook(FramePhase::FixedStep, [this] {
    const float dt = _engine.Clock().FixedDeltaTime;
    // Indexing keeps the loop valid if a call adds a ragdoll and the vector reallocates.
    for (size_t i = 0; i < _ragdolls.size(); ++i) _ragdolls[i]->FixedStep(dt);
  }, kFixedOrder);
  _restoreHook = engine.AddHook(FramePhase::Animation, [this] {
    for (size_t i = 0; i < _ragdolls.size(); ++i) _ragdolls[i]->RestoreAnimatedPose();
  }, kRestoreOrder);
  _mapHook = engine.AddHook(FramePhase::Animation, [this] {
    const float dt = Time::DeltaTime();
    for (size_t i = 0; i < _ragdolls.size(); ++i) _ragdolls[i]->CaptureAndMap(dt);
  }, kMapOrder);
}

RagdollSystem::~RagdollSystem() {
  // The callbacks capture this, so they must not outlive the object.
  _engine.RemoveHook(_fixedHook);
  _engine.RemoveHook(_restoreHook);
  _engine.RemoveHook(_mapHook);
}

void RagdollSystem::Add(Ragdoll* ragdoll) {
  // A duplicate would be stepped twice per phase.
  if (std::find(_ragdolls.begin(), _ragdolls.end(), ragdoll) == _ragdolls.end()) _ragdolls.push_back(ragdoll);
}

void RagdollSystem::Remove(Ragdoll* ragdoll) {
  if (auto it = std::find(_ragdolls.begin(), _ragdolls.end(), ragdoll); it != _ragdolls.end()) _ragdolls.erase(it);
}

}  // namespace eng
