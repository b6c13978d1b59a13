/*
 * Runs a turn as a tween from 0 to 1 and keeps a routine waiting until that tween completes or is
 * killed. The tween's callbacks, not the routine, rotate the transform and stop the walk blend.
 */
#include "game/prototype/LookRotator.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/EnemyAnimatorSetter.h"

namespace game::proto {

void LookRotator::Describe(eng::Fields& f) { f.Field("animatorSetter", _animatorSetter); }

eng::Routine LookRotator::RotateRoutine(eng::Transform* main, eng::Transform* lookFrom, eng::Transform* lookAt, float rotateDuration,
                                        std::function<void()> onUpdate, std::function<void()> onComplete) {
  if (!main || !lookFrom || !lookAt) co_return;
  eng::Vec3 dir = lookAt->GetPosition() - lookFrom->GetPosition();
  dir.y = 0.f;
  // With the target straight above or below, no flat direction is left to normalise; the routine
  // ends at once, without either callback.
  if (glm::length(dir) < 1e-5f) co_return;
  dir = glm::normalize(dir);
  const eng::Quat start = main->GetRotation();
  const eng::Quat end = eng::LookRotation(dir);
  // A turn of 0.5 s sets a speed of 2; a zero duration sets 0 instead of dividing by it.
  if (EnemyAnimatorSetter* setter = _animatorSetter.Get()) setter->SetMoveSpeed(rotateDuration > 0.f ? 1.f / rotateDuration : 0.f);
  // Shared, not local, because the tween's callbacks can outlive this routine's frame.
  auto done = std::make_shared<bool>(false);
  auto progress = std::make_shared<float>(0.f);
  eng::Handle<eng::Transform> turned(main);
  eng::Handle<EnemyAnimatorSetter> setter(_animatorSetter);
  eng::tween::To<float>([progress] { return *progress; },
                        [progress, turned, start, end, onUpdate](const float& v) {
                          *progress = v;
                          // Looked up through the handle at each step, as the transform may be
                          // destroyed during the turn.
                          if (eng::Transform* t = turned.Get()) t->SetRotation(eng::Slerp(start, end, v));
                          if (onUpdate) onUpdate();
                        },
                        1.f, rotateDuration)
      .SetLink(GetGameObject())
      .OnKill([done] { *done = true; })
      .OnComplete([done, setter, onComplete] {
        *done = true;
        if (EnemyAnimatorSetter* s = setter.Get()) s->SetMoveSpeed(0.f);
        if (onComplete) onComplete();
      });
  while (!*done) co_await eng::WaitFrames(1);
}

}  // namespace game::proto
