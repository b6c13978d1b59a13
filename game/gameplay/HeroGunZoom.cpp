#include "game/gameplay/HeroGunZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/IZoomController.h"

namespace game {

void HeroGunZoom::Inject(eng::Injector& in) {
  _camera = in.Get<eng::VirtualCamera>();
  _zoomController = in.Get<IZoomController>();
  _settings = in.Get<HeroGunInstaller>();
  _gcWeapon = in.TryGet<IGcWeapon>();
}

float HeroGunZoom::MagnifiedFov(float normalFov, float zoom) {
  const float half = normalFov * 0.5f * eng::kDeg2Rad;
  return 2.f * std::atan(std::tan(half) / std::max(zoom, 1.f)) * eng::kRad2Deg;
}

void HeroGunZoom::Initialize() {
  eng::VirtualCamera* camera = _camera.Get();
  if (!camera || !_zoomController || !_settings) return;
  const float normal = camera->GetFieldOfView();
  const float narrowest = _settings->OverrideZoomedFov ? _settings->ZoomedFov
                                                       : MagnifiedFov(normal, _gcWeapon ? _gcWeapon->GetMaxZoom() : 1.f);
  // The range first: before it, Fov reads 0, which must never reach the lens.
  _zoomController->SetFovRange(normal, _settings->ZoomedFovMin, narrowest);
  // The zoom controller outlives the level: this subscription ends with the level scope.
  _lifetimeDisposables += _zoomController->Fov().Subscribe([this](const float& fov) {
    if (eng::VirtualCamera* c = _camera.Get()) c->SetFieldOfView(fov);
  });
}

}  // namespace game
