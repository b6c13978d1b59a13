/*
 * Controls which showcase model is active, and when and where the showcase camera draws. OnStart
 * remembers the camera's starting distance and subscribes to the zoom, the UI state and, behind a
 * flag, the arsenal's selection; these events switch the rig, clear the stand or re-aim the
 * camera. The model setters clear the stand before showing anything, and CurrentRender finds the
 * first active model for the part view and the rotation calls.
 */
#include "game/ui/UiRenderActivator.h"

#include "engine/core/Fields.h"
#include "game/config/FeatureFlags.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/UiWeaponRender.h"

namespace game {

void UiRenderActivator::Inject(eng::Injector& in) {
  _zoomController = in.TryGet<IZoomController>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _renders = in.GetAll<IUiWeaponRender>();
  _gameEvents = in.TryGet<GameEvents>();
  _featureFlags = in.TryGet<FeatureFlags>();
}

void UiRenderActivator::OnStart() {
  // Must be read before ResetCamera, which writes this value back to the camera and would
  // otherwise set its distance to 0.
  if (eng::VirtualCamera* camera = Camera.Get()) _startCameraDist = camera->CameraDistance;
  ResetCamera();
  // The rig draws only for the screens that show it; raising the scope switches it off.
  if (_zoomController)
    _lifetimeDisposables += _zoomController->IsZoom().Subscribe([this](const bool& zoomed) { SetCameraActive(!zoomed); });
  if (_uiNavigator) {
    // State delivers its value on subscribe, so the rig is already set here: a navigator still in
    // its initial Map state switches it off.
    _lifetimeDisposables += _uiNavigator->State().Subscribe(
        [this](const EUiState& s) { SetCameraActive(s == EUiState::Arsenal || s == EUiState::Unlock); });
    _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
      if (s == EUiState::Gameplay) DeactivateAll();
    });
  }
  if (_featureFlags && _featureFlags->ArsenalPartsZoom && _gameEvents) {
    // Either change re-aims the camera with the other property's latest value, so the panel and
    // the part may change in any order.
    _lifetimeDisposables += _gameEvents->CurArsenalState.Subscribe(
        [this](const EArsenalState& s) { TrySetPartFollow(s, _gameEvents->SelectedPart.Value()); });
    _lifetimeDisposables += _gameEvents->SelectedPart.Subscribe(
        [this](const EPart& p) { TrySetPartFollow(_gameEvents->CurArsenalState.Value(), p); });
  }
}

void UiRenderActivator::SetCameraActive(bool active) {
  if (eng::VirtualCamera* camera = Camera.Get()) camera->GetGameObject()->SetActive(active);
}

void UiRenderActivator::ResetCamera() {
  eng::VirtualCamera* camera = Camera.Get();
  if (!camera) return;
  camera->SetFollow(GetTransform());
  camera->CameraDistance = _startCameraDist;
}

void UiRenderActivator::TrySetPartFollow(EArsenalState state, EPart part) {
  // Outside the upgrade panel the part is ignored, and the camera goes back to following this
  // object at its starting distance.
  if (state != EArsenalState::Upgrade) {
    ResetCamera();
    return;
  }
  IUiWeaponRender* render = CurrentRender();
  const UiWeaponRenderData data = render ? render->GetPartData(part) : UiWeaponRenderData{};
  if (render) render->ResetWithRotate(data.Rotation);
  if (eng::VirtualCamera* camera = Camera.Get()) {
    camera->SetFollow(data.Point.Get());
    camera->CameraDistance = data.CamDistance;
  }
}

eng::Vec3 UiRenderActivator::NearPos() const {
  const eng::Transform* near = NearPosPoint.Get();
  return near ? near->GetPosition() : GetTransform()->GetPosition();
}

IUiWeaponRender* UiRenderActivator::CurrentRender() const {
  for (IUiWeaponRender* r : _renders)
    if (r->IsActive()) return r;
  return nullptr;
}

void UiRenderActivator::SetActiveWeapon(EWeapon weapon) {
  // Unlock models are cleared too, as both kinds share the stand. A weapon that matches no model
  // leaves it empty.
  DeactivateAll();
  for (IUiWeaponRender* r : _renders)
    if (r->Type() == weapon) r->SetActive(true);
}

void UiRenderActivator::SetActiveUnlock(int number) {
  DeactivateAll();
  // Valid numbers run from 0 to the size less one. With three unlocks, 3 or -1 only clears the
  // stand.
  if (number >= 0 && static_cast<size_t>(number) < Unlocks.size())
    if (eng::GameObject* go = Unlocks[static_cast<size_t>(number)].Get()) go->SetActive(true);
}

void UiRenderActivator::DeactivateAll() {
  for (IUiWeaponRender* r : _renders) r->SetActive(false);
  for (const auto& h : Unlocks)
    if (eng::GameObject* go = h.Get()) go->SetActive(false);
}

void UiRenderActivator::SetRotationSpeed(float speed) {
  // Only the model shown now gets the speed; with none active the call does nothing.
  if (IUiWeaponRender* r = CurrentRender()) r->SetSpeed(speed);
}

void UiRenderActivator::ResetRotator() {
  if (IUiWeaponRender* r = CurrentRender()) r->Reset();
}

void UiRenderActivator::Describe(eng::Fields& f) {
  f.Field("_unlocks", Unlocks);
  f.Field("_camera", Camera);
  f.Field("_nearPos", NearPosPoint);
}

}  // namespace game
