// UiRenderActivator: the weapon showcase of "Main": the stand with one model per rifle (and
// per unlock), and the showcase camera, which draws into the arsenal's picture through a
// brain of its own channel, so the main view never switches to it. The camera rig is on
// only while the arsenal or the unlock panel shows (and not while the scope is raised);
// with the parts zoom on, it moves to the selected part in the upgrade panel.
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "game/config/EPart.h"
#include "game/core/EArsenalState.h"
#include "game/ui/IUiRenderActivator.h"

namespace game {

class IUiWeaponRender;
class IZoomController;
class IUiNavigator;
class GameEvents;
struct FeatureFlags;

class UiRenderActivator : public eng::Component, public IUiRenderActivator, public eng::IInjectable {
 public:
  std::vector<eng::Handle<eng::GameObject>> Unlocks;
  eng::Handle<eng::VirtualCamera> Camera;
  eng::Handle<eng::Transform> NearPosPoint;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void Describe(eng::Fields& f) override;

  eng::Vec3 NearPos() const override;
  void SetActiveWeapon(EWeapon weapon) override;
  void SetActiveUnlock(int number) override;
  void DeactivateAll() override;
  void SetRotationSpeed(float speed) override;
  void ResetRotator() override;
  // The first model shown, or null.
  IUiWeaponRender* CurrentRender() const;

 private:
  void ResetCamera();
  void SetCameraActive(bool active);
  void TrySetPartFollow(EArsenalState state, EPart part);

  IZoomController* _zoomController = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  std::vector<IUiWeaponRender*> _renders;
  GameEvents* _gameEvents = nullptr;
  const FeatureFlags* _featureFlags = nullptr;
  float _startCameraDist = 0.f;
};

}  // namespace game
