// InputManager: the device action set of the sniper game, built from its embedded
// definition. Its one map, "Dev Cheats", holds the developer's keyboard shortcuts and is
// enabled at start; the developer tools listen to its actions.
#pragma once

#include <memory>
#include <string_view>

#include "engine/di/Roles.h"
#include "engine/input/InputActions.h"

namespace game {

class IInputManager {
 public:
  virtual ~IInputManager() = default;
  // Null before Initialize.
  virtual eng::InputActionMap* DevCheats() const = 0;
};

class InputManager final : public IInputManager, public eng::IInitializable {
 public:
  static constexpr std::string_view kDevCheatsMap = "Dev Cheats";
  // The embedded definition.
  static std::string_view Definition();

  void Initialize() override;
  eng::InputActionMap* DevCheats() const override { return _devCheats; }

 private:
  std::unique_ptr<eng::InputActionAsset> _controls;
  eng::InputActionMap* _devCheats = nullptr;
};

}  // namespace game
