/*
 * Drives the scope sway and the hold-breath view change from two inputs, the zoom flag and the
 * fire button. Initialize wires them up; from then on the shaker asks for one target after
 * another, and Tick turns its current offset into the published breath. The view change runs on a
 * separate tween that writes the zoom's field-of-view addon. Dispose undoes both and clears what
 * was set on the shared services.
 */
#include "game/gameplay/BreathController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "engine/tween/Tweens.h"
#include "game/config/CameraConfig.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/ITimeController.h"
#include "game/gameplay/IZoomController.h"
#include "game/profile/GameProfile.h"

namespace game {

// The tween's completion callback holds this object, so the tween must not outlive it.
BreathController::~BreathController() { _viewSequence.Kill(); }

void BreathController::Inject(eng::Injector& in) {
  _s.Zoom = in.Get<IZoomController>();
  _s.RemoteConfig = in.Get<IRemoteConfig>();
  _s.Camera = in.Get<CameraConfig>();
  _s.GunSettings = in.TryGet<HeroGunInstaller>();  // a level without a gun rig has no sway
  _s.Time = in.Get<ITimeController>();
  _s.GameplayInput = in.Get<IGameplayInput>();
  _s.Level = in.Get<LevelSettings>();
  _s.Hero = in.Get<HeroState>();
  _s.Profile = in.Get<GameProfile>();
  _s.Weapon = in.Get<IGcWeapon>();
}

// Grows with s but stays below 1: s = 1 gives 0.5, s = 3 gives 0.75. Zero and negative values give
// 0, which also keeps s = -1 from dividing by zero.
float BreathController::StabilityFactor(float s) { return s <= 0.f ? 0.f : s / (1.f + s); }

const BreathConfig* BreathController::Profile() const {
  if (!_s.Camera || _s.Camera->BreathConfigs.empty()) return nullptr;
  // A remote index outside the list falls back to its nearest end.
  const int last = static_cast<int>(_s.Camera->BreathConfigs.size()) - 1;
  // With three profiles, 5 becomes 2 and -1 becomes 0. The empty list was turned away above, so
  // last is at least 0 and the clamp range is valid.
  const int index = std::clamp(_s.RemoteConfig ? _s.RemoteConfig->BreathIndex() : _s.Camera->BreathDefaultIndex, 0, last);
  return &_s.Camera->BreathConfigs[static_cast<size_t>(index)];
}

bool BreathController::BreathSlowMo() const { return _s.RemoteConfig && _s.RemoteConfig->BreathSlowMo(); }

bool BreathController::IsFire() const { return _s.GameplayInput && _s.GameplayInput->IsFire().Value(); }

void BreathController::Initialize() {
  if (!_s.Zoom || !_s.GameplayInput) return;
  // Returning before any subscription is what switches both sway and ability off for these levels;
  // Tick and Dispose still run.
  if ((_s.Profile && _s.Profile->LevelNumber.Value() < 2) || (_s.Level && _s.Level->M16)) return;

  _lifetimeDisposables += _s.Zoom->IsZoom().Subscribe([this](const bool& zoomed) {
    if (zoomed) StartShake();
    else _shaker.Reset();
  });
  if (_s.Hero) {
    _lifetimeDisposables += (_s.Hero->IsReload | eng::rx::Where([](const bool& reload) { return !reload; }))
                                .Subscribe([this](const bool&) { _shaker.Reset(); });
  }
  const auto& isFire = _s.GameplayInput->IsFire();
  // Skip(1) drops the first value delivered, so only a later press or release acts. This runs with
  // the scope down too, where the zoom factor in Tick keeps the sway from showing.
  _lifetimeDisposables += (isFire | eng::rx::Skip(1)).Subscribe([this](const bool& held) {
    if (!BreathSlowMo()) return;
    // The sway starts or stops now, not when the running glide ends.
    _shaker.KillTween();
    StartShake();
    if (_s.Time) _s.Time->SetBreathSloMo(held);
  });
  // The delay counts scaled time, so slow motion stretches it: at half speed a delay of 1 second
  // lasts 2 real seconds.
  const double delay = _s.Camera ? _s.Camera->HoldBreathAbilityDelay : 0.0;
  _lifetimeDisposables += (isFire | eng::rx::Skip(1) | eng::rx::Where([](const bool& held) { return held; }) |
                           eng::rx::Delay(delay, eng::StreamClock::Scaled))
                              .Subscribe([this](const bool&) {
                                // The button as it is now: released meanwhile, this lowers nothing.
                                if (BreathSlowMo()) TweenViewAbility(IsFire());
                              });
  _lifetimeDisposables += (isFire | eng::rx::Skip(1) | eng::rx::Where([](const bool& held) { return !held; }))
                              .Subscribe([this](const bool&) {
                                if (BreathSlowMo()) TweenViewAbility(false);
                              });
}

// Duration and ease stay tied to the profile found here until the next start, while each target
// looks the profile up again. The captured pointer leads into the camera config's list, which must
// stay unchanged while the shaker runs.
void BreathController::StartShake() {
  const BreathConfig* profile = Profile();
  if (!profile) return;
  _shaker.GetTarget = [this] { return GetShakerTarget(); };
  _shaker.GetDurationMul = [profile] { return profile->DurationMul; };
  _shaker.GetEase = [profile] { return profile->Ease; };
  _shaker.DoShake();
}

eng::Vec3 BreathController::GetShakerTarget() {
  const BreathConfig* profile = Profile();
  if (!profile) return eng::Vec3(0.f);
  // About half a turn per target, so the sway crosses the centre each time: from 0 degrees with
  // Deviation180 at 20, the next angle lies between 160 and 200.
  _shakerAngle += 180.f + eng::Random::Range(-1.f, 1.f) * profile->Deviation180;
  const float angle = _shakerAngle * eng::kDeg2Rad;
  // Without fire held the factor is 0 and the target is the centre. Held, with Amplitude 2 and
  // stability 1, the target lies 1 from the centre.
  const float factor = IsFire() && _s.Weapon ? StabilityFactor(_s.Weapon->GetStability()) : 0.f;
  return {std::cos(angle) * profile->Amplitude * factor, std::sin(angle) * profile->Amplitude * factor, 0.f};
}

// An offset of 1 with the zoom at 0.5 and ZoomedFov 40 gives 1 x 0.5 x 0.2 = 0.1. Without a gun
// rig the scale is 0.
void BreathController::Tick() {
  const float zoomT = _s.Zoom ? _s.Zoom->Zoom_t() : 0.f;
  const float scale = _s.GunSettings ? _s.GunSettings->ZoomedFov / 200.f : 0.f;
  _breath = _shaker.Current * (zoomT * scale);
}

// Lowering does nothing unless the view was raised first, so a short press leaves it alone. The
// flag changes when the glide starts, not when it ends.
void BreathController::TweenViewAbility(bool isUp) {
  if (!isUp && !_slomoAbilityUsed) return;
  _slomoAbilityUsed = isUp;
  _viewSequence.Kill();
  _viewSequence = eng::Tween();
  if (!_s.Zoom || !_s.Camera) return;
  eng::ReactiveProperty<float>* addon = &_s.Zoom->FovAddon();
  // Starts from the addon's present value, so a release halfway glides back from there without a
  // jump. The real clock keeps slow motion from stretching the glide.
  _viewSequence = eng::tween::To<float>([addon] { return addon->Value(); }, [addon](const float& v) { addon->SetValue(v); },
                                        isUp ? -_s.Camera->BreathCameraFovOffset : 0.f, _s.Camera->BreathScaleDuration)
                      .SetEase(_s.Camera->BreathEase)
                      .SetClock(eng::TweenClock::Real)
                      .OnComplete([this, isUp] {
                        _viewSequence = eng::Tween();
                        // Only the narrowing reports completion; the way back ends silently.
                        if (isUp) _slomoAbilityCompleted.OnNext(eng::Unit{});
                      });
}

void BreathController::Dispose() {
  // The tween has to stop before the addon is zeroed below, or its next step would overwrite the
  // zero.
  _viewSequence.Kill();
  _viewSequence = eng::Tween();
  _shaker.KillTween();
  _lifetimeDisposables.Dispose();
  // The zoom and the time controller outlive the level: what this level set there goes.
  if (_s.Zoom) _s.Zoom->FovAddon().SetValue(0.f);
  _slomoAbilityUsed = false;
  if (_s.Time) _s.Time->ResetBreathSloMo();
}

}  // namespace game
