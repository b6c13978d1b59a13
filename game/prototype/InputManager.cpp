/*
 * Turns an embedded JSON text into the prototype's input actions and hands out its action maps.
 * The constructor parses the text, ties the set to the engine's frame when an engine exists, and
 * looks up each map by name. Initialize, called later, switches on the maps used for play. The set
 * owns the maps, so references given out are good only while this manager lives.
 */
#include "game/prototype/InputManager.h"

#include <stdexcept>
#include <string>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace game::proto {

// Map names here must match the FindMap calls in the constructor. A press and its release are two
// actions on the same control, told apart by the interaction: MoveLeftPress and MoveLeftRelease
// both read the A key, the second with behavior=1.
const char* InputManager::ControlsDefinition() {
  return R"json({
  "name": "Controls",
  "maps": [
    {"name": "Touch", "actions": [
      {"name": "Press", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Touchscreen>/touch0/press"}]},
      {"name": "Release", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Touchscreen>/touch0/press"}]},
      {"name": "Delta", "type": "PassThrough", "bindings": [{"path": "<Touchscreen>/delta"}]},
      {"name": "Position", "type": "PassThrough", "bindings": [{"path": "<Touchscreen>/touch0/position"}]}
    ]},
    {"name": "Keyboard", "actions": [
      {"name": "Fire", "type": "Button", "bindings": [{"path": "<Keyboard>/z"}, {"path": "<Mouse>/leftButton", "interactions": "Press"}]},
      {"name": "Reload", "type": "Button", "bindings": [{"path": "<Keyboard>/r"}]},
      {"name": "AimModeToggle", "type": "Button", "bindings": [{"path": "<Keyboard>/c"}]},
      {"name": "MoveForwardPress", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/w"}]},
      {"name": "MoveForwardRelease", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Keyboard>/w"}]},
      {"name": "MoveBackwardPress", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/s"}]},
      {"name": "MoveBackwardRelease", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Keyboard>/s"}]},
      {"name": "MoveLeftPress", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/a"}]},
      {"name": "MoveLeftRelease", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Keyboard>/a"}]},
      {"name": "MoveRightPress", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/d"}]},
      {"name": "MoveRightRelease", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Keyboard>/d"}]}
    ]},
    {"name": "Mouse", "actions": [
      {"name": "MRB_Press", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Mouse>/rightButton"}]},
      {"name": "MRB_Release", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Mouse>/rightButton"}]},
      {"name": "MRB_Delta", "type": "PassThrough", "bindings": [{"path": "<Mouse>/delta"}]},
      {"name": "MRB_Position", "type": "PassThrough", "bindings": [{"path": "<Mouse>/position"}]}
    ]},
    {"name": "Dev Cheats", "actions": [
      {"name": "NextLevel", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/pageUp"}]},
      {"name": "PreviousLevel", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/pageDown"}]}
    ]}
  ]})json";
}

InputManager::InputManager() {
  std::vector<eng::ContentError> errors;
  _controls = eng::InputActionAsset::FromJson(ControlsDefinition(), "prototype controls", errors);
  // The text is part of the program, so a parse failure is a programming error and stops
  // construction with the collected messages, before the set is used.
  if (!_controls) throw std::logic_error("the embedded controls do not parse: " + eng::JoinErrors(errors));
  // Without an engine the set is still built and its maps can be fetched, but no frame update is
  // attached here.
  if (eng::Engine::Exists()) _controls->UpdateEachFrame(eng::Engine::Get(), eng::InputSystem::Get());
  // The accessors dereference these pointers without a test, so each name has to exist in the
  // definition.
  _devCheats = _controls->FindMap("Dev Cheats");
  _touch = _controls->FindMap("Touch");
  _mouse = _controls->FindMap("Mouse");
  _keyboard = _controls->FindMap("Keyboard");
}

// Defined here because the header only forward-declares InputActionAsset, and unique_ptr needs the
// complete type to delete it.
InputManager::~InputManager() = default;

void InputManager::Initialize() {
  _mouse->Enable();
  _keyboard->Enable();
}

}  // namespace game::proto
