#include "engine/input/InputActions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// Control ids: keys are their Key number; the rest live in bands of their own.
constexpr int kMouseButton = 1000;  // + MouseButton
constexpr int kMouseDelta = 2000, kMousePosition = 2001, kMouseScroll = 2002;
constexpr int kTouchPress = 3000;     // + touch index
constexpr int kTouchPosition = 3100;  // + touch index
constexpr int kTouchDelta = 3200;     // + touch index

bool IsButtonControl(int c) { return c < kMouseDelta || (c >= kTouchPress && c < kTouchPosition); }

int TouchIndex(std::string_view s) {
  // "touch3" -> 3; "primaryTouch" -> 0
  if (s == "primaryTouch") return 0;
  if (s.rfind("touch", 0) != 0 || s.size() < 6) return -1;
  int n = 0;
  for (char ch : s.substr(5)) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n < 10 ? n : -1;
}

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

}  // namespace

// --- InputAction -----------------------------------------------------------------
bool InputAction::IsEnabled() const { return _map && _map->IsEnabled(); }

DisposablePtr InputAction::AddListener(std::vector<Slot>& slots, Listener fn) {
  const int id = _nextSlot++;
  slots.push_back({id, std::move(fn)});
  std::weak_ptr<bool> alive = _alive;
  return Disposable::Create([alive, &slots, id] {
    if (alive.expired()) return;
    for (auto& s : slots)
      if (s.Id == id) s.Fn = nullptr;
  });
}

DisposablePtr InputAction::OnPerformed(Listener fn) { return AddListener(_performed, std::move(fn)); }
DisposablePtr InputAction::OnCanceled(Listener fn) { return AddListener(_canceled, std::move(fn)); }

void InputAction::Notify(std::vector<Slot>& slots, const Context& c) {
  const size_t n = slots.size();  // listeners added now hear the next event
  for (size_t i = 0; i < n; ++i)
    if (slots[i].Fn) {
      auto fn = slots[i].Fn;
      fn(c);
    }
  slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.Fn; }), slots.end());
}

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
      const PressBehavior behavior = b.Behavior != PressBehavior::Default ? b.Behavior : _behavior;
      auto press = [&] {
        _pressed = true;
        _value = Vec2(1.f, 0.f);
        const Context c{this, _value, true};
        if (_type == ActionType::PassThrough || behavior == PressBehavior::Default || behavior == PressBehavior::PressOnly ||
            behavior == PressBehavior::PressAndRelease)
          Notify(_performed, c);
      };
      auto release = [&] {
        _pressed = false;
        _value = Vec2(0.f);
        const Context c{this, _value, false};
        if (_type == ActionType::PassThrough || behavior == PressBehavior::ReleaseOnly || behavior == PressBehavior::PressAndRelease)
          Notify(_performed, c);
        if (_type != ActionType::PassThrough && (behavior == PressBehavior::Default || behavior == PressBehavior::PressOnly))
          Notify(_canceled, c);
      };
      // Only edges count: a key already held when the map was enabled reports nothing until
      // it is released. A press and release inside one frame report both, in order.
      if (r.pressed) press();
      if (r.released) release();
      b.LastPressed = r.down;
    } else {
      const Vec2 v = ReadValue(in, b.Control);
      if (v != b.LastValue) {
        b.LastValue = v;
        _value = v;
        Notify(_performed, Context{this, v, _pressed});
      }
    }
  }
}

// --- InputActionMap --------------------------------------------------------------
void InputActionMap::Enable() { _enabled = true; }

void InputActionMap::Disable() {
  _enabled = false;
  for (auto& a : _actions) a->ResetState();
}

InputAction* InputActionMap::FindAction(std::string_view name) {
  for (auto& a : _actions)
    if (a->Name() == name) return a.get();
  return nullptr;
}

// --- InputActionAsset ------------------------------------------------------------
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string& error) {
  using nlohmann::json;
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "input actions: malformed JSON";
    return nullptr;
  }
  std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
  auto fail = [&](const std::string& path, const std::string& what) {
    error = "input actions: " + path + ": " + what;
    return nullptr;
  };
  if (!doc.is_object() || !doc.contains("maps") || !doc["maps"].is_array()) return fail("maps", "expected an array");
  asset->_name = doc.value("name", "");
  for (size_t mi = 0; mi < doc["maps"].size(); ++mi) {
    const json& m = doc["maps"][mi];
    const std::string mpath = "maps[" + std::to_string(mi) + "]";
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) return fail(mpath + ".name", "expected a string");
    auto map = std::make_unique<InputActionMap>();
    map->_name = m["name"].get<std::string>();
    const json actions = m.value("actions", json::array());
    if (!actions.is_array()) return fail(mpath + ".actions", "expected an array");
    for (size_t ai = 0; ai < actions.size(); ++ai) {
      const json& a = actions[ai];
      const std::string apath = mpath + ".actions[" + std::to_string(ai) + "]";
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) return fail(apath + ".name", "expected a string");
      auto action = std::make_unique<InputAction>();
      action->_name = a["name"].get<std::string>();
      action->_map = map.get();
      const std::string type = a.value("type", "Button");
      if (type == "Button") action->_type = ActionType::Button;
      else if (type == "PassThrough") action->_type = ActionType::PassThrough;
      else if (type == "Value") action->_type = ActionType::Value;
      else return fail(apath + ".type", "expected \"Button\", \"PassThrough\" or \"Value\", got \"" + type + "\"");
      if (!ParseInteractions(a.value("interactions", ""), action->_behavior))
        return fail(apath + ".interactions", "unknown interaction \"" + a.value("interactions", "") + "\"");
      const json bindings = a.value("bindings", json::array());
      for (size_t bi = 0; bi < bindings.size(); ++bi) {
        const json& b = bindings[bi];
        const std::string bpath = apath + ".bindings[" + std::to_string(bi) + "]";
        if (!b.is_object() || !b.contains("path") || !b["path"].is_string()) return fail(bpath + ".path", "expected a string");
        InputAction::Binding binding;
        binding.Path = b["path"].get<std::string>();
        binding.Control = ResolveControl(binding.Path);
        if (binding.Control < 0) return fail(bpath + ".path", "unknown control \"" + binding.Path + "\"");
        if (!ParseInteractions(b.value("interactions", ""), binding.Behavior))
          return fail(bpath + ".interactions", "unknown interaction \"" + b.value("interactions", "") + "\"");
        action->_bindings.push_back(std::move(binding));
      }
      map->_actions.push_back(std::move(action));
    }
    asset->_maps.push_back(std::move(map));
  }
  if (Engine::Exists()) {
    InputActionAsset* raw = asset.get();
    InputSystem& in = InputSystem::Get();
    raw->_hook = Engine::Get().AddHook(FramePhase::Input, [raw, &in] { raw->Update(in); }, -500);
  }
  return asset;
}

InputActionAsset::~InputActionAsset() {
  if (_hook && Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) {
  for (auto& m : _maps)
    if (m->Name() == name) return m.get();
  return nullptr;
}

void InputActionAsset::Update(const InputSystem& in) {
  for (auto& m : _maps)
    if (m->IsEnabled())
      for (auto& a : m->_actions) a->Evaluate(in);
}

}  // namespace eng
