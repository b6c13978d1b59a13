// CameraController: chooses the camera the player sees from the screen state (map: start
// camera, gameplay: gameplay camera, win or fail: finish camera, bullet tracking: its
// camera) by giving it priority 100 and every other one 50, and places the gameplay camera
// between its normal and zoomed markers each frame, with the breath sway composed onto the
// breath pivot. One per level scene.
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/ui/EUiState.h"

namespace game {

class IZoomController;
class IUiNavigator;
class IBreathController;

enum class ECamera : int { None = 0, Start = 1, Gameplay = 2, Finish = 3, BulletTracker = 4 };

struct CameraData {
  ECamera Type = ECamera::None;
  eng::Handle<eng::VirtualCamera> Camera;
  void Describe(eng::Fields& f);
};

class ICameraController {
 public:
  virtual ~ICameraController() = default;
  virtual eng::VirtualCamera* GameplayCamera() const = 0;
  // An outside camera leads until the next change of camera type.
  virtual void ActivateCamera(eng::VirtualCamera* camera) = 0;
};

class CameraController : public eng::Component, public ICameraController, public eng::IInjectable {
 public:
  static constexpr int kLeadPriority = 100;
  static constexpr int kRestPriority = 50;

  std::vector<CameraData> Cameras;
  eng::Handle<eng::Transform> GameplayCamBreathPivot;
  eng::Handle<eng::Transform> GameplayCameraNormalPos;
  eng::Handle<eng::Transform> GameplayCameraZoomedPos;

  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void Describe(eng::Fields& f) override;

  static ECamera GetCamera(EUiState state);
  void ActivateCamera(ECamera type);
  void ActivateCamera(eng::VirtualCamera* camera) override;
  eng::VirtualCamera* GameplayCamera() const override { return _gameplayCamera.Get(); }
  ECamera CurrentType() const { return _currentType.Value(); }
  // The per-frame placement and breath composition.
  void PlaceGameplayCamera();

 private:
  IZoomController* _zoomController = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IBreathController* _breathController = nullptr;
  eng::Handle<eng::VirtualCamera> _gameplayCamera;
  eng::ReactiveProperty<ECamera> _currentType{ECamera::None};
  eng::Quat _breathPivotBase{1.f, 0.f, 0.f, 0.f};
  eng::DisposablePtr _outsideLead;
};

}  // namespace game
