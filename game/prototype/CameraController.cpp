/*
 * Sets up three virtual cameras around the hero, switches between them by priority and converts
 * between screen, world and stick directions. OnStart needs the injected state and config; it
 * fills the view map, attaches the cameras and subscribes to view changes and mouse drags. Drags
 * only store a delta, which StepOrbit consumes and decays at the end of each frame. The _pitch and
 * _yaw fields are the orbit's source of truth, so code that turns the world camera must update
 * them too.
 */
#include "game/prototype/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/MouseAndKeyboardControl.h"

namespace game::proto {

void CameraController::Describe(eng::Fields& f) {
  f.Field("worldCam1", _worldCam1);
  f.Field("rightShoulderCam", _rightShoulderCam);
  f.Field("aimingCam", _aimingCam);
}

void CameraController::Inject(eng::Injector& in) {
  _heroFacade = in.Get<IHeroFacade>();
  _gameState = in.Get<GameState>();
  _heroConfig = in.Get<HeroConfig>();
  _brain = in.TryGet<eng::CameraBrain>();
  _control = in.TryGet<IMouseAndKeyboardControl>();
}

// Returns null for an unknown view, and for every view until OnStart has filled the map.
eng::VirtualCamera* CameraController::CameraFor(EView view) const {
  const auto it = _cameras.find(view);
  return it == _cameras.end() ? nullptr : it->second.Get();
}

void CameraController::OnStart() {
  if (!_gameState || !_heroConfig) return;  // not in a scope: nothing to drive
  _cameras[EView::World1] = _worldCam1;
  _cameras[EView::RightShoulder] = _rightShoulderCam;
  _cameras[EView::Aiming] = _aimingCam;
  if (eng::VirtualCamera* shoulder = _rightShoulderCam.Get(); shoulder && _heroFacade && _heroFacade->ShoulderCamPos()) {
    // Parented with an identity local pose, the camera takes the position and rotation of the
    // hero's shoulder point and moves with it.
    shoulder->GetTransform()->SetParent(_heroFacade->ShoulderCamPos(), false);
    shoulder->GetTransform()->SetLocalPose(eng::Vec3(0.f), eng::Quat(1, 0, 0, 0));
    shoulder->SetBody(eng::CameraBody::Own);
  }
  if (eng::VirtualCamera* aim = _aimingCam.Get(); aim && _heroFacade) {
    if (eng::Transform* pos = _heroFacade->AimCamPos()) {
      aim->GetTransform()->SetParent(pos, false);
      aim->GetTransform()->SetLocalPose(eng::Vec3(0.f), eng::Quat(1, 0, 0, 0));
    }
    aim->SetBody(eng::CameraBody::Framing);
    aim->CameraDistance = 0.f;
    aim->ScreenX = aim->ScreenY = 0.5f;  // no tracked offset
    aim->Damping = eng::Vec3(0.f);
    aim->SetFollow(_heroFacade->AimCamTargetParent());
    aim->SetLookAt(_heroFacade->AimCamTarget());
    aim->FollowRotation = true;
    aim->RotationDamping = _heroConfig->AimDamping;
  }
  if (eng::VirtualCamera* world = _worldCam1.Get(); world && _heroFacade) {
    world->SetBody(eng::CameraBody::Framing);
    world->SetFollow(_heroFacade->Transform());
    world->Damping = eng::Vec3(0.f);
    const eng::Vec3 euler = world->GetTransform()->GetEulerAngles();
    // Angles above 180 are made negative before clamping: 350 becomes -10, where clamping 350
    // itself would land on the maximum.
    _pitch = std::clamp(euler.x > 180.f ? euler.x - 360.f : euler.x, _heroConfig->WorldMinAngleY, _heroConfig->WorldMaxAngleY);
    _yaw = euler.y;
    world->GetTransform()->SetRotation(eng::EulerToQuat({_pitch, _yaw, 0.f}));
  }
  // Subscribed after the map is filled, because the handler walks it. A view that has no camera in
  // the map leaves them all at 10.
  _lifetimeDisposables.Add(_gameState->ActiveView.Subscribe([this](const EView& view) {
    for (auto& [key, cam] : _cameras)
      if (eng::VirtualCamera* c = cam.Get()) c->SetPriority(key == view ? 100 : 10);
  }));
  if (_control)
    _lifetimeDisposables.Add(_control->RMB_DeltaChanged().Subscribe([this](const eng::Vec2& d) {
      // Aim mode blocks new deltas only; one already stored goes on decaying in StepOrbit.
      if (!_gameState->AimMode.Value()) _orbitDelta = d;
    }));
}

void CameraController::OnLateUpdate() { StepOrbit(); }

// Inertia comes from shrinking the stored delta on each call until its squared length falls below
// 0.001. With a damping of 0.9, a delta of 10 turns the yaw by 9 times the sensitivity, then 8.1,
// then 7.29.
void CameraController::StepOrbit() {
  eng::VirtualCamera* world = _worldCam1.Get();
  if (!world || !_heroConfig || glm::dot(_orbitDelta, _orbitDelta) < 0.001f) return;
  _orbitDelta *= _heroConfig->WorldDamping;
  _pitch = std::clamp(_pitch - _orbitDelta.y * _heroConfig->WorldSensitivityY, _heroConfig->WorldMinAngleY, _heroConfig->WorldMaxAngleY);
  _yaw += _orbitDelta.x * _heroConfig->WorldSensitivityX;
  // Any damping from 0 to 1 gives 1, so the camera takes the new angles at once; the zero case
  // avoids a division by zero.
  const float t = _heroConfig->WorldDamping > 0.f ? std::min(1.f, 1.f / _heroConfig->WorldDamping) : 1.f;
  eng::Transform* wt = world->GetTransform();
  wt->SetRotation(glm::slerp(wt->GetRotation(), eng::EulerToQuat({_pitch, _yaw, 0.f}), t));
}

// Prefers the camera on the rig's brain and falls back to the engine's main camera, which may be
// null, so callers check.
eng::Camera* CameraController::MainCamera() const {
  if (_brain)
    if (eng::Camera* c = _brain->GetComponent<eng::Camera>()) return c;
  return eng::Camera::Main();
}

eng::Vec3 CameraController::AimDirection() const {
  const eng::VirtualCamera* aim = _aimingCam.Get();
  return aim ? aim->State().Rotation * eng::axis::Forward : eng::axis::Forward;
}

eng::Vec2 CameraController::ScreenSize() const { return {static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())}; }

