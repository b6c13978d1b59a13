/*
 * Turns a JSON definition into maps of input actions and evaluates them against the device state.
 * FromJson reads the text into plain records, and InputActionBuilder converts those into live
 * objects, resolving each control path to an integer id so that evaluation needs no string work.
 * Update then walks the enabled maps; Evaluate reads each binding by its id, updates the action's
 * shared value and pressed state, and notifies the performed or canceled stream. UpdateEachFrame
 * ties Update to an engine hook, which the asset removes when it is destroyed.
 */
#include "engine/input/InputActions.h"

#include "engine/assets/ValueJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// Control ids: keys are their Key number; the rest live in bands of their own.
constexpr int kMouseButton = 1000;  // + MouseButton
constexpr int kMouseDelta = 2000, kMousePosition = 2001, kMouseScroll = 2002;
// The touch bands are 100 apart and TouchIndex accepts 0 to 9, so an id such as 3109 cannot run
// into the next band.
constexpr int kTouchPress = 3000;     // + touch index
constexpr int kTouchPosition = 3100;  // + touch index
constexpr int kTouchDelta = 3200;     // + touch index

// Keys and mouse buttons lie below kMouseDelta. An unresolved -1 would pass as well, so callers
// must rule out negative ids first.
bool IsButtonControl(int c) { return c < kMouseDelta || (c >= kTouchPress && c < kTouchPosition); }

int TouchIndex(std::string_view s) {
  // "touch3" -> 3; "primaryTouch" -> 0
  if (s == "primaryTouch") return 0;
  // The size test rejects a bare "touch", which has no digits to read.
  if (s.rfind("touch", 0) != 0 || s.size() < 6) return -1;
  int n = 0;
  for (char ch : s.substr(5)) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  // "touch12" parses to 12 and is refused here.
  return n < 10 ? n : -1;
}

// Returns the control id, or -1 for anything it does not recognise.
// "<Touchscreen>/touch3/position" splits into device "Touchscreen" and rest "touch3/position",
// which gives 3100 + 3 = 3103. Without a touch name, "<Touchscreen>/position" gives 3100, the same
// id as touch 0.
int ResolveControl(const std::string& path) {
  const size_t close = path.find(">/");
  if (path.empty() || path[0] != '<' || close == std::string::npos) return -1;
  const std::string_view device = std::string_view(path).substr(1, close - 1);
  const std::string_view rest = std::string_view(path).substr(close + 2);
  if (device == "Keyboard") {
    const Key k = KeyFromName(rest);
    return k == Key::None ? -1 : static_cast<int>(k);
  }
  if (device == "Mouse") {
    if (rest == "leftButton") return kMouseButton + 0;
    if (rest == "rightButton") return kMouseButton + 1;
    if (rest == "middleButton") return kMouseButton + 2;
    if (rest == "delta") return kMouseDelta;
    if (rest == "position") return kMousePosition;
    if (rest == "scroll") return kMouseScroll;
    return -1;
  }
  if (device == "Touchscreen") {
    if (rest == "delta") return kTouchDelta;
    if (rest == "position") return kTouchPosition;
    if (rest == "press") return kTouchPress;
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return -1;
    const int index = TouchIndex(rest.substr(0, slash));
    const std::string_view control = rest.substr(slash + 1);
    if (index < 0) return -1;
    if (control == "press") return kTouchPress + index;
    if (control == "position") return kTouchPosition + index;
    if (control == "delta") return kTouchDelta + index;
  }
  return -1;
}

struct ButtonRead {
  bool down = false, pressed = false, released = false;
};

// Expects an id that IsButtonControl accepts, since whatever is not a key or mouse button is taken
// as a touch press. A touch without a pointer reads as up, with no edges.
ButtonRead ReadButton(const InputSystem& in, int c) {
  if (c < kMouseButton) {
    const Key k = static_cast<Key>(c);
    return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
  }
  if (c < kMouseDelta) {
    const auto b = static_cast<MouseButton>(c - kMouseButton);
    return {in.GetMouseButton(b), in.GetMouseButtonDown(b), in.GetMouseButtonUp(b)};
  }
  const Pointer* t = in.Touch(c - kTouchPress);
  if (!t) return {};
  return {t->Down, t->Pressed, t->Released};
}

// Handles the ids that are not buttons. A touch without a pointer reads as zero, so Evaluate sees
// a change when a touch with a nonzero value disappears.
Vec2 ReadValue(const InputSystem& in, int c) {
  switch (c) {
    case kMouseDelta: return in.MouseDelta();
    case kMousePosition: return in.MousePosition();
    case kMouseScroll: return in.ScrollDelta();
    default: break;
  }
  if (c >= kTouchPosition && c < kTouchDelta) {
    const Pointer* t = in.Touch(c - kTouchPosition);
    return t ? t->Position : Vec2(0.f);
  }
  if (c >= kTouchDelta) {
    const Pointer* t = in.Touch(c - kTouchDelta);
    return t ? t->Delta : Vec2(0.f);
  }
  return Vec2(0.f);
}

