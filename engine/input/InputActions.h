// Input actions: named actions grouped in maps, built from an embedded JSON definition,
// bound to device controls by path ("<Keyboard>/w", "<Mouse>/rightButton",
// "<Mouse>/delta", "<Touchscreen>/touch0/position"). Maps are enabled one by one; an
// action reports "performed" and "canceled" on its streams during the Input phase.
//
// Definition:
//   {"name": "Controls", "maps": [{"name": "Keyboard", "actions": [
//      {"name": "Fire", "type": "Button", "interactions": "",
//       "bindings": [{"path": "<Keyboard>/z"}, {"path": "<Mouse>/leftButton", "interactions": "Press"}]}]}]}
// Types: "Button", "PassThrough" (a value reported on every change), "Value".
// Interactions: "" (performed on press, canceled on release), "Press" / "Press(behavior=0)"
// (performed on press), "Press(behavior=1)" (performed on release), "Press(behavior=2)" (both).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/math/Math.h"
#include "engine/rx/Subject.h"

namespace eng {

class Engine;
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

  const std::string& Name() const { return _name; }
  ActionType Type() const { return _type; }
  bool IsEnabled() const;
  // Current value of the action's controls (the last bound control that changed).
  Vec2 ReadVector2() const { return _value; }
  bool IsPressed() const { return _pressed; }

  Stream<Context> Performed() const { return _performed.AsStream(); }
  Stream<Context> Canceled() const { return _canceled.AsStream(); }
  // Live subscriptions to both streams; disposed ones are gone.
  size_t SubscriberCount() const { return _performed.ObserverCount() + _canceled.ObserverCount(); }

 private:
  friend class InputActionMap;
  friend class InputActionAsset;
  friend struct InputActionBuilder;
  struct Binding {
    std::string Path;
    PressBehavior Behavior = PressBehavior::Default;
    int Control = -1;  // resolved control id
    bool LastPressed = false;
    Vec2 LastValue{0.f};
  };
  void Evaluate(const InputSystem& in);
  void ResetState();

  std::string _name;
  ActionType _type = ActionType::Button;
  PressBehavior _behavior = PressBehavior::Default;
  std::vector<Binding> _bindings;
  const class InputActionMap* _map = nullptr;
  Subject<Context> _performed, _canceled;
  Vec2 _value{0.f};
  bool _pressed = false;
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
  friend struct InputActionBuilder;
  std::string _name;
  bool _enabled = false;
  std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset {
 public:
  // Reads a definition. Every authoring error is reported ("file: path: message"), not
  // only the first; with any, the result is null. Reading touches nothing else.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view file,
                                                    std::vector<ContentError>& errors);
  ~InputActionAsset();

  const std::string& Name() const { return _name; }
  InputActionMap* FindMap(std::string_view name);
  const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
  // Evaluates every enabled map against the device state.
  void Update(const InputSystem& in);
  // Runs Update in the Input phase of engine from now until this asset is destroyed.
  void UpdateEachFrame(Engine& engine, const InputSystem& in);

 private:
  friend struct InputActionBuilder;
  InputActionAsset() = default;
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  Engine* _engine = nullptr;
  uint64_t _hook = 0;
};

}  // namespace eng
