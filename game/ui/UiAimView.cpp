/*
 * The controller chooses each aim view's sprite from the level settings once, at initialization,
 * then keeps the views in step with game state: zoom fades them, reloading hides them and the
 * level number decides the pulse. The views only apply what they are told, and skip whatever
 * widget or config they lack.
 */
#include "game/ui/UiAimView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiButtonPulsator.h"
#include "game/ui/UiImages.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiAimView::Inject(eng::Injector& in) { _uiConfig = in.TryGet<UiConfig>(); }

void UiAimView::SetAlpha(float alpha) {
  // Replaces the whole tint, so any colour given to the image becomes white.
  if (eng::Image* image = Image.Get()) image->Tint = {1.f, 1.f, 1.f, alpha};
}

void UiAimView::TryPlayPulse(int levelNumber) {
  // The level at the limit itself already counts as past it: the comparison is strict, and false
  // is passed from there on.
  if (UiButtonPulsator* p = AimPulsator.Get()) p->PlayStop(levelNumber < kPulseBelowLevel);
}

void UiAimView::SetSprite(const std::string& sprite) {
  SetImageSprite(Image.Get(), sprite);
  // Sized after the sprite is set, so that the size comes from the new picture.
  SetImageNativeSize(Image.Get());
}

void UiAimView::SetSimpleAim() {
  if (_uiConfig) SetSprite(Control ? _uiConfig->SimpleAimControl : _uiConfig->SimpleAim);
}
void UiAimView::SetThermalAim() {
  if (_uiConfig) SetSprite(Control ? _uiConfig->ThermalAimControl : _uiConfig->SimpleAim);
}
void UiAimView::SetM16Aim() {
  if (_uiConfig) SetSprite(Control ? _uiConfig->M16AimControl : _uiConfig->M16Aim);
}

void UiAimView::Describe(eng::Fields& f) {
  f.Field("_image", Image);
  f.Field("_aimPulsator", AimPulsator);
  f.Field("_control", Control);
}

void UiAimController::Inject(eng::Injector& in) {
  // Collected once, here; Initialize and its subscriptions work on this list.
  _views = in.GetAll<IUiAimView>();
  _heroState = in.TryGet<HeroState>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _gameProfile = in.TryGet<GameProfile>();
  _levelSettings = in.TryGet<LevelSettings>();
}

void UiAimController::Initialize() {
  const bool m16 = _levelSettings && _levelSettings->M16;
  const bool thermal = _levelSettings && _levelSettings->ThermalFX;
  // On M16 levels the aim doesn't fade with zoom. Elsewhere a FOV_t of 0.25 gives alpha 0.75, and
  // 1 makes the aim invisible.
  if (!m16 && _uiNavigator)
    _lifetimeDisposables += _uiNavigator->FOV_t().Subscribe([this](const float& t) {
      for (IUiAimView* v : _views) v->SetAlpha(1.f - t);
    });
  if (_gameProfile)
    _lifetimeDisposables += _gameProfile->LevelNumber.Subscribe([this](const int& level) {
      for (IUiAimView* v : _views) v->TryPlayPulse(level);
    });
  for (IUiAimView* v : _views) {
    // Each view gets its own subscription, capturing the pointer by value because the loop
    // variable changes.
    if (_heroState) _lifetimeDisposables += _heroState->IsReload.Subscribe([v](const bool& reload) { v->SetActive(!reload); });
    // Thermal is tested first, so a level with both flags gets the thermal aim, though still
    // without the fade.
    if (thermal)
      v->SetThermalAim();
    else if (m16)
      v->SetM16Aim();
    else
      v->SetSimpleAim();
  }
}

}  // namespace game
