// Window: the program's one OS window and its OpenGL context, owned by the engine as a
// subsystem. Each frame's Input phase pumps OS events into a small queue that input and
// UI read; resizes keep Screen's size current and a close request asks the program to quit.
// SDL stays inside Window.cpp.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/WindowEvent.h"

namespace eng {

struct WindowSettings {
  std::string Title = "Longshot";
  int Width = 1280;   // pixels; ignored in fullscreen
  int Height = 720;
  bool Fullscreen = false;  // desktop-sized borderless fullscreen
  bool Resizable = true;
  bool VSync = true;
};

class Window final : public EngineSubsystem {
 public:
  explicit Window(Engine& engine);
  ~Window() override;

  // Opens the window with an OpenGL 3.3 core context made current. False (and logged)
  // when there is no display or no such context; the program then runs without pixels.
  bool Open(const WindowSettings& settings);
  void Close();
  bool IsOpen() const;

  // Drawable size in pixels (what GL renders into).
  int Width() const;
  int Height() const;
  // Desktop-sized borderless fullscreen; F11 toggles it too.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  void SetTitle(const std::string& title);

  // Reads pending OS events into the queue (the Input phase does this every frame).
  void PumpEvents();
  // This frame's events, oldest first; cleared by the next PumpEvents.
  std::span<const WindowEvent> Events() const { return _events; }
  // Shows the finished frame.
  void Present();

  // For the renderer, which loads GL functions once a context is current.
  bool HasGlContext() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::vector<WindowEvent> _events;
  HookId _pumpHook = 0;
};

}  // namespace eng
