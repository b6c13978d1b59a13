#include "game/units/AgentAnimator.h"

#include "engine/anim/Animator.h"

namespace game {

void AgentAnimator::Inject(eng::Injector& in) { _animator = in.TryGet<eng::Animator>(); }

void AgentAnimator::SetActive(bool state) {
  if (_animator) _animator->SetSpeed(state ? 1.f : 0.f);
  SetEnabled(state);
}

}  // namespace game
