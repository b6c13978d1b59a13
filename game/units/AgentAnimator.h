// AgentAnimator: an agent's animation. So far only its freeze: the animation choice and
// the hands' IK join it with the ragdolls and hit reactions.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"

namespace eng {
class Animator;
}

namespace game {

class AgentAnimator : public eng::Component, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  // Off: the animation holds its pose and this component stops choosing.
  void SetActive(bool state);
  bool IsActive() const { return IsEnabled(); }

 protected:
  eng::Animator* _animator = nullptr;
};

}  // namespace game
