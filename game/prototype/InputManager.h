// InputManager: the prototype's action set "Controls", built from its embedded definition,
// with the maps "Touch", "Keyboard", "Mouse" and "Dev Cheats". Starting it enables only
// "Mouse" and "Keyboard"; the developer keys enable their own map.
#pragma once

#include <memory>

#include "engine/di/Roles.h"

namespace eng {
class InputActionAsset;
class InputActionMap;
}  // namespace eng

namespace game::proto {

class IInputManager {
 public:
  virtual ~IInputManager() = default;
  virtual eng::InputActionMap& DevCheats() = 0;
  virtual eng::InputActionMap& Touch() = 0;
  virtual eng::InputActionMap& Mouse() = 0;
  virtual eng::InputActionMap& Keyboard() = 0;
};

class InputManager final : public IInputManager, public eng::IInitializable {
 public:
  // The embedded definition (JSON of the engine's action sets).
  static const char* ControlsDefinition();

  // Builds the set at once, so its maps exist before any scope starts.
  InputManager();
  ~InputManager() override;
  void Initialize() override;

  eng::InputActionMap& DevCheats() override { return *_devCheats; }
  eng::InputActionMap& Touch() override { return *_touch; }
  eng::InputActionMap& Mouse() override { return *_mouse; }
  eng::InputActionMap& Keyboard() override { return *_keyboard; }

 private:
  std::unique_ptr<eng::InputActionAsset> _controls;
  eng::InputActionMap* _devCheats = nullptr;
  eng::InputActionMap* _touch = nullptr;
  eng::InputActionMap* _mouse = nullptr;
  eng::InputActionMap* _keyboard = nullptr;
};

}  // namespace game::proto
