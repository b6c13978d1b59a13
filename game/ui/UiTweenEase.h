// The screens' authored eases: a curve when one is written, else the tween's own default.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace game {

inline void SetTweenEase(eng::Tween& tween, const eng::AnimationCurve& curve) {
  if (!curve.Empty()) tween.SetEase(curve);
}

}  // namespace game
