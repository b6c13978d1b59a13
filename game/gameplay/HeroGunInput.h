// IHeroGunInput / HeroGunInput: the gun's view of the touch layer: the aim drags, and which
// area owns the touch, read as Normal while the magazine is empty.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/math/Math.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/input/EKey.h"

namespace game {

class IInput;
class HeroState;

class IHeroGunInput {
 public:
  virtual ~IHeroGunInput() = default;
  virtual const eng::IReadOnlyReactiveProperty<ETouchType>& CurTouchType() const = 0;
  virtual const eng::IObservable<eng::Vec2>& OnDrag() const = 0;
};

class HeroGunInput final : public IHeroGunInput, public eng::IInitializable, public eng::IDisposable {
 public:
  HeroGunInput() = default;
  HeroGunInput(IInput& input, HeroState* hero) : _input(&input), _heroState(hero) {}
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  const eng::IReadOnlyReactiveProperty<ETouchType>& CurTouchType() const override { return _curTouchType; }
  // The touch layer's own stream: a HeroGunInput is always made with one.
  const eng::IObservable<eng::Vec2>& OnDrag() const override;

 private:
  void Update();

  IInput* _input = nullptr;
  HeroState* _heroState = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<ETouchType> _curTouchType{ETouchType::None};
};

}  // namespace game
