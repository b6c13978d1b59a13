/*
 * Keeps one set of process-wide settings in a function-local static that the static accessors read
 * and write. The data and content paths start empty and are worked out on first read, so a setter
 * called earlier takes the place of the default. Quitting is only a flag, which stays raised until
 * ResetQuit.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct AppState {
  std::string version = "0.1.0";
  int targetFrameRate = -1;
  std::string dataPath;
  bool dataUsable = true;
  std::string contentPath;
  bool headless = false;
  bool quit = false;
};
AppState& State() {
  static AppState s;
  return s;
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u this
// gives /home/u/.local/share/longshot; with neither, a folder relative to the working directory.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/longshot";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/longshot";
  return "./longshot-data";
}

std::string DefaultContentPath() {
  if (const char* env = std::getenv("LONGSHOT_CONTENT"); env && *env) return env;
  return "content";
}
}  // namespace

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string v) { State().version = std::move(v); }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

const std::string& Application::PersistentDataPath() {
  AppState& s = State();
  if (s.dataPath.empty()) SetPersistentDataPath(DefaultDataPath());
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  std::string error;
  const bool usable = FileSystem::MakeFolder(path, error);
  if (!usable) Log::Errorf("Application", "{}: the game runs with its profile and settings in memory and saves nothing", error);
  State().dataUsable = usable;
  // Stored even when the folder could not be made, so later reads of a non-empty path neither
  // retry nor log again.
  State().dataPath = std::move(path);
}

bool Application::PersistentDataUsable() {
  // Resolves the path first: dataUsable starts out true and means nothing until a folder has been
  // tried.
  PersistentDataPath();
  return State().dataUsable;
}

const std::string& Application::ContentPath() {
  AppState& s = State();
  if (s.contentPath.empty()) s.contentPath = DefaultContentPath();
  return s.contentPath;
}
void Application::SetContentPath(std::string path) { State().contentPath = std::move(path); }
bool Application::IsHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }
void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

}  // namespace eng
