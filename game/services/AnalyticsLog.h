// AnalyticsLog: where the outside analytics services' events go in this build: each event
// with its parameters is appended as one JSON line to events.jsonl in the data folder, and
// offered on Sent() to whoever watches (the trace). A failed write is logged once and the
// game goes on: an event send is never the game's concern.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/rx/Subject.h"

namespace game {

struct EventParam {
  std::string Key;
  std::variant<int, bool, std::string> Value;
};

struct SentEvent {
  std::string Service;  // "metrics", "quorblet", "attribution"
  std::string Name;
  std::vector<EventParam> Params;
};

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  // The log of the current data folder; in memory only when the folder is unusable.
  static AnalyticsLog& Instance();
  // A log over a given file (tests); an empty path keeps nothing on disk.
  explicit AnalyticsLog(std::string path) : _path(std::move(path)) {}

  void Send(const SentEvent& e);
  const eng::IObservable<SentEvent>& Sent() const { return _sent; }
  const std::string& Path() const { return _path; }
  static std::string ToJsonLine(const SentEvent& e);

 private:
  std::string _path;
  bool _failureLogged = false;
  eng::Subject<SentEvent> _sent;
};

}  // namespace game
