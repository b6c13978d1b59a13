/*
 * Ties input actions and the level-unloading event to level switching and projectile return, from
 * Initialize until Dispose.
 */
#include "game/prototype/LevelServices.h"

#include "engine/input/InputActions.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/InputManager.h"
#include "game/prototype/ScenesManager.h"

namespace game::proto {

void DevCheats::Initialize() {
  eng::InputActionMap& map = _input.DevCheats();
  map.Enable();
  // An action missing from the map is skipped, leaving its key without effect.
  if (eng::InputAction* next = map.FindAction("NextLevel"))
    _disposables.Add(next->Performed().Subscribe([this](const auto&) { _level.TryGoToLevelDelta(+1, true); }));
  if (eng::InputAction* previous = map.FindAction("PreviousLevel"))
    _disposables.Add(previous->Performed().Subscribe([this](const auto&) { _level.TryGoToLevelDelta(-1, true); }));
}

void ProjectileReturn::Initialize() {
  // The callback holds this, so Dispose has to run before the object goes away.
  _disposables.Add(_scenes.OnLevelUnloading().Subscribe([this](const eng::Unit&) {
    for (BulletPool* pool : _pools) pool->ReturnAll();
  }));
}

}  // namespace game::proto
