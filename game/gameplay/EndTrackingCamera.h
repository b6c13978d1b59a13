// EndTrackingCamera: the orbiting close-up of a helicopter whose pilot the bullet camera is
// following. Once activated it takes the lead from the camera controller, circles the
// helicopter on real time and, when the orbit ends with the level still running, hands the
// screen back to play.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"

namespace game {

class ICameraController;
class IUiNavigator;
class LevelState;

class EndTrackingCamera : public eng::Component, public eng::IInjectable {
 public:
  // The look-at target comes back this long (real seconds) after the cut, so the framing
  // does not jump while the camera comes in.
  static constexpr float kLookAtRestoreDelay = 0.5f;

  // Authored: the virtual camera with the orbital stage.
  eng::Handle<eng::VirtualCamera> VCamera;

  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnDestroy() override;

  // Orbit from `from` to `to` degrees over `duration` real seconds; nothing while active.
  void Activate(float from, float to, float duration);
  void ReturnUI();
  bool IsActive() const { return _isActive; }

 private:
  IUiNavigator* _uiNavigator = nullptr;
  LevelState* _levelState = nullptr;
  ICameraController* _cameraController = nullptr;
  eng::Tween _orbitalTween;
  eng::Sequence _lookAtRestore;
  bool _isActive = false;
};

}  // namespace game
