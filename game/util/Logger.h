// Logger: the game's module-tagged log lines, "Module: text", over the engine log.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Stored numbers; RemoteConfig is the module the game logs under outside purchases.
enum class EModule { Default = 0, Purchases = 1, RemoteConfig = 2 };

const char* ModuleName(EModule module);

class Logger {
 public:
  static void Log(EModule module, std::string_view text);
  static void LogError(EModule module, std::string_view text);
  static std::string Format(EModule module, std::string_view text);
};

}  // namespace game
