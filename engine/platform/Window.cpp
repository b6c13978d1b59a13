/*
 * Owns one SDL window with its OpenGL 3.3 core context and turns SDL's event queue into a list of
 * WindowEvents. The constructor only hooks PumpEvents into the Input phase; Open makes the window
 * and then the context, and Close undoes as much of that as exists. PumpEvents starts a new list
 * on each call and acts on some events itself: quitting, size changes and F11. Sizes are in
 * drawable pixels and are passed on to Screen when the window opens or changes.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace eng {

// A null window means closed. videoInit is kept apart from it, because SDL's video may have
// started although no window could be made.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  bool videoInit = false;
};

Window::Window(Engine& engine) : _impl(std::make_unique<Impl>()) {
  // Early in the Input phase, so input readers hooked at order 0 see this frame's events.
  _pumpHook = engine.AddHook(FramePhase::Input, [this] { PumpEvents(); }, -1000);
}

Window::~Window() {
  // The hook's lambda holds this, so it must go before the object does, unless the engine and its
  // hooks are already gone.
  if (Engine::Exists()) Engine::Get().RemoveHook(_pumpHook);
  Close();
}

bool Window::Open(const WindowSettings& settings) {
  if (IsOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Errorf("Window", "no video: {}", SDL_GetError());
    return false;
  }
  // Set before the window is made, so that Close on the failure paths below also shuts down what
  // was started here.
  _impl->videoInit = true;
  // SDL reads these attributes when it creates the window and the context, so they have to come
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _impl->window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.Width, settings.Height, flags);
  if (!_impl->window) {
    Log::Errorf("Window", "cannot open a window: {}", SDL_GetError());
    Close();
    return false;
  }
  _impl->context = SDL_GL_CreateContext(_impl->window);
  if (!_impl->context) {
    Log::Errorf("Window", "no OpenGL 3.3 core context: {}", SDL_GetError());
    Close();
    return false;
  }
  // The swap interval belongs to the current context, so this must come before the vsync calls.
  SDL_GL_MakeCurrent(_impl->window, _impl->context);
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (settings.VSync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.VSync) SDL_GL_SetSwapInterval(0);
  _impl->fullscreen = settings.Fullscreen;
  Screen::SetSize(Width(), Height());
  Log::Infof("Window", "opened {}x{}", Width(), Height());
  return true;
}

void Window::Close() {
  // The context goes before the window it was made for. Clearing the pointers and the flag lets
  // Close run again, or follow a failed Open, without releasing anything twice.
  if (_impl->context) SDL_GL_DeleteContext(_impl->context);
  if (_impl->window) SDL_DestroyWindow(_impl->window);
  _impl->context = nullptr;
  _impl->window = nullptr;
  if (_impl->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  _impl->videoInit = false;
}

bool Window::IsOpen() const { return _impl->window != nullptr; }
bool Window::HasGlContext() const { return _impl->context != nullptr; }

// On a high-DPI display this can exceed the size asked for: a window 800 wide at double density
// reports 1600. It is 0 with no window.
int Window::Width() const {
  int w = 0, h = 0;
  if (_impl->window) SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  if (_impl->window) SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return h;
}

void Window::SetFullscreen(bool fullscreen) {
  if (!_impl->window || fullscreen == _impl->fullscreen) return;
  SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  _impl->fullscreen = fullscreen;
  // Screen learns the new size here rather than at the next event pump.
  Screen::SetSize(Width(), Height());
}

bool Window::IsFullscreen() const { return _impl->fullscreen; }

void Window::SetTitle(const std::string& title) {
  if (_impl->window) SDL_SetWindowTitle(_impl->window, title.c_str());
}

void Window::PumpEvents() {
  // Cleared even with no window, so events from before a Close are not read again. The list lasts
  // only until the next pump.
  _events.clear();
  if (!_impl->window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Made afresh for each event, so fields a case does not fill never carry over from the one
    // before.
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.Type = WindowEventType::Quit;
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this for size changes made by the program as well as by the user.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.Type = WindowEventType::Resized;
          out.Width = Width();
          out.Height = Height();
          Screen::SetSize(out.Width, out.Height);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.Type = WindowEventType::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.Type = WindowEventType::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.Type = WindowEventType::Paused;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.Type = WindowEventType::Resumed;
        } else {
          // This goes on to the next event in the queue. A break would reach push_back and add an
          // event whose Type was never set.
          continue;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.Type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        // The key code follows the keyboard layout, while the scancode names the physical key.
        out.Key = e.key.keysym.sym;
        out.Scancode = e.key.keysym.scancode;
        out.Repeat = e.key.repeat != 0;
        // F11 flips fullscreen anywhere, as players expect of a desktop window.
        if (e.type == SDL_KEYDOWN && !out.Repeat && e.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
        // F11 still goes into the list as an ordinary KeyDown.
        break;
      case SDL_TEXTINPUT:
        out.Type = WindowEventType::TextInput;
        // At most one byte less than Text holds is copied, and no terminator with it, so the end
        // of the string relies on Text starting out zeroed.
        std::memcpy(out.Text, e.text.text, strnlen(e.text.text, sizeof(out.Text) - 1));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // fingers arrive as finger events
        out.Type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        out.Button = e.button.button;
        out.X = static_cast<float>(e.button.x);
        out.Y = static_cast<float>(e.button.y);
        break;
      case SDL_MOUSEMOTION:
        // Motion that SDL makes up from touches is dropped too, or a drag would arrive both as
        // mouse and as finger events.
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        out.Type = WindowEventType::MouseMove;
        out.X = static_cast<float>(e.motion.x);
        out.Y = static_cast<float>(e.motion.y);
        out.DeltaX = static_cast<float>(e.motion.xrel);
        out.DeltaY = static_cast<float>(e.motion.yrel);
        break;
      case SDL_MOUSEWHEEL:
        out.Type = WindowEventType::MouseWheel;
        // Wheel deltas are scroll steps, not pixels.
        out.DeltaX = static_cast<float>(e.wheel.x);
        out.DeltaY = static_cast<float>(e.wheel.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.Type = e.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                   : e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                            : WindowEventType::FingerMove;
        out.FingerId = static_cast<int64_t>(e.tfinger.fingerId);
        // Finger positions come normalised; the rest of the engine speaks pixels.
        out.X = e.tfinger.x * static_cast<float>(Width());
        out.Y = e.tfinger.y * static_cast<float>(Height());
        // Movements are fractions of the window as well: 0.1 across a width of 1920 becomes 192.
        out.DeltaX = e.tfinger.dx * static_cast<float>(Width());
        out.DeltaY = e.tfinger.dy * static_cast<float>(Height());
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.Type = WindowEventType::Paused;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.Type = WindowEventType::Resumed;
        break;
      default:
        continue;
    }
    _events.push_back(out);
  }
}

void Window::Present() {
  if (_impl->window) SDL_GL_SwapWindow(_impl->window);
}

}  // namespace eng
