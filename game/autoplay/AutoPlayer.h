// AutoPlayer: the built-in player (--autoplay). It plays only through the engine's input:
// two fingers touch the screen in the Input phase of each frame, before the pointers are
// built, like the window's own events, so a recorded autoplay run replays as any other.
// Between levels it taps the buttons the screens show (map, arsenal, briefing, win, fail),
// in play its Marksman zooms, aims and fires. It reads only what a player sees: the main
// camera's picture and the interface's rectangles. The window's own input is shut out
// while it plays, so a mouse resting on the window never fights it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "game/autoplay/ArsenalShopper.h"
#include "game/autoplay/ScreenReader.h"
#include "game/autoplay/TouchHand.h"

namespace eng {
class InputSystem;
}

namespace game {

class Marksman;

class AutoPlayer {
 public:
  AutoPlayer(eng::Engine& engine, eng::InputSystem& input);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Buttons tapped so far (for the log and tests).
  int Taps() const { return _taps; }

 private:
  struct Tap {
    std::string Button;
    eng::Vec2 At{0.f};
    int Phase = 0;  // 0 travel, 1 touching, 2 lifted
  };
  void Frame();
  // Starts a tap on the first button of the screens that a touch would reach; false when none.
  bool ChooseButton();
  // True while the full-screen advertisement is up: the player waits out its countdown.
  bool WatchAdvertisement();
  bool StartTap(const std::string& button);
  void StepTap();

  eng::Engine& _engine;
  eng::InputSystem& _input;
  ScreenReader _screen;
  TouchHand _aimHand, _fireHand;  // fingers 1 and 2; the fire hand also taps the menus
  std::unique_ptr<Marksman> _marksman;
  ArsenalShopper _shopper;
  Tap _tap;
  bool _tapping = false;
  int _waitFrames = 0;
  int _taps = 0;
  int _adsOverrun = 0;  // frames the advertisement has stayed up with its countdown at 0
  eng::HookId _hook{};
};

}  // namespace game
