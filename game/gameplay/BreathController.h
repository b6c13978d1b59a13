// BreathController: the scope's breath sway and the hold-breath ability of one level.
// While the scope is up the sway glides around the centre; it only leaves the centre while
// the fire button is held, by Amplitude x s / (1 + s) for the rifle's stability s, and is
// scaled by how far the scope is raised. With the remote BreathSlowMo setting on, holding
// fire also slows time and, after HoldBreathAbilityDelay, narrows the view a little. No sway
// on level 1 or on M16 levels.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/IBreathController.h"
#include "game/gameplay/Shaker.h"

namespace game {

class IZoomController;
class IRemoteConfig;
struct CameraConfig;
struct BreathConfig;
class HeroGunInstaller;
class ITimeController;
class IGameplayInput;
struct LevelSettings;
class HeroState;
struct GameProfile;
class IGcWeapon;

class BreathController final : public IBreathController, public eng::IInitializable, public eng::ITickable, public eng::IDisposable {
 public:
  struct Services {
    IZoomController* Zoom = nullptr;
    const IRemoteConfig* RemoteConfig = nullptr;
    const CameraConfig* Camera = nullptr;
    const HeroGunInstaller* GunSettings = nullptr;
    ITimeController* Time = nullptr;
    IGameplayInput* GameplayInput = nullptr;
    const LevelSettings* Level = nullptr;
    HeroState* Hero = nullptr;
    const GameProfile* Profile = nullptr;
    const IGcWeapon* Weapon = nullptr;
  };

  BreathController() = default;
  explicit BreathController(const Services& services) : _s(services) {}
  ~BreathController() override;
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  eng::Vec3 Breath() const override { return _breath; }
  const eng::IObservable<eng::Unit>& SlomoAbilityCompleted() const override { return _slomoAbilityCompleted; }

  // The share of the profile's amplitude the sway reaches while fire is held: s / (1 + s).
  static float StabilityFactor(float stability);
  const Shaker& GetShaker() const { return _shaker; }
  bool IsAbilityUp() const { return _slomoAbilityUsed; }

 private:
  const BreathConfig* Profile() const;
  void StartShake();
  eng::Vec3 GetShakerTarget();
  void TweenViewAbility(bool isUp);
  bool BreathSlowMo() const;
  bool IsFire() const;

  Services _s;
  eng::CompositeDisposable _lifetimeDisposables;
  Shaker _shaker;
  float _shakerAngle = 0.f;
  eng::Tween _viewSequence;
  bool _slomoAbilityUsed = false;
  eng::Vec3 _breath{0.f};
  eng::Subject<eng::Unit> _slomoAbilityCompleted;
};

}  // namespace game
