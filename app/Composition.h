// Composition of the program: every module's components registered for content files,
// the scene-file source, and the dependency-injection system with the game's project scope.
#pragma once

#include <memory>
#include <vector>

#include "app/CommandLine.h"

namespace eng {
class Engine;
}

namespace game {
struct RootConfig;
class LocalRemoteSettings;
class TraceWriter;
}  // namespace game

namespace app {

void RegisterAllComponents();

// What the composition keeps alive for the run.
struct GameServices {
  std::unique_ptr<game::RootConfig> Root;
  std::unique_ptr<game::LocalRemoteSettings> RemoteSettings;
  std::shared_ptr<game::TraceWriter> Trace;  // null unless --trace
  GameServices();
  ~GameServices();
};

// Loads the tuning records and sets up scenes and scopes; opens the trace (--trace) and
// moves the profile to the start level (--level, saved) before the first scene loads. False (with a message on stderr)
// when the content is broken: the game does not start on bad data.
bool ComposeGame(eng::Engine& engine, const Options& options, GameServices& out);

// Looking at screens: once "Main" and a level are up, puts the screen state (a fail also
// fails the level, so its text shows), optionally with the scope raised. False until then.
bool OpenScreen(eng::Engine& engine, int uiState, bool zoom);
// Switches the running level's thermal vision on (--thermal); false while there is none.
bool SwitchThermalOn(eng::Engine& engine);

// The profile's level number once that level's scene is up and its scope made; 0 before.
int LoadedLevelNumber(eng::Engine& engine);

// The third-person prototype instead: its own records, scenes, scopes and layers; its
// main scene starts loading. With --trace its events are written (the writer is kept in
// out); with --autoplay its built-in player plays. False (with a message on stderr) on
// broken content.
bool ComposePrototype(eng::Engine& engine, const Options& options, GameServices& out);

}  // namespace app
