/*
 * Turns requested movement into capped steps and finger events; both public moves end in MoveTo,
 * which updates the position always but feeds the input system only while the finger is down.
 */
#include "game/autoplay/TouchHand.h"

#include "engine/input/InputSystem.h"

namespace game {

bool TouchHand::MoveToward(eng::Vec2 point) {
  MoveBy(point - _position);
  return glm::length(point - _position) < 0.5f;
}

eng::Vec2 TouchHand::MoveBy(eng::Vec2 offset) {
  const float length = glm::length(offset);
  if (length <= 0.f) return eng::Vec2(0.f);
  // Scaling keeps the direction: (60, 80) has length 100 and becomes (24, 32), length 40.
  const eng::Vec2 step = length > kMaxStep ? offset * (kMaxStep / length) : offset;
  MoveTo(_position + step);
  return step;
}

void TouchHand::MoveTo(eng::Vec2 point) {
  _position = point;
  if (_down) _input.FeedFingerMove(_fingerId, _position);
}

void TouchHand::Press() {
  if (_down) return;
  _down = true;
  _input.FeedFinger(_fingerId, _position, true);
}

void TouchHand::Release() {
  if (!_down) return;
  _down = false;
  _input.FeedFinger(_fingerId, _position, false);
}

}  // namespace game
