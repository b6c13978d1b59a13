// UiWeaponRender: one rifle model on the showcase stand. Shown, it spins in from the side
// view and slows down; a drag gives it a new spin; in the upgrade panel (with the parts
// zoom on) it holds still and turns to show the selected part. All on the real clock.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "game/config/EPart.h"
#include "game/config/EWeapon.h"

namespace game {

class GameEvents;
struct UiConfig;
struct FeatureFlags;

// Where the showcase camera looks for one part of a rifle.
struct UiWeaponRenderData {
  EPart Part = EPart::None;
  eng::Handle<eng::Transform> Point;  // none: the camera has no follow target
  float CamDistance = 0.f;
  eng::Vec3 Rotation{0.f};  // Euler angles, degrees

  void Describe(eng::Fields& f) {
    f.Field("Part", Part);
    f.Field("Point", Point);
    f.Field("CamDistance", CamDistance);
    f.Field("Rotation", Rotation);
  }
};

class IUiWeaponRender {
 public:
  virtual ~IUiWeaponRender() = default;
  virtual EWeapon Type() const = 0;
  virtual bool IsActive() const = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual void SetActive(bool active) = 0;
  virtual UiWeaponRenderData GetPartData(EPart part) const = 0;
  virtual void Reset() = 0;
  virtual void ResetWithRotate(const eng::Vec3& targetRot) = 0;
};

class UiWeaponRender : public eng::Component, public IUiWeaponRender, public eng::IInjectable {
 public:
  static constexpr float kTurnDuration = 0.5f;
  eng::Vec3 ProfileRot{0.f, -90.f, 0.f};  // the side view
  EWeapon WeaponType = EWeapon::None;
  std::vector<UiWeaponRenderData> Parts;

  void Inject(eng::Injector& in) override;
  void OnEnable() override { Reset(); }
  void OnUpdate() override;
  void Describe(eng::Fields& f) override;

  EWeapon Type() const override { return WeaponType; }
  bool IsActive() const override;
  void SetSpeed(float speed) override;
  void SetActive(bool active) override;
  UiWeaponRenderData GetPartData(EPart part) const override;
  void Reset() override;
  void ResetWithRotate(const eng::Vec3& targetRot) override;
  float Speed() const { return _speed; }

 private:
  const UiConfig* _uiConfig = nullptr;
  GameEvents* _gameEvents = nullptr;
  const FeatureFlags* _featureFlags = nullptr;
  float _speed = 0.f;
  eng::Tween _rotTween;
};

}  // namespace game
