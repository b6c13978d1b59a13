// LocalRemoteSettings: our stand-in for the analytics service's remote settings. The
// values are a JSON object of key to string, from the file given on the command line,
// else from the copy kept in the data folder from the last delivery (a given file that
// cannot be used is logged as an error, and the copy is then used and named as the
// source). With neither it has no values; one line says which values are used. A delay (seconds of real time, or never) holds the delivery back so the
// waiting and time-out paths of the game run for real; without one it is ready at once.
#pragma once

#include <map>
#include <optional>

#include "engine/core/Disposable.h"
#include "engine/rx/Subject.h"
#include "game/config/IRemoteSettingsService.h"

namespace game {

class LocalRemoteSettings final : public IRemoteSettingsService {
 public:
  static constexpr const char* kCopyFileName = "remote_config.json";
  static constexpr size_t kMaxFileBytes = 4u << 20;

  struct Options {
    std::string File;                 // --remote-config; empty: use the kept copy
    std::string DataFolder;           // where the copy is kept; empty: keep none
    std::optional<double> Delay = 0;  // --remote-delay; no value: never delivered
  };

  explicit LocalRemoteSettings(Options options);
  ~LocalRemoteSettings() override;

  // Reads the values and delivers them now or after the delay (the delay needs a running
  // engine). Call once.
  void Start();

  bool IsRemoteSettingsReady() const override { return _ready; }
  const eng::IObservable<eng::Unit>& OnRemoteSettingsUpdated() const override { return _updated; }
  std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const override;

  // Replaces the values and delivers them again (developer tools, tests).
  void Deliver(std::map<std::string, std::string> values);
  size_t ValueCount() const { return _values.size(); }
  // Where the values of Start came from: the --remote-config file, the kept copy, or "none".
  const std::string& Source() const { return _source; }

  // A JSON object whose values are all strings; anything else fails with why set.
  static bool ParseValues(const std::string& text, std::map<std::string, std::string>& out, std::string& why);

 private:
  bool ReadFile(const std::string& path, std::map<std::string, std::string>& out, std::string& why) const;
  void KeepCopy() const;

  Options _options;
  bool _ready = false;
  bool _fromCommandLine = false;
  std::string _source = "none";
  std::map<std::string, std::string> _values;
  std::map<std::string, std::string> _pending;
  eng::Subject<eng::Unit> _updated;
  eng::DisposablePtr _delay;
};

}  // namespace game
