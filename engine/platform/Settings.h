// Settings: persistent key-value pairs (ints, floats, strings) in settings.json of the data
// folder. Writes are atomic: a temporary file in the same folder, flushed, renamed over.
// A damaged file is set aside once as settings.json.bad and the defaults stand.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class Settings {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;
  // Reads the file of the current data folder on first use.
  static Settings& Instance();
  // A store over a given file (tests, tools); an empty path keeps the values in memory.
  explicit Settings(std::string path);

  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.f) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, std::string v);
  void DeleteKey(const std::string& key);
  // Writes now; changes are also written by the next Save after any Set.
  bool Save();
  const std::string& Path() const { return _path; }

 private:
  void Load();
  using Entry = std::variant<long long, double, std::string>;
  std::string _path;
  std::map<std::string, Entry> _values;
  bool _dirty = false;
  bool _keepOffFile = false;  // the file could not be read: it is not written over either
};

}  // namespace eng
