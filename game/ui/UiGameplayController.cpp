/*
 * Drives the gameplay screen's controls from the zoom, the hero's health and the level's settings.
 * Initialize puts the view into its starting state and then subscribes; after that the handlers
 * change it as values arrive, and other code can adjust it through the forwarding methods. Almost
 * every collaborator is optional, so a missing one drops its feature or falls back to a default.
 * The slider resets also notify through _onResetZoom, and the temporary one brings the handle back
 * later with a routine.
 */
#include "game/ui/UiGameplayController.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/economy/IGcUnlocks.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/IUiScopeController.h"
#include "game/ui/ITutorialController1.h"
#include "game/ui/UiNavigator.h"
#include "game/util/NumberFormat.h"

namespace game {

void UiGameplayController::Inject(eng::Injector& in) {
  _uiGameplayView = in.TryGet<IUiGameplayView>();
  _uiScopeController = in.TryGet<IUiScopeController>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _tutorialController1 = in.TryGet<ITutorialController1>();
  _zoomController = in.TryGet<IZoomController>();
  _gcUnlocks = in.TryGet<IGcUnlocks>();
  _gameProfile = in.TryGet<GameProfile>();
  _heroState = in.TryGet<HeroState>();
  _levelState = in.TryGet<LevelState>();
  _featureFlags = in.TryGet<FeatureFlags>();
  _levelSettings = in.TryGet<LevelSettings>();
  _cameraConfig = in.TryGet<CameraConfig>();
  _remoteConfig = in.TryGet<IRemoteConfig>();
}

bool UiGameplayController::IsM16() const { return _levelSettings && _levelSettings->M16; }
bool UiGameplayController::TutorialOwnsFire() const { return _tutorialController1 && _tutorialController1->IsTutorial(); }
int UiGameplayController::LevelNumber() const { return _gameProfile ? _gameProfile->LevelNumber.Value() : 1; }

// Below the threshold the text is "1X"; from there it jumps to 2 and rises linearly to maxZoom at
// the slider's end. With a threshold of 0.2 and a maximum of 8, a slider at 0.6 is halfway, so the
// zoom is 5 and the text "5X".
std::string UiGameplayController::ZoomText(float slider, float noZoomMaxSlider, float maxZoom) {
  double zoom = 1.0;
  if (slider >= noZoomMaxSlider) zoom = eng::Lerp(2.f, maxZoom, eng::InverseLerp(noZoomMaxSlider, 1.f, slider));
  return std::to_string(NumberFormat::RoundHalfEven(zoom)) + "X";
}

float UiGameplayController::BloodAlpha(int hpCur, int hpMax) {
  if (hpMax <= 0) return hpCur > 0 ? 0.f : 1.f;  // no health pool: only a dead hero bleeds
  // Blood starts to show below 70% health and is full at zero: 35 of 100 gives 0.35 / 0.7 = 0.5,
  // so alpha is 0.5. The casts avoid an integer division, which would give 0 for any partial
  // health.
  return 1.f - std::clamp(static_cast<float>(hpCur) / static_cast<float>(hpMax) / 0.7f, 0.f, 1.f);
}

void UiGameplayController::Initialize() {
  IUiGameplayView* view = _uiGameplayView;
  if (!view) return;
  const bool m16 = IsM16();
  const bool scope3D = _featureFlags && _featureFlags->Scope3D;
  // The view first.
  view->ShowHideZoomSlider(!m16 && !scope3D);
  view->SetZoomSlider(0.f);
  // While the tutorial owns the fire button its visibility is left alone, both here and in the
  // zoom handler. Otherwise it starts visible only on M16 levels.
  if (!TutorialOwnsFire()) view->ShowHideFireButton(m16);
  view->ShowHidePause(LevelNumber() > 1);
  view->ShowHideThermalButton(false);
  view->ShowHideZoomOutButton(false);

  _lifetimeDisposables += view->ZoomSlider().Subscribe([this](const float& slider) {
    const float noZoom = _cameraConfig ? _cameraConfig->NoZoomMaxSlider : 0.f;
    // Looked up on each slider change, so an optics unlock counts from the next movement on.
    const bool optics = _gcUnlocks && _gcUnlocks->HasUnlock(EUnlock::Optics);
    const float maxZoom = _cameraConfig ? (optics ? _cameraConfig->MaxZoomNewOptics : _cameraConfig->MaxZoomDefaultOptics) : 1.f;
    _uiGameplayView->SetZoomText(ZoomText(slider, noZoom, maxZoom));
  });
  if (_zoomController) {
    _lifetimeDisposables += _zoomController->IsZoom().Subscribe([this, m16, scope3D](const bool& zoomed) {
      const bool slowMo = _remoteConfig && _remoteConfig->BreathSlowMo();
      // The zoom-out button is first allowed on level 2, or on level 3 when the breath slow motion
      // is on.
      const bool levelAllows = LevelNumber() > (slowMo ? 2 : 1);
      _uiGameplayView->ShowHideZoomOutButton(zoomed && scope3D && !m16 && levelAllows);
      // On M16 levels the button does not follow the zoom and keeps the visibility set at the
      // start.
      if (!m16 && !TutorialOwnsFire()) _uiGameplayView->ShowHideFireButton(zoomed);
      const bool thermal = _levelSettings && _levelSettings->ThermalFX;
      _uiGameplayView->ShowHideThermalButton(zoomed && thermal);
    });
  }
  // Thermal vision is not built yet: the button keeps its "off" picture.
  view->SetThermalButtonSprite(false);
  if (_uiNavigator)
    _lifetimeDisposables += view->OnPause().Subscribe([this](const eng::Unit&) { _uiNavigator->SetState(EUiState::Pause); });
  if (_heroState) {
    // Alpha depends on both values, so one handler serves both subscriptions and reads the pair
    // afresh instead of using its argument.
    auto blood = [this](const int&) {
      _uiGameplayView->SetBloodAlpha(BloodAlpha(_heroState->HpCur.Value(), _heroState->HpMax.Value()));
    };
    _lifetimeDisposables += _heroState->HpCur.Subscribe(blood);
    _lifetimeDisposables += _heroState->HpMax.Subscribe(blood);
  }
}

// A reference must always be returned, so without a view the interface's own default stands in.
const eng::IObservable<eng::Unit>& UiGameplayController::OnThermal() const {
  return _uiGameplayView ? _uiGameplayView->OnThermal() : IUiGameplayController::OnThermal();
}

// The reset is announced even when there is no view to move.
void UiGameplayController::ResetZoomSlider() {
  if (_uiGameplayView) _uiGameplayView->SetZoomSlider(0.f);
  _onResetZoom.Execute();
}

namespace {
// The parameters are copied into the coroutine, but the pointers are used after the wait, so the
// scope controller and level state must outlive it.
eng::Routine RestoreHandleAfter(float time, float handle, IUiScopeController* scope, LevelState* levelState) {
  co_await eng::WaitRealSeconds(time);
  // A player who touched the handle meanwhile keeps it where they put it.
  const bool running = !levelState || levelState->State.Value() == ELevelState::None;
  // A handle still at 0 is taken as untouched. Nothing is restored once the level state has left
  // None; without a level state the level counts as running.
  if (scope && scope->Handle_01().Value() == 0.f && running) scope->SetHandle01(handle);
}
}  // namespace

void UiGameplayController::ResetZoomSliderTemp(float time) {
  // Read before the reset, after which the old position could be lost. With a handle at 0.4 and a
  // time of 2, it returns to 0.4 after two real seconds if nobody moved it.
  const float handle = _uiScopeController ? _uiScopeController->Handle_01().Value() : 0.f;
  ResetZoomSlider();
  eng::StartRoutine(this, RestoreHandleAfter(time, handle, _uiScopeController, _levelState));
}

void UiGameplayController::ShowHideZoomSlider(bool show) {
  if (_uiGameplayView) _uiGameplayView->ShowHideZoomSlider(show);
}
// Off M16 levels this lasts only until the next zoom notification, which sets the button again
// unless the tutorial owns it.
void UiGameplayController::ShowHideFireButton(bool show) {
  if (_uiGameplayView) _uiGameplayView->ShowHideFireButton(show);
}
void UiGameplayController::SetZoomSliderBlock(bool block) {
  if (_uiGameplayView) _uiGameplayView->SetZoomSliderBlock(block);
}
void UiGameplayController::SetFireButtonGlow(bool on) {
  if (_uiGameplayView) _uiGameplayView->SetFireButtonGlow(on);
}
void UiGameplayController::SetThermalTutorialHand(bool on) {
  if (_uiGameplayView) _uiGameplayView->SetThermalTutorialHand(on);
}
void UiGameplayController::SetScreenScale(float scale) {
  if (_uiGameplayView) _uiGameplayView->SetScreenScale(scale);
}

}  // namespace game
