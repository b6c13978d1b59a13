/*
 * Drives the loading screen in two modes that share the bar, the highlight and the canvases.
 * OnStart requests the main scene, and OnUpdate then polls both load operations and the remote
 * settings until all are finished. SetFakeLoading later shows the canvases again and lets a tween
 * move the same bar.
 */
#include "game/core/UiLoading.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/UiConfig.h"
#include "game/core/IScenesManager.h"

namespace game {

// Copies only the fields that Describe lists. Services, the done flag and the tween keep their
// defaults, so a copy has to be injected and starts its own run.
UiLoading::UiLoading(const UiLoading& o)
    : eng::Component(o),
      _background(o._background),
      _progressBar(o._progressBar),
      _canvases(o._canvases),
      _version(o._version),
      _camera(o._camera),
      _fromPos(o._fromPos),
      _toPos(o._toPos),
      _highlight(o._highlight) {}

void UiLoading::Describe(eng::Fields& f) {
  f.Field("background", _background);
  f.Field("progressBar", _progressBar);
  f.Field("canvases", _canvases);
  f.Field("version", _version);
  f.Field("camera", _camera);
  f.Field("fromPos", _fromPos);
  f.Field("toPos", _toPos);
  f.Field("highlight", _highlight);
}

void UiLoading::Inject(eng::Injector& in) {
  _sceneManager = in.Get<IScenesManager>();
  _remoteConfig = in.Get<IRemoteConfig>();
  _uiConfig = in.Get<UiConfig>();
}

// The weights add up to 11, so the result stays in 0 to 1 when both progresses do. With main at 1,
// level at 0.4 and remote not ready, it is (5 + 2 + 0) / 11, about 0.64.
float UiLoading::Fill(float mainProgress, float levelProgress, bool remoteReady) {
  return (5.f * mainProgress + 5.f * levelProgress + (remoteReady ? 1.f : 0.f)) / 11.f;
}

void UiLoading::OnStart() {
  // Outside a scope (a scene opened for inspection) the screen has nothing to follow.
  if (!_sceneManager) return;
  if (eng::Text* version = _version.Get()) version->Content = "V " + eng::Application::Version();
  SetBackground(eng::Random::Range(0, 4));
  _sceneManager->LoadMainScene();
}

void UiLoading::SetBackground(int n) {
  eng::Image* background = _background.Get();
  if (!background || !_uiConfig) return;
  const auto& sprites = _uiConfig->LoadSprites;
  // An empty list keeps the current picture; the check also matters because clamp needs an upper
  // bound no lower than 0.
  if (!sprites.empty()) {
    const int index = std::clamp(n, 0, static_cast<int>(sprites.size()) - 1);
    background->SpriteName = sprites[static_cast<size_t>(index)];
    background->SourceSprite = eng::SpriteLibrary::Instance().Find(background->SpriteName);
  }
  background->Tint = eng::Color(1.f, 1.f, 1.f, 1.f);
}

void UiLoading::OnUpdate() {
  // Once done, polling stops for good, which leaves the bar to the fake-loading tween.
  if (_isDone || !_sceneManager) return;
  const eng::AsyncOperationPtr main = _sceneManager->MainAO();
  const eng::AsyncOperationPtr level = _sceneManager->LevelAO();
  const bool ready = _remoteConfig->IsRemoteConfigsReady().Value();
  ShowFill(Fill(main ? main->Progress() : 0.f, level ? level->Progress() : 0.f, ready));
  // A null operation means that load has not been requested yet, so it counts as zero progress and
  // as unfinished.
  _isDone = main && main->IsDone() && level && level->IsDone() && ready;
  if (!_isDone) return;
  SetCanvasesActive(false);
  if (eng::GameObject* camera = _camera.Get()) camera->SetActive(false);
}

float UiLoading::CurrentFill() const {
  const eng::Image* bar = _progressBar.Get();
  return bar ? bar->FillAmount : 0.f;
}

void UiLoading::ShowFill(float fill) {
  if (eng::Image* bar = _progressBar.Get()) bar->FillAmount = fill;
  eng::GameObject* highlight = _highlight.Get();
  const eng::GameObject* from = _fromPos.Get();
  const eng::GameObject* to = _toPos.Get();
  if (!highlight || !from || !to) return;
  const float fromX = from->GetTransform()->GetLocalPosition().x;
  const float toX = to->GetTransform()->GetLocalPosition().x;
  // Linear in x, with y and z set to 0: from -200 to 200, a fill of 0.25 puts the highlight at
  // -100.
  highlight->GetTransform()->SetLocalPosition(eng::Vec3(fromX + fill * (toX - fromX), 0.f, 0.f));
}

void UiLoading::SetCanvasesActive(bool active) {
  for (const auto& canvas : _canvases)
    if (eng::GameObject* obj = canvas.Get()) obj->SetActive(active);
}

// Needs the injected services, which it uses unchecked. A running fake load is killed before the
// bar goes back to zero, so two tweens never drive the same fill.
void UiLoading::SetFakeLoading(std::function<void()> onComplete) {
  _fakeLoadTween.Kill();
  SetBackground(_remoteConfig->LoadScreenIndex());
  SetCanvasesActive(true);
  _fakeFill = 0.f;
  ShowFill(0.f);
  _fakeLoadTween = eng::tween::To(_fakeFill, 1.f, _uiConfig->FakeLoadLevelDuration)
                       .SetClock(eng::TweenClock::Real)
                       .SetLink(GetGameObject())
                       .OnUpdate([this] { ShowFill(_fakeFill); })
                       .OnComplete([this, onComplete = std::move(onComplete)] {
                         // The local copy keeps the callback alive even if clearing the tween
                         // handle frees this lambda. It runs last, when the canvases are already
                         // hidden and a new fake load can be started from it.
                         const auto done = onComplete;
                         _fakeLoadTween = eng::Tween();
                         SetCanvasesActive(false);
                         if (done) done();
                       });
}

// The tween's lambdas capture this component, so they must not run after it is gone.
void UiLoading::OnDestroy() { _fakeLoadTween.Kill(); }

}  // namespace game
