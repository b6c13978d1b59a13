// Input actions: named actions grouped in maps, built from an embedded JSON definition,
// bound to device controls by path ("<Keyboard>/w", "<Mouse>/rightButton",
// "<Mouse>/delta", "<Touchscreen>/touch0/position"). Maps are enabled one by one; an
// action reports "performed" and "canceled" to its listeners during the Input phase.
//
// Definition:
//   {"name": "Controls", "maps": [{"name": "Keyboard", "actions": [
//      {"name": "Fire", "type": "Button", "interactions": "",
//       "bindings": [{"path": "<Keyboard>/z"}, {"path": "<Mouse>/leftButton", "interactions": "Press"}]}]}]}
// Types: "Button", "PassThrough" (a value reported on every change), "Value".
// Interactions: "" (performed on press, canceled on release), "Press" / "Press(behavior=0)"
// (performed on press), "Press(behavior=1)" (performed on release), "Press(behavior=2)" (both).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/math/Math.h"

namespace eng {

class InputSystem;

enum class ActionType { Button, PassThrough, Value };
enum class PressBehavior { Default, PressOnly, ReleaseOnly, PressAndRelease };

class InputAction {
 public:
  struct Context {
    const InputAction* Action;
    Vec2 Value;       // 2D controls; buttons give (1, 0) pressed, (0, 0) released
    bool Pressed;     // the button state behind this notification
    Vec2 ReadVector2() const { return Value; }
    float ReadFloat() const { return Value.x; }
  };
  using Listener = std::function<void(const Context&)>;

  const std::string& Name() const { return _name; }
  ActionType Type() const { return _type; }
  bool IsEnabled() const;
  // Current value of the action's controls (the last bound control that changed).
  Vec2 ReadVector2() const { return _value; }
  bool IsPressed() const { return _pressed; }

  DisposablePtr OnPerformed(Listener fn);
  DisposablePtr OnCanceled(Listener fn);

 private:
  friend class InputActionMap;
  friend class InputActionAsset;
  struct Binding {
    std::string Path;
    PressBehavior Behavior = PressBehavior::Default;
    int Control = -1;  // resolved control id
    bool LastPressed = false;
    Vec2 LastValue{0.f};
  };
  struct Slot {
    int Id;
    Listener Fn;
  };
  void Evaluate(const InputSystem& in);
  void Notify(std::vector<Slot>& slots, const Context& c);
  void ResetState();
  DisposablePtr AddListener(std::vector<Slot>& slots, Listener fn);

  std::string _name;
  ActionType _type = ActionType::Button;
  PressBehavior _behavior = PressBehavior::Default;
  std::vector<Binding> _bindings;
  const class InputActionMap* _map = nullptr;
  std::vector<Slot> _performed, _canceled;
  int _nextSlot = 1;
  Vec2 _value{0.f};
  bool _pressed = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class InputActionMap {
 public:
  const std::string& Name() const { return _name; }
  void Enable();
  void Disable();
  bool IsEnabled() const { return _enabled; }
  InputAction* FindAction(std::string_view name);
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

 private:
  friend class InputActionAsset;
  std::string _name;
  bool _enabled = false;
  std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset {
 public:
  // Parses a definition; on failure returns null and sets error (naming the JSON path).
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string& error);
  ~InputActionAsset();

  const std::string& Name() const { return _name; }
  InputActionMap* FindMap(std::string_view name);
  const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
  // Evaluates every enabled map against the device state (the asset hooks itself into the
  // Input phase of the running engine when made; tests may call it directly).
  void Update(const InputSystem& in);

 private:
  InputActionAsset() = default;
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  uint64_t _hook = 0;
};

}  // namespace eng
