#include "game/config/LocalRemoteSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/ValueJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Observable.h"

namespace game {
namespace {
constexpr const char* kModule = "RemoteSettings";
}

LocalRemoteSettings::LocalRemoteSettings(Options options) : _options(std::move(options)) {}

LocalRemoteSettings::~LocalRemoteSettings() {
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

bool LocalRemoteSettings::ReadFile(const std::string& path, std::map<std::string, std::string>& out) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::Log::Warning(kModule, "cannot read " + path + "; no remote values from it");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (ParseValues(ss.str(), out, why)) return true;
  eng::Log::Warning(kModule, path + " ignored: " + why);
  return false;
}

void LocalRemoteSettings::Start() {
  std::map<std::string, std::string> values;
  const std::string copy =
      _options.DataFolder.empty() ? std::string() : (std::filesystem::path(_options.DataFolder) / kCopyFileName).string();
  if (!_options.File.empty() && ReadFile(_options.File, values)) {
    _fromCommandLine = true;
  } else if (!copy.empty() && std::filesystem::exists(copy)) {
    ReadFile(copy, values);
  }
  if (!_options.Delay) {
    eng::Log::Info(kModule, "values held back for good");
    return;
  }
  if (*_options.Delay <= 0) {
    Deliver(std::move(values));
    return;
  }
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
  _updated.OnNext(eng::Unit{});
}

void LocalRemoteSettings::KeepCopy() const {
  if (_options.DataFolder.empty()) return;
  eng::Value doc = eng::Value::MakeMap();
  for (const auto& [key, value] : _values) doc.Set(key, value);
  const std::string text = eng::ToJson(doc);
  std::string error;
  const std::string path = (std::filesystem::path(_options.DataFolder) / kCopyFileName).string();
  if (!eng::WriteFileAtomic(path, text.data(), text.size(), error)) eng::Log::Warning(kModule, "copy not kept: " + error);
}

std::string LocalRemoteSettings::GetRemoteValue(const std::string& key, const std::string& defaultValue) const {
  const auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

}  // namespace game
