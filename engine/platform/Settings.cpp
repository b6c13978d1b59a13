#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace eng {

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  const auto* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + tmp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + tmp + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a crash can bring the old file back.
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

Settings& Settings::Instance() {
  static Settings settings(Application::PersistentDataPath() + "/settings.json");
  return settings;
}

Settings::Settings(std::string path) : _path(std::move(path)) { Load(); }

void Settings::Load() {
  std::ifstream in(_path, std::ios::binary);
  if (!in) return;  // no file yet: every default stands
  std::stringstream ss;
  ss << in.rdbuf();
  const auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Settings", _path + " is damaged; starting from defaults (kept as .bad)");
    std::error_code ec;
    std::filesystem::rename(_path, _path + ".bad", ec);
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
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
  _values[key] = std::isfinite(v) ? static_cast<double>(v) : 0.0;
  _dirty = true;
}
void Settings::SetString(const std::string& key, std::string v) {
  _values[key] = std::move(v);
  _dirty = true;
}
void Settings::DeleteKey(const std::string& key) { _dirty |= _values.erase(key) != 0; }

bool Settings::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : _values) std::visit([&](const auto& x) { doc[k] = x; }, v);
  const std::string text = doc.dump(2);
  std::string error;
  if (!WriteFileAtomic(_path, text.data(), text.size(), error)) {
    Log::Error("Settings", error);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace eng
