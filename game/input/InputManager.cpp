/*
 * An action set is built from embedded JSON, and its developer map is looked up and enabled. All
 * of it happens in Initialize, which throws if the definition cannot be built or the map is
 * absent, so after a normal return DevCheats() is not null.
 */
#include "game/input/InputManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace game {

// The map's name here must equal kDevCheatsMap, or Initialize throws.
std::string_view InputManager::Definition() {
  // Function keys only: letters belong to the prototype's keyboard map.
  return R"({"name": "Controls", "maps": [{"name": "Dev Cheats", "actions": [
    {"name": "Win", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f1"}]},
    {"name": "Fail", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f2"}]},
    {"name": "PrevLevel", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f3"}]},
    {"name": "NextLevel", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f4"}]},
    {"name": "AddMoney", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f5"}]},
    {"name": "DevHud", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/f12"}]}
  ]}]})";
}

void InputManager::Initialize() {
  std::vector<eng::ContentError> errors;
  _controls = eng::InputActionAsset::FromJson(Definition(), "built-in controls", errors);
  // The definition is compiled in: a fault in it is a fault of this build.
  if (!_controls) throw std::logic_error("InputManager: " + eng::JoinErrors(errors));
  // Without an engine the map is still built and enabled, but is not hooked to per-frame updates
  // here.
  if (eng::Engine::Exists()) _controls->UpdateEachFrame(eng::Engine::Get(), eng::InputSystem::Get());
  // This pointer is not owned; the asset in _controls must outlive its use.
  _devCheats = _controls->FindMap(kDevCheatsMap);
  if (!_devCheats) throw std::logic_error("InputManager: no \"Dev Cheats\" map");
  _devCheats->Enable();
}

}  // namespace game
