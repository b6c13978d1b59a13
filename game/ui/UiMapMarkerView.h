// UiMapMarkerView, UiMapMarkerController and UiMapMarkerInstaller: one game-mode marker of
// the mission map, in a scope of its own. A click announces its mode to the whole map;
// every marker shows its active look exactly while its own mode is the one announced, and
// markers take touches from level 5 on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Widgets.h"
#include "game/config/ConfigEnums.h"

namespace game {

class GameEvents;
class IUiNavigator;
struct GameProfile;

class IUiMapMarkerView {
 public:
  virtual ~IUiMapMarkerView() = default;
  virtual EGameMode Type() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnClick() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void SetInteractable(bool interactable) = 0;
};

class UiMapMarkerView : public eng::Component, public IUiMapMarkerView {
 public:
  EGameMode Mode = EGameMode::None;
  eng::Handle<eng::GameObject> Active, Inactive;
  eng::Handle<eng::Button> Button;

  void OnStart() override;
  void Describe(eng::Fields& f) override;

  EGameMode Type() const override { return Mode; }
  const eng::IObservable<eng::Unit>& OnClick() const override { return _onClick; }
  void SetActive(bool active) override;
  void SetInteractable(bool interactable) override;

 private:
  eng::ReactiveCommand<> _onClick;
};

class UiMapMarkerController final : public eng::IInitializable, public eng::IDisposable {
 public:
  // Markers take touches from this level number on.
  static constexpr int kInteractableFromLevel = 5;

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  IUiMapMarkerView* _view = nullptr;
  GameEvents* _gameEvents = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  GameProfile* _gameProfile = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

// The marker's own scope: its controller over the view beside it.
class UiMapMarkerInstaller : public eng::Component, public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

}  // namespace game
