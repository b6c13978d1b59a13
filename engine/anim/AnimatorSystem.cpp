/*
 * Drives the enabled animators from the engine's frame loop: the constructor installs a hook that
 * captures this, so the destructor has to remove it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

AnimatorSystem::AnimatorSystem(Engine& engine) : _engine(engine) {
  _hook = _engine.AddHook(FramePhase::Animation, [this] { EvaluateAll(Time::DeltaTime()); }, kHookOrder);
}

AnimatorSystem::~AnimatorSystem() { _engine.RemoveHook(_hook); }

void AnimatorSystem::Add(Animator* animator) {
  // Adding the same animator twice is a no-op, so it is not evaluated twice in one pass.
  if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) _animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  if (auto it = std::find(_animators.begin(), _animators.end(), animator); it != _animators.end()) _animators.erase(it);
}

void AnimatorSystem::EvaluateAll(float dt) {
  // By index: an event handler may enable or disable animators while we run.
  for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->Evaluate(dt);
}

}  // namespace eng
