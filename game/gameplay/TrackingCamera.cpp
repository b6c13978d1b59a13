/*
 * Runs the final shot as a coroutine started by the level's final-bullet event. Begin picks the
 * record, freezes time and places bullet and camera; Track then measures the remaining distance
 * each frame, turns it into a flight share and passes that to the track controller. The flight
 * ends either as a miss, through EndEarly, or as an impact, which goes on to slow motion and
 * shake. Two flags remember which time inputs are currently held, so that an interruption releases
 * just those.
 */
#include "game/gameplay/TrackingCamera.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/config/LevelsConfig.h"
#include "game/config/RagdollConfig.h"
#include "game/config/TrackingConfig.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/BulletTrackingUi.h"
#include "game/gameplay/EndTrackingCamera.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/IThermalController.h"
#include "game/gameplay/ITimeController.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelEvents.h"
#include "engine/math/Math.h"
#include "game/gameplay/LevelState.h"
#include "game/props/SoundController.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IAgentFacade.h"

namespace game {
void TrackingCamera::Inject(eng::Injector& in) {
  _levelEvents = in.Get<LevelEvents>();
  _levelState = in.Get<LevelState>();
  _levelSettings = in.Get<LevelSettings>();
  _uiNavigator = in.Get<IUiNavigator>();
  _heroFacade = in.Get<IHeroFacade>();
  _timeController = in.Get<ITimeController>();
  // Optional, unlike the others, so it is checked for null before use.
  _thermalController = in.TryGet<IThermalController>();
  _enemies = in.GetAll<IAgentFacade>();
  _configs = in.GetAll<TrackingConfig>();
  _ragdollConfig = in.Get<RagdollConfig>();
  _zoomController = in.Get<IZoomController>();
}

void TrackingCamera::Describe(eng::Fields& f) {
  f.Field("_camera", VCamera);
  f.Field("_slowShotFx", SlowShotFx);
}

void TrackingCamera::OnCreate() {
  // A scene looked at without its level scope has nothing to follow.
  if (!_levelEvents) return;
  _lifetimeDisposables += _levelEvents->OnFinalBulletReady.Subscribe([this](const FinalBulletData& data) {
    // One cinematic at a time; one cut short gives its time inputs back first, in case the
    // new one cannot run.
    if (_routine.IsRunning()) {
      _routine.Stop();
      _slowMoTween.Kill();
      PutTimeAtRest();
    }
    _routine = eng::StartRoutine(this, Track(data));
  });
}

void TrackingCamera::OnStart() {
  if (eng::VirtualCamera* camera = VCamera.Get()) {
    // The authored pose is saved once, because a tracking moves the camera and may change its
    // body; Begin restores it for the next one.
    _startCameraPos = camera->GetTransform()->GetLocalPosition();
    _startCameraRot = camera->GetTransform()->GetLocalRotation();
    _startCameraBody = camera->GetBody();
  }
}

void TrackingCamera::OnDisable() {
  // The slow-motion tween goes first, or it could write the final-bullet weight again after it was
  // put back to 0.
  _noiseTween.Kill();
  _slowMoTween.Kill();
  PutTimeAtRest();
}

// The time controller outlives the level: a cinematic cut short by an unload must not leave
// the next level frozen or slowed.
void TrackingCamera::PutTimeAtRest() {
  if (!_timeController) return;
  // The flags keep this from clearing a freeze or slow motion that this component did not set.
  if (_holdsFreeze) _timeController->SetTimeFreeze(false);
  if (_holdsSloMo) _timeController->SetFinalBullet_t(0.f);
  _holdsFreeze = false;
  _holdsSloMo = false;
}

void TrackingCamera::SetNoise(float n) {
  // Stored ahead of the guard because the shake tweens read it back as their starting value.
  _noise = n;
  eng::VirtualCamera* camera = VCamera.Get();
  if (!camera || !_cfg) return;
  camera->AmplitudeGain = eng::LerpUnclamped(_cfg->NoiseAmplMin, _cfg->NoiseAmplMax, n);
  camera->FrequencyGain = eng::LerpUnclamped(_cfg->NoiseFreqMin, _cfg->NoiseFreqMax, n);
}

void TrackingCamera::FreezeAgents(bool freeze) {
  for (IAgentFacade* agent : _enemies) agent->SetFreeze(freeze);
}

// Both failure exits come before time is frozen or any agent is stopped, so the caller can simply
// return without undoing anything.
bool TrackingCamera::Begin(const FinalBulletData& data) {
  Bullet* bullet = data.HeroBullet;
  eng::Transform* muzzle = _heroFacade->GetMuzzle();
  if (!bullet || !muzzle) return false;
  _bullet = bullet;
  _hitInfo = data.Hit;

  eng::GameObject* struck = _hitInfo.Collider ? _hitInfo.Collider->GetGameObject() : nullptr;
  IAgentFacade* agent = struck ? struck->GetComponentInParent<IAgentFacade>() : nullptr;
  // A struck collider with no agent above it (a prop that can be hurt) is an ordinary
  // final kill with nobody to throw.
  _enemyType = agent ? agent->EnemyType() : EEnemyType::None;
  // A null agent casts to null, leaving the handle empty, and the throw at the impact is then
  // skipped.
  _agent = dynamic_cast<eng::Component*>(agent);
  _maxDist = _hitInfo.Point - muzzle->GetPosition();
  // Starting at the full distance makes the first flight share 0 and gives the miss test something
  // to compare with.
  _dist = _maxDist;
  _endTrackingCamera = struck ? struck->GetComponentInParent<EndTrackingCamera>() : nullptr;
  _type = _enemyType == EEnemyType::Pilot ? ETrackingType::Tank : ETrackingType::Final;
  _cfg = nullptr;
  // The first record of the wanted type wins; later duplicates are ignored.
  for (const TrackingConfig* cfg : _configs)
    if (cfg->Type == _type) {
      _cfg = cfg;
      break;
    }
  if (!_cfg) {
    eng::Log::Error("TrackingCamera", fmt::format("no tracking record of type {}: the shot is not followed", static_cast<int>(_type)));
    return false;
  }
  bullet->SetSkin(_type == ETrackingType::Tank);

  _levelEvents->BulletTracking.SetValue(true);
  _timeController->SetTimeFreeze(true);
  _holdsFreeze = true;
  if (_levelSettings->ThermalFX && _thermalController) _thermalController->SetThermal(false);
  bullet->Speed = _cfg->MinBulletSpeed;
  _zoomController->SetIsZoom(false);
  _zoomController->SetZoomInput(0.f);
  if (eng::VirtualCamera* camera = VCamera.Get()) {
    // An earlier flight may have left the camera detached and watching its bullet. Following stays
    // off until FollowAfter attaches the new one.
    camera->SetFollow(nullptr);
    camera->SetLookAt(nullptr);
    camera->SetBody(_startCameraBody);
    camera->GetTransform()->SetLocalPosition(_startCameraPos);
    camera->GetTransform()->SetLocalRotation(_startCameraRot);
    camera->SnapNextUpdate();
  }
  // Needs _cfg, so it comes after the record is chosen.
  SetNoise(0.f);
  FreezeAgents(true);
  // A delayed follow left from an earlier flight must not attach the camera ahead of the new
  // delay.
  _follow.Stop();
  _follow = eng::StartRoutine(this, FollowAfter(_cfg->DelayCameraFollow));
  bullet->SetPosition(muzzle->GetPosition());
  bullet->SetDirection(_maxDist);
  bullet->ActivateProjectile(false);
  SetBulletTrackingUi(*_uiNavigator, *_levelState, true);
  if (eng::ParticleSystem* fx = SlowShotFx.Get()) {
    eng::GameObject* fxObject = fx->GetGameObject();
    fxObject->SetParent(muzzle->GetGameObject(), false);
    fx->GetTransform()->SetLocalPosition(eng::Vec3(0.f));
    fx->GetTransform()->SetLocalRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
    fxObject->SetActive(true);
    fx->Play();
    // The whoosh of the slowed bullet leaving the barrel.
    if (auto* sound = fxObject->GetComponent<SoundController>()) sound->PlaySound();
  }

  // The same virtual camera serves as both camera and transposer: it takes the yaw as well as the
  // framing values.
  _trackController.Init(VCamera.Get(), bullet, _cfg, VCamera.Get(), _maxDist);
  return true;
}

eng::Routine TrackingCamera::FollowAfter(float realSeconds) {
  co_await eng::WaitRealSeconds(realSeconds);
  Bullet* bullet = _bullet.Get();
  eng::VirtualCamera* camera = VCamera.Get();
  // A short flight can be over before the delay is, so the bullet is looked up and checked again
  // here.
  if (bullet && camera && bullet->GetGameObject()->IsActiveInHierarchy()) camera->SetFollow(bullet->GetTransform());
}

void TrackingCamera::StopFollow() {
  _follow.Stop();
  eng::VirtualCamera* camera = VCamera.Get();
  Bullet* bullet = _bullet.Get();
  // Track calls this on each frame past the stop share. After the first call the body is Own, so
  // later ones leave the camera where it was parked.
  if (!camera || camera->GetBody() == eng::CameraBody::Own) return;
  // Hold where the framing put it and watch the bullet go.
  camera->GetTransform()->SetPosition(camera->State().Position);
  camera->SetFollow(nullptr);
  camera->SetBody(eng::CameraBody::Own);
  camera->SetLookAt(bullet ? bullet->GetTransform() : nullptr);
}

// The miss path. Slow motion has not begun at this point, so only the freeze is released.
void TrackingCamera::EndEarly() {
  _follow.Stop();
  _levelEvents->BulletTracking.SetValue(false);
  FreezeAgents(false);
  SetBulletTrackingUi(*_uiNavigator, *_levelState, false);
  _timeController->SetTimeFreeze(false);
  _holdsFreeze = false;
}

// The data is taken by value because the coroutine outlives the event callback, whose reference
// would be gone after the first wait.
eng::Routine TrackingCamera::Track(FinalBulletData data) {
  if (!Begin(data)) co_return;
  const float maxLen = glm::length(_maxDist);
  const auto flying = [this] {
    const Bullet* b = _bullet.Get();
    return b && b->GetGameObject()->IsActiveInHierarchy();
  };
  while (true) {
    co_await eng::NextFrame();
    if (!flying()) break;
    const eng::Vec3 remaining = _hitInfo.Point - _bullet.Get()->GetTransform()->GetPosition();
    // The distance to the hit point shrinks while the bullet approaches, so a growing one means it
    // has gone past.
    if (glm::length(remaining) > glm::length(_dist)) {
      // Past its expected hit without being used up: the shot missed after all.
      EndEarly();
      co_return;
    }
    // Uses the distance stored on the previous frame, so the share trails by one frame. With a
    // 100-unit shot and 75 units left then, t is 0.25. A zero-length shot counts as complete,
    // which avoids dividing by zero.
    const float t = maxLen > 0.f ? (maxLen - glm::length(_dist)) / maxLen : 1.f;
    _dist = remaining;
    if (t >= _cfg->StopCameraFollowTime) StopFollow();
    // From the activation share on, this call is repeated on each remaining frame of the flight.
    if (EndTrackingCamera* end = _endTrackingCamera.Get(); end && t >= _cfg->CameraActivateTime)
      end->Activate(_cfg->CameraAngleFrom, _cfg->CameraAngleTo, _cfg->CameraDuration);
    _trackController.Control(t);
  }

  // The impact: the world thaws into the final-bullet slow motion with a shake.
  _follow.Stop();
  _timeController->SetTimeFreeze(false);
  _holdsFreeze = false;
  for (IAgentFacade* agent : _enemies) agent->SetVelocityZero();
  // A Tank tracking, chosen for a pilot, skips the throw.
  if (_type == ETrackingType::Final)
    if (auto* agent = dynamic_cast<IAgentFacade*>(_agent.Get()))
      if (eng::Transform* from = _heroFacade->TargetForEnemies())
        agent->ThrowRagdoll(from->GetPosition(), _ragdollConfig->ThrowRagdollOnBulletTrackingForce);
  _slowMoTween.Kill(true);
  _holdsSloMo = true;
  ITimeController* time = _timeController;
  _slowMoTween = eng::tween::To<float>([] { return 0.f; }, [time](const float& v) { time->SetFinalBullet_t(v); }, 1.f,
                                       _cfg->SlowMoBeginDuration);
  _slowMoTween.SetEase(eng::Ease::InOutSine).SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
  _noiseTween.Kill(true);
  // Zero duration: the shake goes to full at once, and the second tween fades it after the hold.
  _noiseTween = eng::tween::To<float>([this] { return _noise; }, [this](const float& v) { SetNoise(v); }, 1.f, 0.f)
                    .SetClock(eng::TweenClock::Real)
                    .SetLink(GetGameObject());

  co_await eng::WaitRealSeconds(kNoiseHold);
  _noiseTween.Kill(true);
  _noiseTween = eng::tween::To<float>([this] { return _noise; }, [this](const float& v) { SetNoise(v); }, 0.f, kNoiseFade)
                    .SetEase(eng::Ease::InOutSine)
                    .SetClock(eng::TweenClock::Real)
                    .SetLink(GetGameObject());
  // Counted from the end of the shake hold, with the fade running inside it. A SlowMoDuration of 1
  // keeps the slow motion until 1.1 real seconds after the impact.
  co_await eng::WaitRealSeconds(_cfg->SlowMoDuration);

  // Normal speed comes back at once.
  _slowMoTween.Kill();
  _timeController->SetFinalBullet_t(0.f);
  _holdsSloMo = false;
  co_await eng::WaitSeconds(_cfg->EndOfTrackingDelay);

  _levelEvents->BulletTracking.SetValue(false);
  // Time has been running since the impact, but the agents' own freeze is lifted only here, after
  // the closing delay.
  FreezeAgents(false);
  // The end camera hands the screen back when its orbit ends; one that never started, or
  // has already ended, leaves that to us.
  EndTrackingCamera* end = _endTrackingCamera.Get();
  if (!end || !end->IsActive()) SetBulletTrackingUi(*_uiNavigator, *_levelState, false);
}

}  // namespace game