eng::Quat CameraController::GetWorldCamRotation() const {
  const eng::VirtualCamera* world = _worldCam1.Get();
  return world ? world->GetTransform()->GetRotation() : eng::Quat(1, 0, 0, 0);
}

void CameraController::SetWorldCamRotation(const eng::Quat& q) {
  eng::VirtualCamera* world = _worldCam1.Get();
  if (!world) return;
  world->GetTransform()->SetRotation(q);
  // Without this the next StepOrbit would turn the camera back towards the old angles. The pitch
  // isn't clamped here, but StepOrbit clamps it on the next drag.
  const eng::Vec3 euler = eng::QuatToEuler(q);
  _pitch = euler.x > 180.f ? euler.x - 360.f : euler.x;
  _yaw = euler.y;
}

// Solves origin.y + t * direction.y = 0: from height 10 with a direction y of -0.5, t is 20. A
// level ray, or a negative t, yields the ray's origin; with no camera the screen coordinates come
// back with z 0.
eng::Vec3 CameraController::ScreenToWorld(const eng::Vec2& screen) const {
  const eng::Camera* cam = MainCamera();
  if (!cam) return eng::Vec3(screen, 0.f);
  const eng::Ray ray = cam->ScreenPointToRay(screen);
  if (std::abs(ray.Direction.y) < 1e-6f) return ray.Origin;
  const float t = -ray.Origin.y / ray.Direction.y;
  return t >= 0.f ? ray.Origin + ray.Direction * t : ray.Origin;
}

eng::Vec2 CameraController::WorldToScreen(const eng::Vec3& world) const {
  const eng::Camera* cam = MainCamera();
  return cam ? eng::Vec2(cam->WorldToScreenPoint(world)) : eng::Vec2(0.f);
}

eng::Vec3 CameraController::ConvertWASDToWorld(const eng::Vec2& v) const {
  if (glm::dot(v, v) < 1e-8f) return eng::Vec3(0.f);
  const eng::Vec2 n = glm::normalize(v);
  const eng::Camera* cam = MainCamera();
  const eng::Quat rotation = cam ? cam->GetTransform()->GetRotation() : GetWorldCamRotation();
  eng::Vec3 forward = rotation * eng::axis::Forward;
  eng::Vec3 right = rotation * eng::axis::Right;
  // Flattening shortens the forward vector: pitched down 60 degrees it keeps a length of 0.5,
  // which the final normalise brings back to 1. Looking straight down, forward vanishes and a
  // purely forward input gives zero.
  forward.y = right.y = 0.f;
  const eng::Vec3 dir = forward * n.y + right * n.x;
  return glm::dot(dir, dir) > 1e-8f ? glm::normalize(dir) : eng::Vec3(0.f);
}

// Undoes SetAimCamZeroDamping by restoring the configured value that OnStart set first.
void CameraController::SetAimCamDefaultDamping() {
  if (eng::VirtualCamera* aim = _aimingCam.Get()) aim->RotationDamping = _heroConfig->AimDamping;
}

void CameraController::SetAimCamZeroDamping() {
  if (eng::VirtualCamera* aim = _aimingCam.Get()) aim->RotationDamping = 0.f;
}

}  // namespace game::proto
