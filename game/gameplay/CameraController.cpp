/*
 * Turns screen states into camera priorities and poses the gameplay camera. OnStart subscribes to
 * the navigator's state, GetCamera maps it to a type, and ActivateCamera raises the listed cameras
 * of that type and lowers the others. A camera from outside the list can take the lead through the
 * second ActivateCamera, which watches _currentType to know when to step down. Apart from that,
 * OnLateUpdate sways the breath pivot and blends the camera by the zoom.
 */
#include "game/gameplay/CameraController.h"

#include "engine/core/Fields.h"
#include "engine/rx/Operators.h"
#include "game/gameplay/IBreathController.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/UiNavigator.h"

namespace game {

void CameraData::Describe(eng::Fields& f) {
  f.Field("Type", Type);
  f.Field("Camera", Camera);
}

void CameraController::Inject(eng::Injector& in) {
  _zoomController = in.Get<IZoomController>();
  _uiNavigator = in.Get<IUiNavigator>();
  _breathController = in.TryGet<IBreathController>();
}

void CameraController::OnCreate() {
  for (const CameraData& data : Cameras)
    if (data.Type == ECamera::Gameplay) _gameplayCamera = data.Camera;
}

void CameraController::OnStart() {
  // The pivot's own rotation, kept: the sway is put on top of it afresh every frame, so the
  // offsets never add up into a drift.
  if (eng::Transform* pivot = GameplayCamBreathPivot.Get()) _breathPivotBase = pivot->GetLocalRotation();
  if (!_uiNavigator) return;
  // States that map to None are dropped here, so a screen without a camera of its own keeps the
  // one already leading.
  _lifetimeDisposables += (_uiNavigator->State() | eng::rx::Select([](const EUiState& s) { return GetCamera(s); }) |
                           eng::rx::Where([](const ECamera& c) { return c != ECamera::None; }))
                              .Subscribe([this](const ECamera& type) { ActivateCamera(type); });
}

ECamera CameraController::GetCamera(EUiState state) {
  switch (state) {
    case EUiState::Map: return ECamera::Start;
    case EUiState::Gameplay: return ECamera::Gameplay;
    case EUiState::Win:
    case EUiState::Fail: return ECamera::Finish;
    case EUiState::BulletTracking: return ECamera::BulletTracker;
    default: return ECamera::None;
  }
}

void CameraController::ActivateCamera(ECamera type) {
  for (CameraData& data : Cameras)
    if (eng::VirtualCamera* camera = data.Camera.Get()) camera->SetPriority(data.Type == type ? kLeadPriority : kRestPriority);
  // Set after the priorities, and this is also the signal that makes an outside camera give up its
  // lead.
  _currentType.SetValue(type);
}

void CameraController::ActivateCamera(eng::VirtualCamera* camera) {
  for (CameraData& data : Cameras)
    if (eng::VirtualCamera* c = data.Camera.Get()) c->SetPriority(kRestPriority);
  if (_outsideLead) _outsideLead->Dispose();
  if (!camera) return;
  camera->SetPriority(kLeadPriority);
  eng::Handle<eng::VirtualCamera> lead = camera;
  // Skip passes over the current type, which the property hands out on subscribing; without it the
  // outside camera would step down at once. First ends the watch after one change. _currentType
  // itself is left alone, so CurrentType still reports the listed type meanwhile.
  _outsideLead = (_currentType | eng::rx::Skip(1) | eng::rx::First()).Subscribe([lead](const ECamera&) {
    // The camera is held by handle and looked up only now, as it may be gone by the time the type
    // changes.
    if (eng::VirtualCamera* c = lead.Get()) c->SetPriority(kRestPriority);
  });
  _lifetimeDisposables += _outsideLead;
}

void CameraController::OnLateUpdate() { PlaceGameplayCamera(); }

void CameraController::PlaceGameplayCamera() {
  // The pivot turns before the camera is placed, so world poses read below already include this
  // frame's sway when the markers hang under it. It sways even if the camera or a marker is
  // missing.
  if (eng::Transform* pivot = GameplayCamBreathPivot.Get()) {
    const eng::Vec3 breath = _breathController ? _breathController->Breath() : eng::Vec3(0.f);
    pivot->SetLocalRotation(_breathPivotBase * eng::EulerToQuat(breath));
  }
  eng::VirtualCamera* camera = _gameplayCamera.Get();
  eng::Transform* normal = GameplayCameraNormalPos.Get();
  eng::Transform* zoomed = GameplayCameraZoomedPos.Get();
  if (!camera || !normal || !zoomed || !_zoomController) return;
  // 0 is the normal marker and 1 the zoomed one: at 0.25, markers at x = 0 and x = 0.4 put the
  // camera at x = 0.1. The clamp keeps it from running past either.
  const float t = eng::Clamp01(_zoomController->Zoom_t());
  eng::Transform* placed = camera->GetTransform();
  // Markers beside the camera under one parent: placed in that parent's space, so the pose
  // follows the gun and the sway whichever of them moved first this frame.
  if (placed->GetParent() == normal->GetParent() && normal->GetParent() == zoomed->GetParent()) {
    placed->SetLocalPosition(eng::Lerp(normal->GetLocalPosition(), zoomed->GetLocalPosition(), t));
    placed->SetLocalRotation(eng::Nlerp(normal->GetLocalRotation(), zoomed->GetLocalRotation(), t));
  } else {
    placed->SetPositionAndRotation(eng::Lerp(normal->GetPosition(), zoomed->GetPosition(), t),
                                   eng::Nlerp(normal->GetRotation(), zoomed->GetRotation(), t));
  }
}

void CameraController::Describe(eng::Fields& f) {
  f.Field("_cameras", Cameras);
  f.Field("_gameplayCamBreathPivot", GameplayCamBreathPivot);
  f.Field("_gameplayCameraNormalPos", GameplayCameraNormalPos);
  f.Field("_gameplayCameraZoomedPos", GameplayCameraZoomedPos);
}

}  // namespace game
