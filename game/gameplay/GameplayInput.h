// IGameplayInput / GameplayInput: the hero's fire and zoom inputs for one level, after the
// level's blocking rules. A shot is the release of the fire button, accepted only while the
// level runs and no reload does; IsFire is the button held under the same rules. The zoom
// input is the HUD slider (or the 3D scope's handle), frozen once the level has an
// outcome and dropped to 0 one second into a reload.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace game {

class IUiGameplayController;
class IUiGameplayView;
class IUiScopeController;
class HeroState;
class LevelState;
class IInput;
struct FeatureFlags;

class IGameplayInput {
 public:
  virtual ~IGameplayInput() = default;
  virtual const eng::IReadOnlyReactiveProperty<float>& VirtualZoomSlider() const = 0;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsFire() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnFire() const = 0;
};

class GameplayInput final : public IGameplayInput, public eng::IInitializable, public eng::IDisposable {
 public:
  // A reload this long (game seconds) takes the zoom input down.
  static constexpr double kReloadZoomBlockDelay = 1.0;

  struct Services {
    IUiGameplayController* GameplayController = nullptr;
    IUiGameplayView* GameplayView = nullptr;
    IUiScopeController* ScopeController = nullptr;
    HeroState* Hero = nullptr;
    LevelState* Level = nullptr;
    IInput* Input = nullptr;
    const FeatureFlags* Flags = nullptr;
  };

  GameplayInput() = default;
  explicit GameplayInput(const Services& services) : _s(services) {}
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  const eng::IReadOnlyReactiveProperty<float>& VirtualZoomSlider() const override { return _virtualZoomSlider; }
  const eng::IReadOnlyReactiveProperty<bool>& IsFire() const override { return _isFire; }
  const eng::IObservable<eng::Unit>& OnFire() const override { return _onFire; }

 private:
  void HandleZoom();
  void HandleFire();
  bool LevelEnded() const;
  bool Reloading() const;

  Services _s;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<float> _virtualZoomSlider{0.f};
  eng::ReactiveProperty<bool> _isFire{false};
  eng::ReactiveCommand<> _onFire;
  bool _reloadBlock = false;
  bool _firePressed = false;
};

}  // namespace game
