/*
 * Translates device actions into commands and a movement vector that others can subscribe to.
 * Initialize ties each action, by name, to a small handler; those of the right button open and
 * close a drag, and mouse movement is passed on just while it runs. The subscriptions last until
 * Dispose.
 */
#include "game/prototype/MouseAndKeyboardControl.h"

#include <functional>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/prototype/InputManager.h"

namespace game::proto {

void MouseAndKeyboardControl::Initialize() {
  eng::InputActionMap& mouse = _inputManager.Mouse();
  eng::InputActionMap& keyboard = _inputManager.Keyboard();
  auto on = [this](eng::InputActionMap& map, const char* action, std::function<void(const eng::InputAction::Context&)> fn) {
    // An action the map lacks is skipped silently, so a renamed action stops working without an
    // error.
    if (eng::InputAction* a = map.FindAction(action)) _disposables.Add(a->Performed().Subscribe(std::move(fn)));
  };
  // Subscribed before the button handlers, so the first press already has its delayed listener.
  _disposables.Add((_pressNextFrame | eng::rx::DelayFrame(1)).Subscribe([this](const eng::Unit&) {
    _waitTouch = false;
    _rmbPressed.Execute();
  }));
  on(mouse, "MRB_Press", [this](const auto&) {
    StartDrag();
    auto& in = eng::InputSystem::Get();
    // Read before the lock, so MousePosBeforeLock gives the place where the button went down.
    _mousePosBeforeLock = in.MousePosition();
    in.SetCursorLocked(true);
    in.SetCursorVisible(false);
  });
  on(mouse, "MRB_Release", [this](const auto&) {
    EndDrag();
    auto& in = eng::InputSystem::Get();
    in.SetCursorLocked(false);
    in.SetCursorVisible(true);
  });
  on(mouse, "MRB_Position", [this](const eng::InputAction::Context& c) {
    if (DragRunning()) _rmbPositionChanged.Execute(c.ReadVector2());
  });
  on(mouse, "MRB_Delta", [this](const eng::InputAction::Context& c) {
    if (DragRunning()) _rmbDeltaChanged.Execute(c.ReadVector2());
  });
  on(keyboard, "Fire", [this](const auto&) { _fire.Execute(); });
  on(keyboard, "Reload", [this](const auto&) { _reload.Execute(); });
  on(keyboard, "AimModeToggle", [this](const auto&) { _aimModeToggle.Execute(); });
  // Each press adds a unit step and its release takes it back: forward then right gives (1, 1),
  // and releasing forward leaves (1, 0). The sum is right only while presses and releases come in
  // pairs.
  on(keyboard, "MoveForwardPress", [this](const auto&) { AddMove({0, 1}); });
  on(keyboard, "MoveForwardRelease", [this](const auto&) { AddMove({0, -1}); });
  on(keyboard, "MoveBackwardPress", [this](const auto&) { AddMove({0, -1}); });
  on(keyboard, "MoveBackwardRelease", [this](const auto&) { AddMove({0, 1}); });
  on(keyboard, "MoveRightPress", [this](const auto&) { AddMove({1, 0}); });
  on(keyboard, "MoveRightRelease", [this](const auto&) { AddMove({-1, 0}); });
  on(keyboard, "MoveLeftPress", [this](const auto&) { AddMove({-1, 0}); });
  on(keyboard, "MoveLeftRelease", [this](const auto&) { AddMove({1, 0}); });
}

void MouseAndKeyboardControl::Dispose() { _disposables.Dispose(); }

void MouseAndKeyboardControl::StartDrag() {
  if (_isTouching) return;
  _isTouching = true;
  _pressNextFrame.OnNext(eng::Unit{});
}

void MouseAndKeyboardControl::EndDrag() {
  // A release without a running drag raises no RMB_Released.
  if (!_isTouching) return;
  _isTouching = false;
  _rmbReleased.Execute();
}

}  // namespace game::proto
