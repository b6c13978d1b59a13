/*
 * Turns each analytics event into one line of JSON, appends it to a file in the persistent data
 * folder, and passes the event on to subscribers. The file only ever grows by whole lines, one per
 * event, so it can be read line by line.
 */
#include "game/services/AnalyticsLog.h"

#include <fmt/core.h>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace game {
namespace {

void AppendQuoted(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        else out += c;
    }
  }
  out += '"';
}

}  // namespace

AnalyticsLog& AnalyticsLog::Instance() {
  // The path is settled on the first call. Without usable persistent data it is empty, and Send
  // then skips the file.
  static AnalyticsLog log(eng::Application::PersistentDataUsable()
                              ? eng::Application::PersistentDataPath() + "/" + kFileName
                              : std::string());
  return log;
}

std::string AnalyticsLog::ToJsonLine(const SentEvent& e) {
  std::string out = "{\"service\":";
  AppendQuoted(out, e.Service);
  out += ",\"event\":";
  AppendQuoted(out, e.Name);
  out += ",\"params\":{";
  for (size_t i = 0; i < e.Params.size(); ++i) {
    if (i) out += ',';
    AppendQuoted(out, e.Params[i].Key);
    out += ':';
    std::visit(
        [&out](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>) out += v ? "true" : "false";
          else if constexpr (std::is_same_v<V, int>) out += std::to_string(v);
          else AppendQuoted(out, v);
        },
        e.Params[i].Value);
  }
  out += "}}\n";
  return out;
}

void AnalyticsLog::Send(const SentEvent& e) {
  if (!_path.empty()) {
    const std::string line = ToJsonLine(e);
    std::string error;
    // Only the first failure is logged, but every later event still tries to append.
    if (!eng::FileSystem::Append(_path, line.data(), line.size(), error) && !_failureLogged) {
      _failureLogged = true;
      eng::Log::Warning("Analytics", "events are not kept: " + error);
    }
  }
  // Subscribers get the event whether or not it was written.
  _sent.OnNext(e);
}

}  // namespace game
