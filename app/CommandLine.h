// The program's command line: every option in one table, so the parser and --help
// always agree. Later features add their rows to kOptions in CommandLine.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = -1;          // -1: run until quit (windowed) or the demo's length (headless)
  float dt = 1.f / 60.f;    // fixed frame step of headless runs, seconds
  std::string dataDir;      // empty: the default persistent data folder
  std::string contentDir;   // empty: the built-in content folder
  uint64_t seed = 1;
  std::string screenshot;   // PNG path; empty: none
  int screenshotFrame = 120;
  bool demo = false;        // the rendering showcase instead of the game
  bool prototype = false;   // the third-person prototype instead of the game
  bool printProfile = false;  // print the stored profile as JSON and exit
  std::string remoteConfig;   // JSON object of remote settings; empty: the copy kept from the last run
  std::optional<double> remoteDelay = 0.0;  // seconds of real time before remote values arrive; none: never
  bool autoplay = false;    // a built-in player drives the input (with --prototype, its own driver)
  int level = 0;            // 0: the level the profile stands at
  int stopAtLevel = 0;      // exit once this level is up; 0: never
  std::string trace;        // JSON-lines trace; "-": standard output; empty: none
  std::string record;       // input record to write; empty: none
  std::string replay;       // input record to play back; empty: none
  int uiState = 0;            // a screen state to open once the first level is up; 0: the flow's own
  bool zoom = false;          // raise the scope at once in that screen
  bool thermal = false;       // and switch thermal vision on through it
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the command line was wrong; print it with the usage
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
