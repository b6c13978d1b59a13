// TouchHand: one finger of the built-in player. It lives above the screen even when it is
// not touching and never travels more than kMaxStep pixels a frame, touching or not, so
// everything the player does is a gesture a hand could make. Every touch goes into the
// engine's input system as a finger event, exactly as the window would send it.
#pragma once

#include "engine/math/Math.h"

namespace eng {
class InputSystem;
}

namespace game {

class TouchHand {
 public:
  static constexpr float kMaxStep = 40.f;  // pixels a frame

  TouchHand(eng::InputSystem& input, int fingerId, eng::Vec2 rest) : _input(input), _fingerId(fingerId), _position(rest) {}

  // Travels towards the point, at most kMaxStep this frame; a touching finger drags. True
  // once it is there.
  bool MoveToward(eng::Vec2 point);
  // Moves by the offset, cut to kMaxStep; a touching finger drags. Returns what it moved.
  eng::Vec2 MoveBy(eng::Vec2 offset);
  void Press();
  void Release();

  bool IsDown() const { return _down; }
  eng::Vec2 Position() const { return _position; }
  int FingerId() const { return _fingerId; }

 private:
  void MoveTo(eng::Vec2 point);

  eng::InputSystem& _input;
  int _fingerId;
  eng::Vec2 _position;
  bool _down = false;
};

}  // namespace game
