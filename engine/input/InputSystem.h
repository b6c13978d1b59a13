// InputSystem: the device state of one frame — keys, mouse and fingers — fed by the
// platform layer (or by tests) and read by gameplay, the UI and action maps.
// Positions are pixels with the origin at the bottom-left of the screen, y up.
// The mouse is pointer 0; each finger is its own pointer id (1 and up).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {

struct Pointer {
  int Id = 0;
  Vec2 Position{0.f};
  Vec2 Delta{0.f};          // movement since the last frame
  bool Down = false;        // held now
  bool Pressed = false;     // went down this frame
  bool Released = false;    // went up this frame
  bool IsMouse = false;
};

class InputSystem final : public EngineSubsystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  static InputSystem& Get() { return Engine::Get().GetSubsystem<InputSystem>(); }

  // --- Feeding (platform layer, tests) ---
  // OS auto-repeat is dropped: a repeated key-down changes nothing.
  void FeedKey(Key key, bool down, bool isRepeat = false);
  void FeedMouseMove(Vec2 position, Vec2 relativeDelta);
  void FeedMouseButton(MouseButton button, bool down);
  void FeedScroll(Vec2 delta);
  void FeedFinger(int fingerId, Vec2 position, bool down);  // down = touching
  void FeedFingerMove(int fingerId, Vec2 position);
  // Drops all held state (the window lost focus).
  void ReleaseAll();
  // Makes the call the event describes (its frame is not looked at).
  void Feed(const InputEvent& event);
  // Sees every event fed from now on, stamped with the current frame; one tap at a time.
  void SetTap(std::function<void(const InputEvent&)> tap) { _tap = std::move(tap); }
  // While blocked, the window's own events are dropped (a replay owns the input).
  void SetWindowInputBlocked(bool blocked) { _windowBlocked = blocked; }
  bool WindowInputBlocked() const { return _windowBlocked; }

  // --- Reading ---
  bool GetKey(Key key) const { return _keys[Index(key)].Down; }
  bool GetKeyDown(Key key) const { return _keys[Index(key)].Pressed; }
  bool GetKeyUp(Key key) const { return _keys[Index(key)].Released; }
  bool GetMouseButton(MouseButton b) const { return _mouse[static_cast<int>(b)].Down; }
  bool GetMouseButtonDown(MouseButton b) const { return _mouse[static_cast<int>(b)].Pressed; }
  bool GetMouseButtonUp(MouseButton b) const { return _mouse[static_cast<int>(b)].Released; }
  Vec2 MousePosition() const { return _mousePosition; }
  Vec2 MouseDelta() const { return _mouseDelta; }  // relative motion this frame, pixels
  Vec2 ScrollDelta() const { return _scroll; }
  // Every pointer that is down, or went up this frame: the mouse (when a button is down or
  // it moved) and each finger.
  std::span<const Pointer> Pointers() const { return _pointers; }
  const Pointer* FindPointer(int id) const;
  const Pointer* Touch(int index) const;  // index-th finger currently tracked, in order of touch

  // --- Cursor ---
  void SetCursorLocked(bool locked);
  void SetCursorVisible(bool visible);
  bool IsCursorLocked() const { return _cursorLocked; }
  bool IsCursorVisible() const { return _cursorVisible; }
  // The platform layer applies lock and visibility changes through this.
  void SetCursorHandler(std::function<void(bool locked, bool visible)> handler) { _cursorHandler = std::move(handler); }

  // Frame boundary: per-frame flags reset and deltas cleared (runs at the end of a frame).
  void EndFrame();
  // Called once per frame after the platform fed its events (Input phase).
  void OnInputPhase(std::function<void()> listener, int order = 0);

 private:
  struct ButtonState {
    bool Down = false, Pressed = false, Released = false;
  };
  static size_t Index(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }
  void RebuildPointers();
  void Tap(InputEvent e);

  Engine& _engine;
  std::array<ButtonState, static_cast<size_t>(Key::Count)> _keys{};
  std::array<ButtonState, 3> _mouse{};
  Vec2 _mousePosition{0.f}, _mouseDelta{0.f}, _scroll{0.f};
  bool _mouseMoved = false;
  struct Finger {
    int Id;
    Vec2 Position, LastPosition;
    bool Down, Pressed, Released;
  };
  std::vector<Finger> _fingers;
  std::vector<Pointer> _pointers;
  Vec2 _mouseFramePrev{0.f};
  bool _cursorLocked = false, _cursorVisible = true;
  std::function<void(bool, bool)> _cursorHandler;
  std::function<void(const InputEvent&)> _tap;
  int _tapMuted = 0;  // inside ReleaseAll: its own event stands for the calls it makes
  bool _windowBlocked = false;
  std::vector<HookId> _hooks;
};

}  // namespace eng
