/*
 * Start picks one source of values, parses it and hands the result to Deliver at once, after a
 * timer, or not at all. Deliver is the single place where values become visible: it stores them,
 * raises the ready flag, keeps a copy if the command-line file was used, and then notifies. Until
 * then lookups return the caller's default.
 */
#include "game/config/LocalRemoteSettings.h"

#include <filesystem>

#include "engine/assets/ValueJson.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/rx/Observable.h"

namespace game {
namespace {
constexpr const char* kModule = "RemoteSettings";
}

LocalRemoteSettings::LocalRemoteSettings(Options options) : _options(std::move(options)) {}

LocalRemoteSettings::~LocalRemoteSettings() {
  // The timer's callback holds a bare this pointer, so it must not outlive the object.
  if (_delay) _delay->Dispose();
}

bool LocalRemoteSettings::ParseValues(const std::string& text, std::map<std::string, std::string>& out, std::string& why) {
  eng::Value doc;
  eng::JsonParseError error;
  if (!eng::ParseJson(text, "", doc, error)) {
    why = error.Message;
    return false;
  }
  if (!doc.IsMap()) {
    why = "expected a JSON object of key to string";
    return false;
  }
  // Gathered in a local map and moved out only at the end, so one bad value rejects the whole
  // document and leaves out untouched. Start relies on this when it reuses its map for the kept
  // copy.
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : doc.AsMap()) {
    if (!value.IsString()) {
      why = "the value of \"" + key + "\" is not a string";
      return false;
    }
    values[key] = value.AsString();
  }
  out = std::move(values);
  return true;
}

bool LocalRemoteSettings::ReadFile(const std::string& path, std::map<std::string, std::string>& out, std::string& why) const {
  std::string text;
  // Files over kMaxFileBytes, 4 MiB, are not meant to be read; any status but Ok leaves the reason
  // in why.
  if (eng::FileSystem::ReadWhole(path, kMaxFileBytes, text, why) != eng::FileStatus::Ok) return false;
  return ParseValues(text, out, why);
}

void LocalRemoteSettings::Start() {
  std::map<std::string, std::string> values;
  const std::string copy =
      _options.DataFolder.empty() ? std::string() : (std::filesystem::path(_options.DataFolder) / kCopyFileName).string();
  // One line says which values the game plays with and where they came from.
  std::string source = "none";
  std::string why;
  if (!_options.File.empty()) {
    if (ReadFile(_options.File, values, why)) {
      _fromCommandLine = true;
      source = _options.File;
    } else {
      eng::Log::Error(kModule, "--remote-config " + _options.File + " is not used: " + why);
    }
  }
  if (!_fromCommandLine && !copy.empty() && eng::FileSystem::Exists(copy)) {
    if (ReadFile(copy, values, why)) source = "the copy kept from an earlier run, " + copy;
    else eng::Log::Warning(kModule, "the kept copy " + copy + " is not used: " + why);
  }
  _source = source;
  if (source == "none") eng::Log::Info(kModule, "no remote values: every setting keeps its default");
  else eng::Log::Info(kModule, std::to_string(values.size()) + " remote values from " + source);
  if (!_options.Delay) {
    eng::Log::Info(kModule, "values held back for good");
    return;
  }
  // Zero or less delivers inside Start itself, so a listener that subscribes later has to look at
  // IsRemoteSettingsReady.
  if (*_options.Delay <= 0) {
    Deliver(std::move(values));
    return;
  }
  // Kept apart from _values so that lookups during the wait still give defaults.
  _pending = std::move(values);
  // Real time: a frozen game (time scale 0) still gets its values.
  _delay = eng::Observable::Timer(*_options.Delay, eng::StreamClock::Real).Subscribe([this](const eng::Unit&) {
    Deliver(std::move(_pending));
  });
}

void LocalRemoteSettings::Deliver(std::map<std::string, std::string> values) {
  _values = std::move(values);
  _ready = true;
  if (_fromCommandLine) KeepCopy();
  // Comes last, so that a listener reading values from its callback finds the new ones and the
  // ready flag set.
  _updated.OnNext(eng::Unit{});
}

void LocalRemoteSettings::KeepCopy() const {
  if (_options.DataFolder.empty()) return;
  // Built as a list: the keys are already unique, and setting them one by one would
  // search the members each time.
  eng::Value::Map members;
  members.reserve(_values.size());
  for (const auto& [key, value] : _values) members.emplace_back(key, eng::Value(value));
  const std::string text = eng::ToJson(eng::Value(std::move(members)));
  std::string error;
  const std::string path = (std::filesystem::path(_options.DataFolder) / kCopyFileName).string();
  // A failed write costs only the copy for later runs; the values already delivered stay in use.
  if (!eng::FileSystem::WriteAtomic(path, text.data(), text.size(), error)) eng::Log::Warning(kModule, "copy not kept: " + error);
}

std::string LocalRemoteSettings::GetRemoteValue(const std::string& key, const std::string& defaultValue) const {
  const auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

}  // namespace game
