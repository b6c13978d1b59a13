/*
 * Fades a camera tint, the matcap strength and the blood materials between normal and thermal
 * vision. SetThermal completes any running fade, activates the object when switching on, and
 * starts the tweens in real time; a finished switch-off deactivates the object and calls
 * onDisabled. While the object is enabled, the main camera gives up the thermal camera's layers
 * and the thermal camera copies its lens.
 */
#include "game/gameplay/ThermalView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathFields.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/tween/Tweens.h"

namespace game {

void ThermalView::Describe(eng::Fields& f) {
  f.Field("_thermalCamera", _thermalCamera);
  f.Field("_imageEffect", _imageEffect);
  f.Field("_matcapMaterial", _matcapMaterial);
  f.Field("_bloodFxMaterials", _bloodFxMaterials);
  f.Field("_visionOnCol", _visionOnCol);
  f.Field("_visionOffCol", _visionOffCol);
  f.Field("_visionEaseCam", _visionEaseCam);
  f.Field("_visionOnEnemy", _visionOnEnemy);
  f.Field("_visionOffEnemy", _visionOffEnemy);
  f.Field("_visionEaseEnemy", _visionEaseEnemy);
  f.Field("_bloodColor", _bloodColor);
  f.Field("_bloodEase", _bloodEase);
}

// Does its work once, on whichever call comes first, since SetThermal or SetThermalBlood may
// arrive before OnCreate.
void ThermalView::EnsureReady() {
  if (_ready) return;
  _ready = true;
  eng::Camera* main = eng::Camera::Main();
  // The thermal camera must not be taken for the main one, or OnEnable would strip it of its own
  // layers.
  if (main && main != _thermalCamera.Get()) _mainCam = eng::Handle<eng::Camera>(main);
  auto& library = eng::Engine::Get().GetSubsystem<eng::MaterialLibrary>();
  if (!_matcapMaterial.empty()) _matcap = library.Get(_matcapMaterial);
  for (const std::string& name : _bloodFxMaterials)
    if (auto m = library.Get(name)) {
      m->SetColor("_Color", _bloodColor);
      _bloodFx.push_back(std::move(m));
    }
}

void ThermalView::OnCreate() { EnsureReady(); }

eng::Camera* ThermalView::TintCamera() const { return _imageEffect.Get() ? _imageEffect.Get() : _mainCam.Get(); }

void ThermalView::OnEnable() {
  EnsureReady();
  eng::Camera* main = _mainCam.Get();
  const eng::Camera* thermal = _thermalCamera.Get();
  // With a main mask of binary 0111 and a thermal mask of 0100, main keeps 0011 until OnDisable
  // puts 0100 back.
  if (main && thermal) main->SetCullingMask(main->GetCullingMask() & ~thermal->GetCullingMask());
  FollowMainLens();
  // The zoom changes the main field of view while the view is on, so the lens is copied again
  // every frame.
  _lensHook = eng::Engine::Get().AddHook(eng::FramePhase::Render, [this] { FollowMainLens(); }, -100);
}

void ThermalView::OnDisable() {
  // At shutdown the engine may go first, and then there is no hook to remove.
  if (_lensHook && eng::Engine::Exists()) eng::Engine::Get().RemoveHook(_lensHook);
  _lensHook = 0;
  eng::Camera* main = _mainCam.Get();
  const eng::Camera* thermal = _thermalCamera.Get();
  if (main && thermal) main->SetCullingMask(main->GetCullingMask() | thermal->GetCullingMask());
}

void ThermalView::OnDestroy() {
  // Cleared before the kill, because killing completes the tweens and a pending switch-off would
  // call back during destruction.
  _onDisabled = nullptr;
  KillTweens();
}

void ThermalView::FollowMainLens() {
  const eng::Camera* main = _mainCam.Get();
  eng::Camera* thermal = _thermalCamera.Get();
  if (!main || !thermal) return;
  thermal->SetFieldOfView(main->GetFieldOfView());
  thermal->SetClipPlanes(main->GetNearClip(), main->GetFarClip());
}

void ThermalView::SetThermalBlood(float t) {
  EnsureReady();
  for (const auto& m : _bloodFx) m->SetFloat("_Thermal", t);
}

void ThermalView::KillTweens() {
  for (eng::Tween* t : {&_thermalColorTween, &_matcapPowTween, &_bloodFxTween}) {
    // The slot is emptied before the kill, so a completion that leads back here finds no tween to
    // finish twice.
    const eng::Tween running = *t;
    *t = {};
    running.Kill(true);
  }
}

void ThermalView::SetThermal(bool state, float duration, std::function<void()> onDisabled) {
  EnsureReady();
  // A switch still fading completes first: a switch-off running out here deactivates the
  // view and hands the agents their skins back, so the view is activated only after it.
  KillTweens();
  // Stored only after KillTweens, since completing an older switch-off consumes the callback held
  // until then.
  _onDisabled = state ? nullptr : std::move(onDisabled);
  if (state) GetGameObject()->SetActive(true);

  if (eng::Camera* tinted = TintCamera()) {
    // The tween holds a handle, not a pointer, so a camera destroyed during the fade is skipped.
    eng::Handle<eng::Camera> camera(tinted);
    _thermalColorTween = eng::tween::To<eng::Vec4>([camera] { return camera.Get() ? camera.Get()->GetTint() : eng::Vec4(0.f); },
                                                   [camera](const eng::Vec4& c) {
                                                     if (eng::Camera* cam = camera.Get()) cam->SetTint(c);
                                                   },
                                                   state ? _visionOnCol : _visionOffCol, duration)
                             .SetEase(_visionEaseCam)
                             .SetClock(eng::TweenClock::Real)
                             .SetLink(this);
  }
  if (_matcap) {
    std::shared_ptr<eng::Material> glow = _matcap;
    _matcapPowTween = eng::tween::To<float>([glow] { return glow->GetFloat("_Strength"); },
                                            [glow](const float& v) { glow->SetFloat("_Strength", v); },
                                            state ? _visionOnEnemy : _visionOffEnemy, duration)
                          .SetEase(_visionEaseEnemy)
                          .SetClock(eng::TweenClock::Real)
                          .SetLink(this);
  }
  // Starts from the opposite end instead of the present value: on runs 0 to 1, off runs 1 to 0.
  _blood = state ? 0.f : 1.f;
  _bloodFxTween = eng::tween::To<float>(_blood, state ? 1.f : 0.f, duration)
                      .SetEase(_bloodEase)
                      .SetClock(eng::TweenClock::Real)
                      .SetLink(this)
                      .OnUpdate([this] { SetThermalBlood(_blood); })
                      .OnComplete([this, state] {
                        SetThermalBlood(_blood);
                        if (state) return;
                        GetGameObject()->SetActive(false);
                        // Moved out and cleared before the call, so a callback that switches the
                        // view again can store a new one without losing it.
                        if (auto done = std::move(_onDisabled)) {
                          _onDisabled = nullptr;
                          done();
                        }
                      });
}

}  // namespace game
