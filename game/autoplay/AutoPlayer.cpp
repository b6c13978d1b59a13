#include "game/autoplay/AutoPlayer.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "game/autoplay/Marksman.h"

namespace game {
namespace {

// The buttons of the screens between levels, in the order they are looked for: a button
// earlier in the list wins when two are up at once (a pause over the play, say).
constexpr std::array kButtons = {
    "Pause Resume",
    "Win Next Button",
    "Fail Default Restart",
    "Fail With Hint Restart",
    "Map Mission Start Button",
    "Briefing Start Button",
};

// Frames to leave a screen alone after a tap, so its answer shows before the next look.
constexpr int kAfterTapFrames = 20;
// Frames a finger rests on a button: a touch of one frame is a tap too, but a hand is slower.
constexpr int kTouchFrames = 3;
// Frames an advertisement may stay up after its countdown shows 0 before the player closes it.
constexpr int kAdsOverrunFrames = 60;

}  // namespace

AutoPlayer::AutoPlayer(eng::Engine& engine, eng::InputSystem& input)
    : _engine(engine),
      _input(input),
      _screen(engine),
      _aimHand(input, 1, {eng::Screen::Width() * 0.4f, eng::Screen::Height() * 0.5f}),
      _fireHand(input, 2, {eng::Screen::Width() * 0.8f, eng::Screen::Height() * 0.3f}),
      _marksman(std::make_unique<Marksman>(engine, _screen, _aimHand, _fireHand)),
      _shopper(_screen) {
  // Where the window's events come in (-950), before the pointers are built (-900).
  _hook = _engine.AddHook(eng::FramePhase::Input, [this] { Frame(); }, -950);
  _input.SetWindowInputBlocked(true);
  eng::Log::Info("AutoPlay", "the built-in player has the input");
}

AutoPlayer::~AutoPlayer() {
  _engine.RemoveHook(_hook);
  _input.SetWindowInputBlocked(false);
}

void AutoPlayer::Frame() {
  if (!_screen.Refresh()) return;
  if (_tapping) {
    StepTap();
    return;
  }
  if (_waitFrames > 0) {
    --_waitFrames;
    return;
  }
  if (WatchAdvertisement()) return;
  if (_screen.IsShown("Gameplay Controls") && !_screen.IsShown("Pause Screen")) {
    _marksman->Frame();
    return;
  }
  _marksman->Rest();
  ChooseButton();
}

bool AutoPlayer::WatchAdvertisement() {
  if (!_screen.IsShown("Ads Panel")) {
    _adsOverrun = 0;
    return false;
  }
  // Hands off while it runs: the panel covers the game, and a touch on it does nothing.
  // Once its countdown is out and it is still up, the player closes it as anyone would.
  _marksman->Rest();
  if (_screen.TextOf("Ads Countdown") != "0") {
    _adsOverrun = 0;
    return true;
  }
  if (++_adsOverrun > kAdsOverrunFrames) {
    _adsOverrun = 0;
    StartTap("Ads Close");
  }
  return true;
}

bool AutoPlayer::ChooseButton() {
  // The arsenal on the way into a mission: its shopper knows what to buy before playing.
  if (const std::string name = _shopper.NextTap(); !name.empty()) return StartTap(name);
  for (const char* name : kButtons)
    if (StartTap(name)) return true;
  return false;
}

bool AutoPlayer::StartTap(const std::string& name) {
  const std::optional<eng::Rect> rect = _screen.Touchable(name);
  if (!rect) return false;
  _tap = {name, rect->Center(), 0};
  _tapping = true;
  StepTap();
  return true;
}

void AutoPlayer::StepTap() {
  switch (_tap.Phase) {
    case 0:
      if (_fireHand.MoveToward(_tap.At)) {
        // The button may have gone while the hand travelled.
        if (!_screen.Touchable(_tap.Button)) {
          _tapping = false;
          return;
        }
        _fireHand.Press();
        _tap.Phase = 1;
        _waitFrames = kTouchFrames;
      }
      return;
    case 1:
      if (--_waitFrames > 0) return;
      _fireHand.Release();
      ++_taps;
      eng::Log::Infof("AutoPlay", "tapped '{}'", _tap.Button);
      _tapping = false;
      _waitFrames = kAfterTapFrames;
      return;
    default:
      _tapping = false;
  }
}

}  // namespace game
