/*
 * Swings a virtual camera's heading from one angle to another and then switches the
 * bullet-tracking UI off. Activate starts two real-time timelines, one turning the heading and one
 * giving back the look-at target. The active flag turns away further calls until the turn
 * completes.
 */
#include "game/gameplay/EndTrackingCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/BulletTrackingUi.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/LevelState.h"
#include "game/ui/UiNavigator.h"

namespace game {

void EndTrackingCamera::Inject(eng::Injector& in) {
  _uiNavigator = in.Get<IUiNavigator>();
  _levelState = in.Get<LevelState>();
  _cameraController = in.TryGet<ICameraController>();
}

void EndTrackingCamera::Describe(eng::Fields& f) { f.Field("_camera", VCamera); }

void EndTrackingCamera::OnDestroy() {
  // The completion callback holds this component while the tween is linked to the camera's object,
  // so it has to be killed here.
  _orbitalTween.Kill();
  _lookAtRestore.Kill();
}

void EndTrackingCamera::Activate(float from, float to, float duration) {
  if (_isActive) return;
  eng::VirtualCamera* camera = VCamera.Get();
  if (!camera) return;
  _isActive = true;
  if (_cameraController) _cameraController->ActivateCamera(camera);
  // Taken before the target is cleared, since the delayed callback needs it to restore the
  // framing.
  eng::Handle<eng::Transform> lookAt = camera->GetLookAt();
  camera->SetLookAt(nullptr);
  _lookAtRestore = eng::tween::MakeSequence();
  _lookAtRestore.AppendInterval(kLookAtRestoreDelay).AppendCallback([camera, lookAt] { camera->SetLookAt(lookAt.Get()); });
  _lookAtRestore.SetClock(eng::TweenClock::Real).SetLink(camera->GetGameObject());
  // Set before the tween is built, so the orbit begins at the requested angle and not where the
  // camera was left.
  camera->HeadingAxis = from;
  _orbitalTween = eng::tween::To(camera->HeadingAxis, to, duration)
                      .SetEase(eng::Ease::InOutSine)
                      .SetClock(eng::TweenClock::Real)
                      .SetLink(camera->GetGameObject())
                      .OnComplete([this] {
                        _isActive = false;
                        ReturnUI();
                      });
}

void EndTrackingCamera::ReturnUI() {
  if (_uiNavigator && _levelState) SetBulletTrackingUi(*_uiNavigator, *_levelState, false);
}

}  // namespace game
