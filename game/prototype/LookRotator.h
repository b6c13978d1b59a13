// LookRotator: turns a transform on the spot toward a target over a given time (flat: the
// height difference is ignored), stepping the animator's walk blend while it turns.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace eng {
class Transform;
}

namespace game::proto {

class EnemyAnimatorSetter;

class LookRotator final : public eng::Component {
 public:
  LookRotator() = default;
  LookRotator(const LookRotator& o) : eng::Component(o), _animatorSetter(o._animatorSetter) {}
  void Describe(eng::Fields& f) override;

  // Ends when the turn is done; onUpdate runs at every step of it, onComplete at its end.
  eng::Routine RotateRoutine(eng::Transform* main, eng::Transform* lookFrom, eng::Transform* lookAt, float rotateDuration,
                             std::function<void()> onUpdate = {}, std::function<void()> onComplete = {});

 private:
  eng::Handle<EnemyAnimatorSetter> _animatorSetter;
};

}  // namespace game::proto
