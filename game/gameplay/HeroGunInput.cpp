/*
 * Recomputes the touch type the gun sees whenever the touch layer's type or the bullet count
 * changes.
 */
#include "game/gameplay/HeroGunInput.h"

#include "game/gameplay/HeroState.h"
#include "game/input/IInput.h"

namespace game {

void HeroGunInput::Inject(eng::Injector& in) {
  _input = in.Get<IInput>();
  _heroState = in.Get<HeroState>();
}

void HeroGunInput::Initialize() {
  if (_input) _lifetimeDisposables += _input->CurTouchType().Subscribe([this](const ETouchType&) { Update(); });
  if (_heroState) _lifetimeDisposables += _heroState->BulletsCur.Subscribe([this](const int&) { Update(); });
}

void HeroGunInput::Update() {
  // With no hero state the magazine never counts as empty, so the touch layer's own type passes
  // through.
  const bool empty = _heroState && _heroState->BulletsCur.Value() <= 0;
  _curTouchType.SetValue(empty ? ETouchType::Normal : _input ? _input->CurTouchType().Value() : ETouchType::None);
}

const eng::IObservable<eng::Vec2>& HeroGunInput::OnDrag() const { return _input->OnDrag(); }

}  // namespace game
