// Marksman: the built-in player's hands in play. The aim finger raises the scope with the
// zoom slider and drags on the aiming area; the fire finger holds the fire button (the
// breath, and with it the sway) and lets go when the sway brings the scope's centre onto
// the head. It learns how far a drag turns the rifle from what the camera shows, as a
// player gets a feel for the sensitivity, and tracks a walking target by his motion. With
// the M16 (no zoom slider) it aims with the naked eye and holds the button while the rifle
// fires by itself.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "game/autoplay/TargetSight.h"

namespace eng {
class Camera;
class Engine;
}  // namespace eng

namespace game {

class ScreenReader;
class TouchHand;

class Marksman {
 public:
  Marksman(eng::Engine& engine, ScreenReader& screen, TouchHand& aimHand, TouchHand& fireHand);

  // One frame of play (the HUD is up).
  void Frame();
  // Off the screen's controls: both fingers lift; what it learnt of the rifle stays.
  void Rest();

  // Yaw (positive right) and pitch (positive down) of a direction, degrees.
  static eng::Vec2 Angles(const eng::Vec3& direction);
  // Pixels of drag for a turn of one degree: a drag step is pixels / height / (16/9), and
  // the rifle turns by step × sensitivity × field of view.
  static float PixelsPerDegree(float screenHeight, float sensitivity, float fieldOfView);

 private:
  struct Slide {
    eng::Vec2 From{0.f}, To{0.f};
    int Phase = 0;  // 0 travel, 1 press, 2 slide, 3 lift
  };
  enum class Mode { Raise, Wide, Scoped };

  bool StepSlide();
  void StartZoom(bool in);
  // The first look through the scope: true once the sensitivity is felt.
  bool Calibrate(eng::Vec2 aim, float fieldOfView);
  // Turns the rifle towards the given aim (yaw, pitch); a drag of at most one hand's step.
  void Steer(eng::Vec2 wanted, float fieldOfView);
  void LearnWhenStill(eng::Vec2 aim, float fieldOfView, bool still);
  void Shoot(const SeenTarget& target, eng::Vec2 scopeCentre, bool ready);
  // The M16: the held button raises the scope and fires by itself.
  void HoldM16(const SeenTarget& target, eng::Vec2 scopeCentre, bool ready);
  eng::Rect AimBox();
  void ReleaseFire();

  eng::Engine& _engine;
  ScreenReader& _screen;
  TouchHand& _aimHand;
  TouchHand& _fireHand;
  TargetSight _sight;

  Mode _mode = Mode::Raise;
  std::optional<Slide> _slide;
  int _waitZoomFrames = 0;
  int _zoomTries = 0;
  int _calibration = 0;  // 5: done
  eng::Vec2 _calibrationFrom{0.f};
  float _scopedFov = 15.f;  // the field of view through the scope, as last seen

  // What the player believes of the rifle: its sensitivity, and where its aim is going
  // (the yaw and pitch the drags so far have asked for).
  float _sensitivity = 0.5f;
  bool _haveCommand = false;
  eng::Vec2 _command{0.f};
  eng::Vec2 _anchorAim{0.f}, _sinceAnchor{0.f};
  eng::Vec2 _correction{0.f};
  eng::Vec2 _lastAim{0.f};
  float _lastFov = 0.f;
  int _stillFrames = 0;
  int _followFrames = 0;
  int _nearFrames = 0;

  // The soldier being shot at, and how his head moved.
  const UnitFacade* _target = nullptr;
  eng::Vec2 _targetAngles{0.f}, _targetVelocity{0.f};
  bool _haveTargetAngles = false;
  int _lostFrames = 0;
  int _holdFrames = 0;
  double _lastShotTime = -10.0;
  int _sweepDirection = 1;
};

}  // namespace game
