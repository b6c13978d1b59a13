// UiLoading: the loading screen of the "Loading" scene. At start-up it asks for "Main" and
// fills its bar from the two scene loads and the remote settings, then hides for good;
// later it replays a timed bar when the player leaves the arsenal for a mission.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "game/core/IVeil.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace game {

class IRemoteConfig;
class IScenesManager;
struct UiConfig;

class UiLoading final : public eng::Component, public IUiLoading, public eng::IInjectable {
 public:
  UiLoading() = default;
  UiLoading(const UiLoading& o);

  void Describe(eng::Fields& f) override;
  // Needs IScenesManager, IRemoteConfig, UiConfig.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void SetFakeLoading(std::function<void()> onComplete) override;
  // Picture n of UiConfig.LoadSprites, n clamped into the list.
  void SetBackground(int n);

  // (5 x main progress + 5 x level progress + remote ready) / 11.
  static float Fill(float mainProgress, float levelProgress, bool remoteReady);
  bool IsDone() const { return _isDone; }
  float CurrentFill() const;

 private:
  void ShowFill(float fill);
  void SetCanvasesActive(bool active);

  eng::Handle<eng::Image> _background;
  eng::Handle<eng::Image> _progressBar;
  std::vector<eng::Handle<eng::GameObject>> _canvases;
  eng::Handle<eng::Text> _version;
  eng::Handle<eng::GameObject> _camera;
  eng::Handle<eng::GameObject> _fromPos;
  eng::Handle<eng::GameObject> _toPos;
  eng::Handle<eng::GameObject> _highlight;
  IScenesManager* _sceneManager = nullptr;
  const IRemoteConfig* _remoteConfig = nullptr;
  const UiConfig* _uiConfig = nullptr;
  bool _isDone = false;
  eng::Tween _fakeLoadTween;
  float _fakeFill = 0.f;  // what the fake-loading tween animates
};

}  // namespace game
