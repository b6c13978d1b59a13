// UiFailView and UiFailController: the fail screen. The text names the way the level was
// lost; any restart button replays from the briefing (skipping the arsenal tutorial once),
// home replays from the map. From level 11 on the panel uses its layout with a hint.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game {

class IGcLevel;
class GameEvents;
class LevelState;
struct GameProfile;
struct UiConfig;

class IUiFailView {
 public:
  virtual ~IUiFailView() = default;
  virtual const eng::IObservable<eng::Unit>& OnRestart() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnHome() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetState(bool withHint) = 0;
};

class UiFailView : public eng::Component, public IUiFailView {
 public:
  eng::Handle<eng::Text> FailText;
  std::vector<eng::Handle<eng::Button>> RestartButtons;
  eng::Handle<eng::Button> HomeButton;
  eng::Handle<eng::GameObject> StateDefault, StateWithHint;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnRestart() const override { return _onRestart; }
  const eng::IObservable<eng::Unit>& OnHome() const override { return _onHome; }
  void SetText(const std::string& text) override;
  void SetState(bool withHint) override;

 private:
  eng::ReactiveCommand<> _onRestart, _onHome;
};

class UiFailController final : public eng::IInitializable, public eng::IDisposable {
 public:
  // The hint layout shows above this level number.
  static constexpr int kHintAfterLevel = 10;

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  LevelState* _levelState = nullptr;
  const UiConfig* _uiConfig = nullptr;
  IUiFailView* _failView = nullptr;
  IGcLevel* _gcLevel = nullptr;
  GameEvents* _gameEvents = nullptr;
  GameProfile* _gameProfile = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
