// ThermalView: the main scene's thermal vision. While its object is active the main camera
// leaves the thermal camera's layers (the agents' bodies and their blood) to the thermal
// camera, which draws them after the main camera has tinted its picture dark and cold, so
// the bodies glow over it. Switching fades the tint, the glow of the thermal skin
// ("_Strength") and the blood ("_Thermal") on the real clock; a switch-off ends by
// deactivating the object and calling back. The thermal camera follows the main camera's
// lens just before each frame is drawn.
//
// Authored: "Main Camera" / "Thermal View" (this, inactive) / "Thermal Camera".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/IThermalController.h"

namespace eng {
class Material;
}

namespace game {

class ThermalView final : public eng::Component, public IThermalView {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetThermalBlood(float t) override;
  void SetThermal(bool state, float duration, std::function<void()> onDisabled) override;
  void DropOnDisabled() override { _onDisabled = nullptr; }

  eng::Camera* MainCamera() const { return _mainCam.Get(); }
  eng::Camera* ThermalCamera() const { return _thermalCamera.Get(); }
  const std::shared_ptr<eng::Material>& GlowMaterial() const { return _matcap; }

 private:
  // Materials by name and the main camera, once; the view may be driven before its object
  // was ever active.
  void EnsureReady();
  eng::Camera* TintCamera() const;
  void KillTweens();
  void FollowMainLens();

  eng::Handle<eng::Camera> _thermalCamera;
  eng::Handle<eng::Camera> _imageEffect;  // the camera whose picture is tinted; default: the main camera
  std::string _matcapMaterial;
  std::vector<std::string> _bloodFxMaterials;
  eng::Color _visionOnCol{0.35f, 0.5f, 0.65f, 0.9f};
  eng::Color _visionOffCol{0.35f, 0.5f, 0.65f, 0.f};
  eng::Ease _visionEaseCam = eng::Ease::OutQuad;
  float _visionOnEnemy = 1.f;
  float _visionOffEnemy = 0.f;
  eng::Ease _visionEaseEnemy = eng::Ease::OutQuad;
  eng::Color _bloodColor{1.f, 0.95f, 0.8f, 1.f};
  eng::Ease _bloodEase = eng::Ease::Linear;

  bool _ready = false;
  eng::Handle<eng::Camera> _mainCam;
  std::shared_ptr<eng::Material> _matcap;
  std::vector<std::shared_ptr<eng::Material>> _bloodFx;
  eng::Tween _thermalColorTween, _matcapPowTween, _bloodFxTween;
  float _blood = 0.f;
  std::function<void()> _onDisabled;
  eng::HookId _lensHook = 0;
};

}  // namespace game
