/*
 * Keeps values in a map that is filled from a JSON file at construction and written back whole by
 * Save; getters and setters touch only the map. Load tells a missing file from an unreadable or
 * damaged one. Where there is no path, or a file could be neither read nor set aside, _keepOffFile
 * makes Save refuse for the life of the object.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace eng {

// The path is chosen at the first call and kept, so the data folder must be settled by then.
Settings& Settings::Instance() {
  // Without a usable data folder the settings live in memory only (already said once).
  static Settings settings(Application::PersistentDataUsable() ? Application::PersistentDataPath() + "/settings.json" : std::string());
  return settings;
}

Settings::Settings(std::string path) : _path(std::move(path)) { Load(); }

void Settings::Load() {
  if (_path.empty()) {
    _keepOffFile = true;
    return;
  }
  std::string text, error;
  const FileStatus status = FileSystem::ReadWhole(_path, kMaxFileBytes, text, error);
  if (status == FileStatus::Missing) return;  // no file yet: every default stands
  if (status != FileStatus::Ok) {
    // Not damage: the bytes were never seen. Leave the file alone and never write over it.
    Log::Error("Settings", error + "; the defaults stand and settings are not saved in this run");
    _keepOffFile = true;
    return;
  }
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  // Parsing is told not to throw, so bad text comes back as a discarded value. Valid JSON that is
  // not an object, such as [1], counts as damaged too.
  if (doc.is_discarded() || !doc.is_object()) {
    std::string why;
    const std::string aside = FileSystem::SetAside(_path, why);
    if (aside.empty()) {
      Log::Error("Settings", _path + " is damaged and could not be set aside (" + why + "); the defaults stand and settings are not saved in this run");
      _keepOffFile = true;
    } else {
      Log::Warning("Settings", _path + " is damaged; starting from defaults (kept as " + aside + ")");
    }
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // Integers are tested first because is_number is also true for them, and they would otherwise
    // all be stored as doubles.
    if (it->is_number_integer()) _values[it.key()] = it->get<long long>();
    else if (it->is_number()) _values[it.key()] = it->get<double>();
    else if (it->is_string()) _values[it.key()] = it->get<std::string>();
    else Log::Warning("Settings", "ignoring '" + it.key() + "' in " + _path + ": not a number or string");
  }
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (auto* i = std::get_if<long long>(&it->second)) return static_cast<int>(*i);
  // A stored fraction is cut towards zero, so 2.9 reads as 2. A string is not parsed: it gives the
  // fallback.
  if (auto* d = std::get_if<double>(&it->second)) return static_cast<int>(*d);
  return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
  if (auto* i = std::get_if<long long>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void Settings::SetInt(const std::string& key, int v) {
  _values[key] = static_cast<long long>(v);
  _dirty = true;
}
void Settings::SetFloat(const std::string& key, float v) {
  // JSON has no NaN or infinity. The library would write null, which Load ignores, so 0 is stored
  // instead.
  _values[key] = std::isfinite(v) ? static_cast<double>(v) : 0.0;
  _dirty = true;
}
void Settings::SetString(const std::string& key, std::string v) {
  _values[key] = std::move(v);
  _dirty = true;
}
void Settings::DeleteKey(const std::string& key) { _dirty |= _values.erase(key) != 0; }

bool Settings::Save() {
  if (_keepOffFile) return false;
  nlohmann::json doc = nlohmann::json::object();
  // Each value is written as the type it holds, so an integer loads back as an integer and a
  // double as a double.
  for (const auto& [k, v] : _values) std::visit([&](const auto& x) { doc[k] = x; }, v);
  const std::string text = doc.dump(2);
  std::string error;
  if (!FileSystem::WriteAtomic(_path, text.data(), text.size(), error)) {
    Log::Error("Settings", error);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace eng
