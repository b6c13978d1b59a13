#include "game/prototype/LevelServices.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputActions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/InputManager.h"
#include "game/prototype/MouseAndKeyboardControl.h"
#include "game/prototype/ScenesManager.h"

namespace game::proto {

void DevCheats::Initialize() {
  eng::InputActionMap& map = _input.DevCheats();
  map.Enable();
  if (eng::InputAction* next = map.FindAction("NextLevel"))
    _disposables.Add(next->Performed().Subscribe([this](const auto&) { _level.TryGoToLevelDelta(+1, true); }));
  if (eng::InputAction* previous = map.FindAction("PreviousLevel"))
    _disposables.Add(previous->Performed().Subscribe([this](const auto&) { _level.TryGoToLevelDelta(-1, true); }));
}

void ProjectileReturn::Initialize() {
  _disposables.Add(_scenes.OnLevelUnloading().Subscribe([this](const eng::Unit&) {
    for (BulletPool* pool : _pools) pool->ReturnAll();
  }));
}

void ReloadScenario::Inject(eng::Injector& in) {
  _control = in.Get<IMouseAndKeyboardControl>();
  _gameState = in.Get<GameState>();
  _heroConfig = in.Get<HeroConfig>();
  _heroFacade = in.Get<IHeroFacade>();
}

void ReloadScenario::OnStart() {
  if (_control) _lifetimeDisposables.Add(_control->Reload().Subscribe([this](const eng::Unit&) { StartReload(); }));
}

void ReloadScenario::StartReload() {
  if (!_gameState->AimMode.Value() || _gameState->Reloading.Value()) return;
  _gameState->Reloading.SetValue(true);
  if (HeroAnimatorSetter* animator = _heroFacade->AnimatorSetter()) animator->Reload();
  GameState* state = _gameState;
  _timer = eng::tween::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, _heroConfig->ReloadDuration)
               .SetLink(GetGameObject())
               .OnComplete([state] { state->Reloading.SetValue(false); });
}

void ShootTarget::Describe(eng::Fields& f) { f.Field("push", Push); }

void ShootTarget::TakeShootDamage(const eng::Vec3&, const eng::Vec3& direction) {
  ++_hits;
  if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>(); body && !body->IsKinematic())
    body->AddForce(direction * Push, eng::ForceMode::VelocityChange);
}

}  // namespace game::proto
