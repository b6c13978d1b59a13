// HeroGunInstaller: fills the scope of the hero's gun rig and carries its authored
// settings: the gameplay camera, the field of view at the lowest magnification, an
// optional narrowest field of view that replaces the rifle's zoom, and the aiming limits.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/di/Installer.h"
#include "engine/math/Math.h"

namespace game {

class HeroGunInstaller : public eng::Component, public eng::IInstaller {
 public:
  eng::Handle<eng::VirtualCamera> GameplayVCam;
  float ZoomedFovMin = 20.f;       // degrees, at the lowest magnification
  bool OverrideZoomedFov = false;  // use ZoomedFov instead of the rifle's zoom
  float ZoomedFov = 10.f;         // degrees; also the scale of the breath sway
  float AngleConstraints_X = 60.f;            // degrees of yaw either side of the start
  eng::Vec2 AngleConstraints_Y{-30.f, 30.f};  // lowest and highest elevation, degrees

  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
