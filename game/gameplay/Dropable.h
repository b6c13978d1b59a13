// Dropable: falls away from its holder as a loose body with a random kick.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/gameplay/IWeapon.h"

namespace eng {
class Rigidbody;
}

namespace game {

struct AgentConfig;

class Dropable : public eng::Component, public eng::IInjectable, public virtual IDropable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  // Only while active in the scene: detached, made dynamic and thrown.
  void Drop() override;

 protected:
  eng::Handle<eng::Rigidbody> _rigidbody;
  const AgentConfig* _agentConfig = nullptr;
};

}  // namespace game