// Matches whole strings, so a variant with extra spaces is refused. On failure out keeps its old
// value and the caller reports the error.
bool ParseInteractions(const std::string& text, PressBehavior& out) {
  if (text.empty()) {
    out = PressBehavior::Default;
    return true;
  }
  if (text == "Press" || text == "Press(behavior=0)") out = PressBehavior::PressOnly;
  else if (text == "Press(behavior=1)") out = PressBehavior::ReleaseOnly;
  else if (text == "Press(behavior=2)") out = PressBehavior::PressAndRelease;
  else return false;
  return true;
}

// The definition as authored; read through the described fields, checked after.
struct BindingRecord {
  std::string Path;
  std::string Interactions;
  void Describe(Fields& f) {
    f.Required("path", Path);
    f.Field("interactions", Interactions);
  }
};

// An action without a type is a Button. Type and interactions stay text here so that the builder
// can report an unknown word at its place in the definition.
struct ActionRecord {
  std::string Name;
  std::string Type = "Button";
  std::string Interactions;
  std::vector<BindingRecord> Bindings;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("type", Type);
    f.Field("interactions", Interactions);
    f.Field("bindings", Bindings);
  }
};

struct MapRecord {
  std::string Name;
  std::vector<ActionRecord> Actions;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("actions", Actions);
  }
};

struct DefinitionRecord {
  std::string Name;
  std::vector<MapRecord> Maps;
  void Describe(Fields& f) {
    f.Field("name", Name);
    f.Required("maps", Maps);
  }
};

bool ParseActionType(const std::string& text, ActionType& out) {
  if (text == "Button") out = ActionType::Button;
  else if (text == "PassThrough") out = ActionType::PassThrough;
  else if (text == "Value") out = ActionType::Value;
  else return false;
  return true;
}

}  // namespace

// --- InputAction -----------------------------------------------------------------
bool InputAction::IsEnabled() const { return _map && _map->IsEnabled(); }

// Clears the state without notifying either stream.
void InputAction::ResetState() {
  _pressed = false;
  _value = Vec2(0.f);
  for (auto& b : _bindings) {
    b.LastPressed = false;
    b.LastValue = Vec2(0.f);
  }
}

void InputAction::Evaluate(const InputSystem& in) {
  for (auto& b : _bindings) {
    if (b.Control < 0) continue;
    if (IsButtonControl(b.Control)) {
      const ButtonRead r = ReadButton(in, b.Control);
      // A binding's own behavior overrides the action's. An empty one counts as Default and
      // inherits, so a plain binding under an action with "Press(behavior=1)" performs on release.
      const PressBehavior behavior = b.Behavior != PressBehavior::Default ? b.Behavior : _behavior;
      // State is set before the stream is notified, so a subscriber that polls the action sees the
      // new value. With ReleaseOnly the state still changes here, but nothing is sent unless the
      // type is PassThrough.
      auto press = [&] {
        _pressed = true;
        _value = Vec2(1.f, 0.f);
        const Context c{this, _value, true};
        if (_type == ActionType::PassThrough || behavior == PressBehavior::Default || behavior == PressBehavior::PressOnly ||
            behavior == PressBehavior::PressAndRelease)
          _performed.OnNext(c);
      };
      // A release reaches exactly one stream: performed for PassThrough, ReleaseOnly and
      // PressAndRelease, canceled for the other cases.
      auto release = [&] {
        _pressed = false;
        _value = Vec2(0.f);
        const Context c{this, _value, false};
        if (_type == ActionType::PassThrough || behavior == PressBehavior::ReleaseOnly || behavior == PressBehavior::PressAndRelease)
          _performed.OnNext(c);
        if (_type != ActionType::PassThrough && (behavior == PressBehavior::Default || behavior == PressBehavior::PressOnly))
          _canceled.OnNext(c);
      };
      // Only edges count: a key already held when the map was enabled reports nothing until
      // it is released. A press and release inside one frame report both, in order.
      if (r.pressed) press();
      if (r.released) release();
      b.LastPressed = r.down;
    } else {
      const Vec2 v = ReadValue(in, b.Control);
      // Each binding compares against its own last value, so an idle control does not overwrite
      // what another one reported. A mouse delta of (3, 0) followed by (0, 0) performs twice, the
      // second time with zero. Press behaviors play no part here.
      if (v != b.LastValue) {
        b.LastValue = v;
        _value = v;
        _performed.OnNext(Context{this, v, _pressed});
      }
    }
  }
}

// --- InputActionMap --------------------------------------------------------------
void InputActionMap::Enable() { _enabled = true; }

// Subscribers get no canceled notification for a button that is held at this moment; polling the
// action shows it released.
void InputActionMap::Disable() {
  _enabled = false;
  for (auto& a : _actions) a->ResetState();
}

