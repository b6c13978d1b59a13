/*
 * Turns a module number into its tag and passes tag and text to the engine log as information or
 * error.
 */
#include "game/util/Logger.h"

#include "engine/core/Log.h"

namespace game {

const char* ModuleName(EModule module) {
  switch (module) {
    case EModule::Default: return "Default";
    case EModule::Purchases: return "Purchases";
    case EModule::RemoteConfig: return "RemoteConfig";
  }
  // Reached only by a number outside the enumeration, such as one cast from an integer.
  return "Unknown";
}

void Logger::Log(EModule module, std::string_view text) { eng::Log::Info(ModuleName(module), text); }
void Logger::LogError(EModule module, std::string_view text) { eng::Log::Error(ModuleName(module), text); }

// Only builds the line, for example "Purchases: text", and logs nothing.
std::string Logger::Format(EModule module, std::string_view text) {
  std::string s = ModuleName(module);
  s += ": ";
  s += text;
  return s;
}

}  // namespace game
