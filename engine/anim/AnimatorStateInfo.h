// What an animator reports about the state a layer plays (a copy, valid for the call).
#pragma once

#include <string_view>

namespace eng {

int AnimatorHash(std::string_view name);

struct AnimatorStateInfo {
  int NameHash = 0;
  std::string_view Name;       // points into the controller, which outlives the animator's use
  float NormalizedTime = 0.f;  // 0..1 over one pass; counts on past 1 (2.5 = middle of the third loop)
  float Length = 0.f;          // seconds of one pass at speed 1
  float Speed = 1.f;           // the state's speed times its speed parameter
  bool Loop = false;

  bool IsName(std::string_view name) const { return AnimatorHash(name) == NameHash; }
};

struct AnimatorTransitionInfo {
  float NormalizedTime = 0.f;  // 0..1 progress of the cross-fade
  float Duration = 0.f;        // seconds
};

}  // namespace eng
