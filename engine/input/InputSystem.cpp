/*
 * Collects input events into the state of the current frame. The Feed functions change held state
 * at once and mark presses and releases; RebuildPointers then turns mouse and fingers into one
 * list at order -900 of the Input phase, and EndFrame clears the marks and deltas once the frame
 * is over. Events pass the tap before they touch the state, which is how a recorder sees them.
 * Code that reads pointers in the Input phase has to run after -900, or it sees the list of the
 * frame before.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace eng {

HookId ConnectWindowInput(InputSystem& in, Engine& engine);  // WindowInput.cpp

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
  // After the window's pump (-1000) and its events fed in (-950).
  _hooks.push_back(engine.AddHook(FramePhase::Input, [this] { RebuildPointers(); }, -900));
  _hooks.push_back(ConnectWindowInput(*this, engine));
  _hooks.push_back(engine.AddHook(FramePhase::EndOfFrame, [this] { EndFrame(); }, 1000));
}

InputSystem::~InputSystem() {
  // The hooks capture this, so none may stay registered once the object is gone.
  for (HookId h : _hooks) _engine.RemoveHook(h);
}

// The listener stays registered until the system is destroyed. The default order 0 comes after the
// pointers are rebuilt.
void InputSystem::OnInputPhase(std::function<void()> listener, int order) {
  _hooks.push_back(_engine.AddHook(FramePhase::Input, std::move(listener), order));
}

// Takes a copy because it stamps the frame, replacing whatever frame the event carried.
void InputSystem::Tap(InputEvent e) {
  if (!_tap || _tapMuted) return;
  e.Frame = _engine.Clock().FrameCount;
  _tap(e);
}

// Goes through the same functions as live input, so replayed events reach the tap too.
void InputSystem::Feed(const InputEvent& e) {
  switch (e.Type) {
    case InputEventType::Key: FeedKey(e.KeyCode, e.Down); break;
    case InputEventType::MouseMove: FeedMouseMove(e.Position, e.Delta); break;
    case InputEventType::MouseButton: FeedMouseButton(e.Button, e.Down); break;
    case InputEventType::Scroll: FeedScroll(e.Delta); break;
    case InputEventType::Finger: FeedFinger(e.FingerId, e.Position, e.Down); break;
    case InputEventType::FingerMove: FeedFingerMove(e.FingerId, e.Position); break;
    case InputEventType::ReleaseAll: ReleaseAll(); break;
  }
}

void InputSystem::FeedKey(Key key, bool down, bool isRepeat) {
  if (isRepeat || key == Key::None) return;
  // Sits ahead of the state check, so a second down for a held key is recorded although it changes
  // nothing. Repeats and Key::None have already returned and never reach the tap.
  if (_tap) Tap({.Type = InputEventType::Key, .KeyCode = key, .Down = down});
  ButtonState& s = _keys[Index(key)];
  if (s.Down == down) return;
  // A tap within one frame leaves Down false with both Pressed and Released set until EndFrame, so
  // a quick press is not lost.
  s.Down = down;
  (down ? s.Pressed : s.Released) = true;
}

// The position is replaced while the relative motion adds up: moves of (3, 0) and (2, 1) in one
// frame give a delta of (5, 1).
void InputSystem::FeedMouseMove(Vec2 position, Vec2 relativeDelta) {
  if (_tap) Tap({.Type = InputEventType::MouseMove, .Position = position, .Delta = relativeDelta});
  _mousePosition = position;
  _mouseDelta += relativeDelta;
  _mouseMoved = true;
}

void InputSystem::FeedMouseButton(MouseButton button, bool down) {
  if (_tap) Tap({.Type = InputEventType::MouseButton, .Button = button, .Down = down});
  // Indexed without a check: button must be below MouseButton::Count.
  ButtonState& s = _mouse[static_cast<int>(button)];
  if (s.Down == down) return;
  s.Down = down;
  (down ? s.Pressed : s.Released) = true;
}

void InputSystem::FeedScroll(Vec2 delta) {
  if (_tap) Tap({.Type = InputEventType::Scroll, .Delta = delta});
  _scroll += delta;
}

void InputSystem::FeedFinger(int fingerId, Vec2 position, bool down) {
  if (_tap) Tap({.Type = InputEventType::Finger, .FingerId = fingerId, .Position = position, .Down = down});
  auto it = std::find_if(_fingers.begin(), _fingers.end(), [fingerId](const Finger& f) { return f.Id == fingerId; });
  if (down) {
    if (it == _fingers.end()) {
      // LastPosition starts at the touch point, so a new finger has no movement in its first
      // frame.
      _fingers.push_back({fingerId, position, position, true, true, false});
    } else if (!it->Down) {
      // The finger lifted earlier in this frame and touches again. Its entry is reused, and
      // LastPosition moves along so the gap between the two touches does not show up as movement.
      it->Down = it->Pressed = true;
      it->Position = it->LastPosition = position;
    }
  } else if (it != _fingers.end() && it->Down) {
    // The entry stays until EndFrame so that RebuildPointers can still report the release. A lift
    // for an unknown finger is ignored.
    it->Down = false;
    it->Released = true;
    it->Position = position;
  }
}

void InputSystem::FeedFingerMove(int fingerId, Vec2 position) {
  if (_tap) Tap({.Type = InputEventType::FingerMove, .FingerId = fingerId, .Position = position});
  for (auto& f : _fingers)
    if (f.Id == fingerId) f.Position = position;
}

void InputSystem::ReleaseAll() {
  if (_tap) Tap({.Type = InputEventType::ReleaseAll});
  // The tap has had the one ReleaseAll event, and a replay makes the calls below again from it.
  // Recording them as well would store each release twice.
  ++_tapMuted;
  for (size_t k = 1; k < _keys.size(); ++k) FeedKey(static_cast<Key>(k), false);
  for (int b = 0; b < 3; ++b) FeedMouseButton(static_cast<MouseButton>(b), false);
  // A lift never adds or removes entries, so the loop over _fingers stays valid.
  for (auto& f : _fingers) FeedFinger(f.Id, f.Position, false);
  --_tapMuted;
}

void InputSystem::RebuildPointers() {
  // Invalidates the span from Pointers() and the addresses returned by FindPointer and Touch: keep
  // none of them beyond the frame.
  _pointers.clear();
  // Released counts too, otherwise the mouse would be missing in the very frame its button goes
  // up.
  const bool anyButton = std::any_of(_mouse.begin(), _mouse.end(), [](const ButtonState& s) { return s.Down || s.Released; });
  if (anyButton || _mouseMoved) {
    Pointer p;
    p.Id = 0;
    p.IsMouse = true;
    p.Position = _mousePosition;
    p.Delta = _mousePosition - _mouseFramePrev;
    // Any button brings the mouse into the list, but the flags follow the left one: holding just
    // the right button gives a pointer with Down false.
    const ButtonState& left = _mouse[0];
    p.Down = left.Down;
    p.Pressed = left.Pressed;
    p.Released = left.Released;
    _pointers.push_back(p);
  }
  for (const Finger& f : _fingers) {
    Pointer p;
    p.Id = f.Id;
    p.Position = f.Position;
    p.Delta = f.Position - f.LastPosition;
    p.Down = f.Down;
    p.Pressed = f.Pressed;
    p.Released = f.Released;
    _pointers.push_back(p);
  }
}

const Pointer* InputSystem::FindPointer(int id) const {
  for (const auto& p : _pointers)
    if (p.Id == id) return &p;
  return nullptr;
}

// The mouse is skipped in the count, so index 0 is the longest-tracked finger whether or not the
// mouse is listed. Null when there are not that many.
const Pointer* InputSystem::Touch(int index) const {
  int i = 0;
  for (const auto& p : _pointers) {
    if (p.IsMouse) continue;
    if (i++ == index) return &p;
  }
  return nullptr;
}

void InputSystem::SetCursorLocked(bool locked) {
  _cursorLocked = locked;
  if (_cursorHandler) _cursorHandler(_cursorLocked, _cursorVisible);
}

void InputSystem::SetCursorVisible(bool visible) {
  _cursorVisible = visible;
  if (_cursorHandler) _cursorHandler(_cursorLocked, _cursorVisible);
}

void InputSystem::EndFrame() {
  for (auto& k : _keys) k.Pressed = k.Released = false;
  for (auto& m : _mouse) m.Pressed = m.Released = false;
  _mouseDelta = Vec2(0.f);
  _scroll = Vec2(0.f);
  _mouseMoved = false;
  // Makes the next pointer delta start here: from (100, 50) to (103, 50) gives (3, 0).
  _mouseFramePrev = _mousePosition;
  // Lifted fingers have been reported by now. remove_if keeps the order of the rest, on which
  // Touch relies.
  _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(), [](const Finger& f) { return !f.Down; }), _fingers.end());
  for (auto& f : _fingers) {
    f.Pressed = false;
    f.LastPosition = f.Position;
  }
}

}  // namespace eng
