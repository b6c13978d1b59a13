/*
 * Initialize creates the keys first, then forwards each sensor's state into the key it names.
 */
#include "game/input/Input.h"

#include "engine/core/Object.h"
#include "game/input/Sensor.h"

namespace game {

void Input::Inject(eng::Injector& in) { _sensors = in.GetAll<Sensor>(); }

void Input::Initialize() {
  for (EKey key : kAllKeys) _keys.try_emplace(key, false);
  for (Sensor* sensor : _sensors) {
    auto it = _keys.find(sensor->Key);
    if (it == _keys.end()) continue;  // a sensor with no key (None) feeds nothing
    // Map entries do not move when others are added, so the captured pointer stays valid.
    eng::ReactiveProperty<bool>* key = &it->second;
    _lifetimeDisposables += sensor->State.Subscribe([key](const bool& pressed) { key->SetValue(pressed); });
  }
}

}  // namespace game
