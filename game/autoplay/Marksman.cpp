#include "game/autoplay/Marksman.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/autoplay/ScreenReader.h"
#include "game/autoplay/TouchHand.h"

namespace game {
namespace {

// A drag step is measured in widths of a 16:9 screen.
constexpr float kReferenceAspect = 16.f / 9.f;
// Seconds ahead a walking head is led: the drag reaches the rifle a frame later and the
// rifle follows its aim with a short smoothing; then the bullet flies, at about the speed
// a player comes to expect of a rifle bullet.
constexpr float kLead = 0.1f;
constexpr float kBulletSpeedFeel = 400.f;  // metres a second
// Real seconds between shots: the bullet's flight and the rifle's kick.
constexpr double kShotGap = 0.8;
// Longest hold of the breath before the shot goes anyway, real seconds.
constexpr double kLongestHold = 3.0;
// Frames the scope gets to rise after the slider moved.
constexpr int kZoomFrames = 45;
// Frames a target may stay out of sight before another is chosen.
constexpr int kLostFrames = 20;
// The camera counts as still below this turn a frame, degrees.
constexpr float kStillDegrees = 0.002f;

eng::Vec2 AngleDelta(eng::Vec2 from, eng::Vec2 to) { return {eng::DeltaAngle(from.x, to.x), eng::DeltaAngle(from.y, to.y)}; }

}  // namespace

Marksman::Marksman(eng::Engine& engine, ScreenReader& screen, TouchHand& aimHand, TouchHand& fireHand)
    : _engine(engine), _screen(screen), _aimHand(aimHand), _fireHand(fireHand), _sight(engine) {}

eng::Vec2 Marksman::Angles(const eng::Vec3& d) {
  const eng::Vec3 n = eng::SafeNormalize(d);
  return {std::atan2(n.x, n.z) * eng::kRad2Deg, -std::asin(std::clamp(n.y, -1.f, 1.f)) * eng::kRad2Deg};
}

float Marksman::PixelsPerDegree(float screenHeight, float sensitivity, float fieldOfView) {
  const float k = sensitivity * fieldOfView;
  return k > 0.f ? screenHeight * kReferenceAspect / k : 0.f;
}

void Marksman::Rest() {
  _aimHand.Release();
  _fireHand.Release();
  _slide.reset();
  _mode = Mode::Raise;
  _target = nullptr;
  _haveCommand = false;
  _correction = eng::Vec2(0.f);
}

void Marksman::ReleaseFire() {
  if (!_fireHand.IsDown()) return;
  _fireHand.Release();
  _lastShotTime = eng::Time::UnscaledTime();
}

eng::Rect Marksman::AimBox() {
  const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
  float left = w * 0.1f, right = w * 0.6f;
  if (const auto strip = _screen.RectOf("Auto Rotate Left")) left = std::max(left, strip->X + strip->Width + 40.f);
  for (const char* control : {"Fire Button", "Zoom Slider", "Zoom Out Button", "Auto Rotate Right"})
    if (const auto rect = _screen.RectOf(control)) right = std::min(right, rect->X - 40.f);
  if (right - left < 100.f) {
    left = w * 0.3f;
    right = w * 0.5f;
  }
  return {left, h * 0.2f, right - left, h * 0.55f};
}

bool Marksman::StepSlide() {
  Slide& s = *_slide;
  switch (s.Phase) {
    case 0:
      _aimHand.Release();
      if (_aimHand.MoveToward(s.From)) s.Phase = 1;
      return false;
    case 1:
      _aimHand.Press();
      s.Phase = 2;
      return false;
    case 2:
      if (_aimHand.MoveToward(s.To)) s.Phase = 3;
      return false;
    default:
      _aimHand.Release();
      _slide.reset();
      return true;
  }
}

void Marksman::StartZoom(bool in) {
  const std::optional<eng::Rect> slider = _screen.Touchable("Zoom Slider");
  if (!slider) return;
  const bool vertical = slider->Height > slider->Width;
  const eng::Vec2 c = slider->Center();
  const eng::Vec2 low = vertical ? eng::Vec2(c.x, slider->Y + 4.f) : eng::Vec2(slider->X + 4.f, c.y);
  const eng::Vec2 high = vertical ? eng::Vec2(c.x, slider->Y + slider->Height - 4.f) : eng::Vec2(slider->X + slider->Width - 4.f, c.y);
  // A touch at the end sets the slider there; when that did not move the scope (the
  // slider already stood there), the next try slides the whole way.
  const eng::Vec2 to = in ? high : low;
  _slide = Slide{_zoomTries % 2 == 0 ? to : (in ? low : high), to, 0};
  ++_zoomTries;
  _waitZoomFrames = kZoomFrames;
}

bool Marksman::Calibrate(eng::Vec2 aim, float fieldOfView) {
  // One short drag to the side and a look at how far the view turned: the feel for the
  // rifle's sensitivity a player gets from the first touch.
  const float ppdAtOne = PixelsPerDegree(static_cast<float>(eng::Screen::Height()), 1.f, fieldOfView);
  switch (_calibration) {
    case 0:
      if (_aimHand.IsDown() || _aimHand.MoveToward(AimBox().Center())) {
        _aimHand.Press();
        _calibrationFrom = aim;
        _calibration = 1;
      }
      return false;
    case 1:
    case 3:
      _aimHand.MoveBy({_calibration == 1 ? TouchHand::kMaxStep : -TouchHand::kMaxStep, 0.f});
      ++_calibration;
      _stillFrames = 0;
      return false;
    default:
      if (_stillFrames < 3) return false;
      if (const float turned = std::abs(AngleDelta(_calibrationFrom, aim).x); turned > 1e-3f && ppdAtOne > 0.f) {
        _sensitivity = std::clamp(turned * ppdAtOne / TouchHand::kMaxStep, 0.01f, 20.f);
        _calibration = 5;
      } else {
        // At the limit of the turn: the other way.
        _calibration = _calibration == 2 ? 3 : 5;
        _calibrationFrom = aim;
      }
      _command = _anchorAim = aim;
      _sinceAnchor = eng::Vec2(0.f);
      return _calibration == 5;
  }
}

void Marksman::LearnWhenStill(eng::Vec2 aim, float, bool still) {
  if (!_haveCommand) {
    _command = _anchorAim = aim;
    _sinceAnchor = eng::Vec2(0.f);
    _haveCommand = true;
    return;
  }
  if (!still) return;
  // How far the rifle turned against how far the drags asked: the sensitivity, felt.
  const float asked = glm::dot(_sinceAnchor, _sinceAnchor);
  if (asked > 0.25f) {
    const float ratio = glm::dot(AngleDelta(_anchorAim, aim), _sinceAnchor) / asked;
    if (ratio > 0.2f && ratio < 5.f) _sensitivity *= std::clamp(ratio, 0.5f, 2.f);
  }
  _command = _anchorAim = aim;
  _sinceAnchor = eng::Vec2(0.f);
  _correction = eng::Vec2(0.f);
}

void Marksman::Steer(eng::Vec2 wanted, float fieldOfView) {
  const eng::Vec2 need = AngleDelta(_command, wanted);
  const float ppd = PixelsPerDegree(static_cast<float>(eng::Screen::Height()), _sensitivity, fieldOfView);
  const eng::Vec2 drag{need.x * ppd, -need.y * ppd};
  if (glm::length(drag) < 0.05f) return;
  const eng::Rect box = AimBox();
  if (!_aimHand.IsDown()) {
    if (_aimHand.MoveToward(box.Center())) _aimHand.Press();
    return;
  }
  const eng::Vec2 step = glm::length(drag) > TouchHand::kMaxStep ? drag * (TouchHand::kMaxStep / glm::length(drag)) : drag;
  if (!box.Contains(_aimHand.Position() + step)) {
    // Out of room: lift, and come back down in the middle of the area.
    _aimHand.Release();
    return;
  }
  const eng::Vec2 moved = _aimHand.MoveBy(step);
  const eng::Vec2 turned{moved.x / ppd, -moved.y / ppd};
  _command += turned;
  _sinceAnchor += turned;
}

void Marksman::Shoot(const SeenTarget& target, eng::Vec2 scopeCentre, bool ready) {
  const float error = glm::length(target.Screen - scopeCentre);
  const float radius = std::max(target.HeadRadiusPx, 1.5f);
  const double now = eng::Time::UnscaledTime();
  if (!_fireHand.IsDown()) {
    const std::optional<eng::Rect> button = _screen.RectOf("Fire Button");
    if (!button || !_fireHand.MoveToward(button->Center())) return;
    if (now - _lastShotTime < kShotGap || !ready || error >= 1.5f * radius) return;
    if (_screen.Touchable("Fire Button")) {
      _fireHand.Press();
      _holdFrames = 0;
    }
    return;
  }
  ++_holdFrames;
  const bool onHead = error < 0.5f * radius;
  const double held = _holdFrames * static_cast<double>(eng::Time::UnscaledDeltaTime());
  if ((onHead && _holdFrames >= 2) || held > kLongestHold) ReleaseFire();
}

void Marksman::HoldM16(const SeenTarget& target, eng::Vec2 scopeCentre, bool ready) {
  if (_fireHand.IsDown()) {
    // It fires by itself each time the kick is over; the aim keeps following meanwhile.
    const double held = ++_holdFrames * static_cast<double>(eng::Time::UnscaledDeltaTime());
    if (held > 2.0 * kLongestHold) ReleaseFire();
    return;
  }
  const std::optional<eng::Rect> button = _screen.RectOf("Fire Button");
  if (!button || !_fireHand.MoveToward(button->Center())) return;
  const float error = glm::length(target.Screen - scopeCentre);
  if (ready && error < std::max(2.f * target.HeadRadiusPx, 2.f) && _screen.Touchable("Fire Button")) {
    _fireHand.Press();
    _holdFrames = 0;
  }
}

void Marksman::Frame() {
  eng::Camera* camera = eng::Camera::Main();
  if (!camera || !_sight.Refresh()) return;
  if (_slide && !StepSlide()) return;

  const float dt = std::max(eng::Time::UnscaledDeltaTime(), 1e-4f);
  const auto* brain = camera->GetGameObject()->GetComponent<eng::CameraBrain>();
  const bool blending = brain && brain->IsBlending();
  const float fov = camera->GetFieldOfView();
  const eng::Vec2 scopeCentre = _screen.IsShown("Scope") && _screen.RectOf("Scope")
                                    ? _screen.RectOf("Scope")->Center()
                                    : eng::Vec2(eng::Screen::Width() * 0.5f, eng::Screen::Height() * 0.5f);
  const eng::Vec2 aim = Angles(camera->ScreenPointToRay(scopeCentre).Direction);
  const eng::Vec2 aimVelocity = AngleDelta(_lastAim, aim) / dt;
  const bool still = !blending && std::abs(fov - _lastFov) < 1e-3f && glm::length(AngleDelta(_lastAim, aim)) < kStillDegrees;
  _stillFrames = still ? _stillFrames + 1 : 0;
  _lastAim = aim;
  _lastFov = fov;
  LearnWhenStill(aim, fov, _stillFrames >= 3 && !_fireHand.IsDown());

  if (_screen.IsShown("HUD Bullets Reload") || _screen.IsShown("HUD Bullets M16 Reload")) {
    ReleaseFire();
    _aimHand.Release();
    return;
  }
  const bool scoped = _screen.Opacity("Scope Overlay") > 0.99f;
  // With the M16 there is no zoom slider: holding the fire button raises the scope, and the
  // rifle fires by itself while it is held. It aims with the naked eye.
  const bool m16 = _screen.IsShown("HUD Bullets M16") && !_screen.IsShown("Zoom Slider");
  if (m16) {
    _mode = Mode::Wide;
    if (blending && !_fireHand.IsDown()) return;
  } else {
    const bool wantScope = _mode != Mode::Wide;
    if (scoped) _scopedFov = fov;
    if (wantScope == scoped) _waitZoomFrames = 0;
    else if (_waitZoomFrames > 0) --_waitZoomFrames;
    if (wantScope != scoped) {
      ReleaseFire();
      if (_waitZoomFrames == 0) StartZoom(wantScope);
      return;
    }
    _zoomTries = 0;
    if (blending) return;
  }
  if (_calibration < 5 && !Calibrate(aim, fov)) return;

  std::optional<SeenTarget> seen;
  if (_target) {
    seen = _sight.Find(*camera, _target);
    // Down is down at once; out of sight may be a moment behind a post.
    if (!seen && (!_sight.IsStanding(_target) || ++_lostFrames > kLostFrames)) _target = nullptr;
  }
  if (!_target) {
    seen = _sight.Nearest(*camera);
    if (seen) {
      _target = seen->Unit;
      _haveTargetAngles = false;
      _targetVelocity = eng::Vec2(0.f);
    }
  }
  if (seen) _lostFrames = 0;
  if (!seen) {
    if (_target) return;  // a moment out of sight: wait for him
    ReleaseFire();
    if (scoped && !m16) {
      _mode = Mode::Wide;  // look around with the naked eye
      return;
    }
    if (!_sight.AnyStanding()) return;
    // Nobody in view: turn slowly along the line, back when the rifle stops at its limit.
    if (_stillFrames > 10) _sweepDirection = -_sweepDirection;
    Steer(_command + eng::Vec2(2.f * static_cast<float>(_sweepDirection), 0.f), fov);
    return;
  }

  const eng::Vec3 eye = camera->GetGameObject()->GetTransform()->GetPosition();
  const eng::Vec2 head = Angles(seen->Head - eye);
  if (_haveTargetAngles) _targetVelocity = 0.8f * _targetVelocity + 0.2f * (AngleDelta(_targetAngles, head) / dt);
  _targetAngles = head;
  _haveTargetAngles = true;
  // What the aim still misses by once it follows the head: lag and a sensitivity not yet
  // learnt, taken out a little every frame.
  const float errorPx = glm::length(seen->Screen - scopeCentre);
  const float radiusPx = std::max(seen->HeadRadiusPx, 1.5f);
  _followFrames = glm::length(aimVelocity - _targetVelocity) < 0.3f ? _followFrames + 1 : 0;
  const bool following = _followFrames >= 5;
  // Holding the breath, the sway moves the view: only a still view shows what is left to
  // correct.
  const bool canCorrect = _fireHand.IsDown() ? _stillFrames >= 2 : following;
  if (canCorrect) {
    if (errorPx < 3.f * radiusPx) _correction = glm::clamp(_correction + 0.15f * AngleDelta(aim, head), eng::Vec2(-2.f), eng::Vec2(2.f));
    // Moving with him: the rifle has caught up with the drags, whatever the belief was.
    else if (!_fireHand.IsDown()) _command = aim;
  }
  const eng::Vec2 wanted = head + _targetVelocity * (kLead + seen->Distance / kBulletSpeedFeel) + _correction;
  Steer(wanted, fov);

  if (m16) {
    HoldM16(*seen, scopeCentre, _followFrames >= 2);
    return;
  }
  if (_mode == Mode::Wide) {
    // Close enough for the scope to find him, or as close as the rifle turns.
    const float apart = glm::length(AngleDelta(aim, head));
    _nearFrames = apart < 0.3f * _scopedFov || _stillFrames > 10 ? _nearFrames + 1 : 0;
    if (_nearFrames >= 3) _mode = Mode::Scoped;
    return;
  }
  const float pendingPx = glm::length(AngleDelta(_command, wanted)) *
                          PixelsPerDegree(static_cast<float>(eng::Screen::Height()), _sensitivity, fov);
  Shoot(*seen, scopeCentre, pendingPx < 3.f && _followFrames >= 2);
}

}  // namespace game
