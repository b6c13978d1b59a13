// TrackingCamera: the cinematic of the level's final shot. In the frame of the shot it
// freezes the world, brings the scope down, puts the bullet back at the muzzle at its
// slowest and switches to its own camera; the bullet then crosses the frozen world on the
// real clock while a TrackController shapes it and the camera from the flight's share.
// When the bullet is used up at its target the world thaws into the final-bullet slow
// motion with a camera shake, held on the real clock, before play (or the level's end
// sequence) takes over. A bullet that passes its expected hit ends everything at once,
// with no slow motion. It owns two inputs of the time controller (freeze, final bullet)
// and puts them back at rest if it goes away mid-flight.
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/ETrackingType.h"
#include "game/gameplay/FinalBulletData.h"
#include "game/gameplay/TrackController.h"
#include "game/units/EEnemyType.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class Bullet;
class EndTrackingCamera;
class IAgentFacade;
class IHeroFacade;
class IThermalController;
class ITimeController;
class IUiNavigator;
class IZoomController;
class LevelEvents;
class LevelState;
struct LevelSettings;
struct RagdollConfig;
struct TrackingConfig;

class TrackingCamera : public eng::Component, public eng::IInjectable {
 public:
  // Real seconds of the shake at full after the impact, and of its fade.
  static constexpr float kNoiseHold = 0.1f;
  static constexpr float kNoiseFade = 0.3f;

  // Authored: the tracking virtual camera (framing and noise stages) and the puff played
  // at the muzzle as the slowed bullet leaves it (with its whoosh, when it has a sound).
  eng::Handle<eng::VirtualCamera> VCamera;
  eng::Handle<eng::ParticleSystem> SlowShotFx;

  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

  // lerp of the record's noise gains; 0 during the flight, 1 at the impact.
  void SetNoise(float n);

  bool IsTracking() const { return _routine.IsRunning(); }
  ETrackingType Type() const { return _type; }
  const TrackingConfig* Config() const { return _cfg; }

 private:
  eng::Routine Track(FinalBulletData data);
  eng::Routine FollowAfter(float realSeconds);
  // Steps 1 to 4 of a tracking: false when it cannot run (no record of the kind needed).
  bool Begin(const FinalBulletData& data);
  void StopFollow();
  void FreezeAgents(bool freeze);
  void EndEarly();
  void PutTimeAtRest();

  LevelEvents* _levelEvents = nullptr;
  LevelState* _levelState = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  ITimeController* _timeController = nullptr;
  IThermalController* _thermalController = nullptr;
  std::vector<IAgentFacade*> _enemies;
  std::vector<TrackingConfig*> _configs;
  const RagdollConfig* _ragdollConfig = nullptr;
  IZoomController* _zoomController = nullptr;

  TrackController _trackController;
  eng::Handle<Bullet> _bullet;
  eng::Handle<eng::Component> _agent;  // the target agent, as its component
  const TrackingConfig* _cfg = nullptr;
  ETrackingType _type = ETrackingType::None;
  EEnemyType _enemyType = EEnemyType::None;
  eng::Handle<EndTrackingCamera> _endTrackingCamera;
  eng::Vec3 _maxDist{0.f};
  eng::Vec3 _dist{0.f};
  eng::RaycastHit _hitInfo;
  eng::Vec3 _startCameraPos{0.f};
  eng::Quat _startCameraRot{1.f, 0.f, 0.f, 0.f};
  eng::CameraBody _startCameraBody = eng::CameraBody::Framing;
  eng::Tween _noiseTween;
  eng::Tween _slowMoTween;
  float _noise = 0.f;
  eng::RoutineHandle _routine;
  eng::RoutineHandle _follow;
  bool _holdsFreeze = false;
  bool _holdsSloMo = false;
};

}  // namespace game