// The map keeps ownership of the result. With duplicate names the first in definition order is
// found.
InputAction* InputActionMap::FindAction(std::string_view name) {
  for (auto& a : _actions)
    if (a->Name() == name) return a.get();
  return nullptr;
}

// --- InputActionAsset ------------------------------------------------------------
// Turns definition records into maps and actions, checking what the records cannot say:
// names of types, interactions and controls.
struct InputActionBuilder {
  FieldReader& R;

  InputAction::Binding Binding(const BindingRecord& b) {
    InputAction::Binding binding;
    binding.Path = b.Path;
    binding.Control = ResolveControl(b.Path);
    // A path that already has an error, such as a missing one, is not reported a second time.
    if (binding.Control < 0 && !R.HasErrorAt("path")) R.ErrorAt("path", "unknown control \"" + b.Path + "\"");
    if (!ParseInteractions(b.Interactions, binding.Behavior)) R.ErrorAt("interactions", "unknown interaction \"" + b.Interactions + "\"");
    return binding;
  }

  std::unique_ptr<InputAction> Action(const ActionRecord& a, const InputActionMap& map) {
    auto action = std::make_unique<InputAction>();
    action->_name = a.Name;
    // The action keeps a plain pointer to its map. That holds because the map is allocated on its
    // own and stays put when the asset's vector grows.
    action->_map = &map;
    if (!ParseActionType(a.Type, action->_type))
      R.ErrorAt("type", "expected \"Button\", \"PassThrough\" or \"Value\", got \"" + a.Type + "\"");
    if (!ParseInteractions(a.Interactions, action->_behavior)) R.ErrorAt("interactions", "unknown interaction \"" + a.Interactions + "\"");
    for (size_t i = 0; i < a.Bindings.size(); ++i) {
      // The At object lives for one pass of the loop, so errors raised inside Binding are placed
      // under this element.
      FieldReader::At at(R, "bindings" + FieldReader::Element(i));
      action->_bindings.push_back(Binding(a.Bindings[i]));
    }
    return action;
  }

  std::unique_ptr<InputActionMap> Map(const MapRecord& m) {
    auto map = std::make_unique<InputActionMap>();
    map->_name = m.Name;
    for (size_t i = 0; i < m.Actions.size(); ++i) {
      FieldReader::At at(R, "actions" + FieldReader::Element(i));
      map->_actions.push_back(Action(m.Actions[i], *map));
    }
    return map;
  }

  std::unique_ptr<InputActionAsset> Asset(const DefinitionRecord& def) {
    // The constructor is private, and make_unique could not call it; the builder can, as a friend.
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_name = def.Name;
    for (size_t i = 0; i < def.Maps.size(); ++i) {
      FieldReader::At at(R, "maps" + FieldReader::Element(i));
      asset->_maps.push_back(Map(def.Maps[i]));
    }
    return asset;
  }
};

// The builder runs even when reading the records produced errors, so one call collects both kinds.
// Text that is not valid JSON ends the attempt at once with a single error.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string_view file,
                                                             std::vector<ContentError>& errors) {
  Value doc;
  JsonParseError parseError;
  if (!ParseJson(json, file, doc, parseError)) {
    errors.push_back(parseError.ToContentError());
    return nullptr;
  }
  DefinitionRecord def;
  PlainFieldReader r;
  FieldTraits<DefinitionRecord>::Ops().Read(&def, doc, r);
  std::unique_ptr<InputActionAsset> asset = InputActionBuilder{r}.Asset(def);
  for (const FieldError& e : r.Errors()) errors.push_back({std::string(file), e.Path, e.Message});
  // When there were errors, the partly built asset is destroyed on return.
  return r.Ok() ? std::move(asset) : nullptr;
}

void InputActionAsset::UpdateEachFrame(Engine& engine, const InputSystem& in) {
  // The old hook must be removed through the engine that issued it, so this comes before _engine
  // is replaced. The new callback holds a reference to in, which must stay alive as long as the
  // hook does.
  if (_hook) _engine->RemoveHook(_hook);
  _engine = &engine;
  _hook = engine.AddHook(FramePhase::Input, [this, &in] { Update(in); }, -500);
}

InputActionAsset::~InputActionAsset() {
  // The engine may have ended first (a test's world torn down before its asset).
  if (_hook && Engine::Exists() && &Engine::Get() == _engine) _engine->RemoveHook(_hook);
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) {
  for (auto& m : _maps)
    if (m->Name() == name) return m.get();
  return nullptr;
}

// Call this once per frame: button edges come from the input system, so a second call on the same
// device state would report them again.
void InputActionAsset::Update(const InputSystem& in) {
  for (auto& m : _maps)
    if (m->IsEnabled())
      for (auto& a : m->_actions) a->Evaluate(in);
}

}  // namespace eng
