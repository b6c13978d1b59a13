// Feeds the window's OS events into the input system: keys by scancode, the mouse as
// pointer 0, fingers as pointers 1 and up. Also applies cursor lock and visibility.
#include <SDL.h>

#include <map>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"

namespace eng {
namespace {

// Scancodes stand for the place of a key and not its letter, so bindings keep their position on
// other keyboard layouts. Keys without an entry become Key::None, which FeedKey drops.
Key FromScancode(int sc) {
  // Works because both enums list the letters in the same unbroken order: C is 2 after A in each.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // Starts at 1 because SDL puts 0 after 9, while Key puts Digit0 before Digit1. The 0 has its own
  // case below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    default: return Key::None;
  }
}

// SDL counts left 1, middle 2, right 3, but MouseButton has Right before Middle, so subtracting 1
// would swap the two.
MouseButton FromButton(int b) { return b == 3 ? MouseButton::Right : b == 2 ? MouseButton::Middle : MouseButton::Left; }

}  // namespace

// Called from the InputSystem constructor. The hook keeps references to in and engine, so the
// caller must remove it before either is gone. The finger map is shared because it has to outlive
// this call and the hook must be copyable.
HookId ConnectWindowInput(InputSystem& in, Engine& engine) {
  // Finger ids of the OS are large and sparse: hand out 1, 2, ... in order of touch.
  auto fingers = std::make_shared<std::map<int64_t, int>>();
  const HookId hook = engine.AddHook(
      FramePhase::Input,
      [&in, &engine, fingers] {
        // Looked up anew each frame, so the hook also works without a window and simply feeds
        // nothing.
        Window* window = engine.FindSubsystem<Window>();
        if (!window || !window->IsOpen()) return;
        // Window positions count down from the top, the input system counts up from the bottom:
        // with a height of 1080, y 80 becomes 1000. Reading the height each frame follows a
        // resize.
        const float h = static_cast<float>(Screen::Height());
        auto fingerId = [&](int64_t os) {
          auto it = fingers->find(os);
          if (it != fingers->end()) return it->second;
          int next = 1;
          // One above the highest number in use: if fingers 1 and 2 are down and 1 lifts, the next
          // touch gets 3. Once all have lifted, numbering starts at 1 again.
          for (auto& [k, v] : *fingers) next = std::max(next, v + 1);
          (*fingers)[os] = next;
          return next;
        };
        for (const WindowEvent& e : window->Events()) {
          switch (e.Type) {
            case WindowEventType::KeyDown: in.FeedKey(FromScancode(e.Scancode), true, e.Repeat); break;
            case WindowEventType::KeyUp: in.FeedKey(FromScancode(e.Scancode), false); break;
            case WindowEventType::MouseDown: in.FeedMouseButton(FromButton(e.Button), true); break;
            case WindowEventType::MouseUp: in.FeedMouseButton(FromButton(e.Button), false); break;
            // The delta is a difference, so its y just changes sign and the height plays no part.
            case WindowEventType::MouseMove: in.FeedMouseMove({e.X, h - e.Y}, {e.DeltaX, -e.DeltaY}); break;
            case WindowEventType::MouseWheel: in.FeedScroll({e.DeltaX, e.DeltaY}); break;
            case WindowEventType::FingerDown: in.FeedFinger(fingerId(e.FingerId), {e.X, h - e.Y}, true); break;
            case WindowEventType::FingerMove: in.FeedFingerMove(fingerId(e.FingerId), {e.X, h - e.Y}); break;
            case WindowEventType::FingerUp:
              in.FeedFinger(fingerId(e.FingerId), {e.X, h - e.Y}, false);
              // Erased after the lift has been fed, since fingerId still needs the entry. A later
              // touch with the same OS id then gets a number of its own.
              fingers->erase(e.FingerId);
              break;
            // A key let go while another window has the focus may send no key-up here and would
            // otherwise stay held.
            case WindowEventType::FocusLost: in.ReleaseAll(); break;
            default: break;
          }
        }
      },
      -950);
  // Captures nothing, so it does not depend on the lifetime of the hook. Both settings are applied
  // on each call, even if just one changed.
  in.SetCursorHandler([](bool locked, bool visible) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  });
  return hook;
}

}  // namespace eng
