// HeroGunZoom: hands the zoom controller the field-of-view range of this level's rifle and
// puts the resulting field of view on the gameplay camera for as long as the level lives.
// The rifle's Zoom stat is a magnification; the narrowest field of view is the one that
// magnifies the normal view by it, so a Zoom upgrade narrows the view.
#pragma once

#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace eng {
class VirtualCamera;
}

namespace game {

class IZoomController;
class IGcWeapon;
class HeroGunInstaller;

class HeroGunZoom final : public eng::IInitializable, public eng::IDisposable {
 public:
  HeroGunZoom() = default;
  HeroGunZoom(eng::VirtualCamera& camera, IZoomController& zoom, const HeroGunInstaller& settings, const IGcWeapon* weapon)
      : _camera(&camera), _zoomController(&zoom), _settings(&settings), _gcWeapon(weapon) {}
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  // The vertical field of view that shows the normal one magnified `zoom` times
  // (2 atan(tan(normal / 2) / zoom)); a magnification below 1 is taken as 1.
  static float MagnifiedFov(float normalFov, float zoom);

 private:
  eng::Handle<eng::VirtualCamera> _camera;
  IZoomController* _zoomController = nullptr;
  const HeroGunInstaller* _settings = nullptr;
  const IGcWeapon* _gcWeapon = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
