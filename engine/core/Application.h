// Application: process-wide facts: version, target frame rate, data folder, quitting.
#pragma once

#include <string>

namespace eng {

class Application {
 public:
  static const std::string& Version();
  static void SetVersion(std::string v);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Persistent data folder: $XDG_DATA_HOME/longshot, else ~/.local/share/longshot,
  // unless overridden (--data-dir). Created on first use.
  static const std::string& PersistentDataPath();
  // A folder that cannot be made or examined is logged once (one line) and left unusable:
  // the callers then keep everything in memory.
  static void SetPersistentDataPath(std::string path);
  static bool PersistentDataUsable();
  // Root of the read-only content folder.
  static const std::string& ContentPath();
  static void SetContentPath(std::string path);
  static bool IsHeadless();
  static void SetHeadless(bool headless);
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();
};

}  // namespace eng
