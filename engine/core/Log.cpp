/*
 * Builds a line once, hands a copy to each living capture, then prints it to stderr if the console
 * is on and the level reaches the minimum. Logger, settings and capture list share one LogState
 * made on first use, so no set-up call is needed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace eng {
namespace {
struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  LogLevel min = LogLevel::Info;
  bool console = true;
  std::vector<LogCapture*> captures;
};
LogState& State() {
  static LogState s = [] {
    LogState st;
    // spdlog registers loggers by name and throws on a duplicate, so this has to run once only.
    st.logger = spdlog::stderr_color_mt("longshot");
    st.logger->set_pattern("[%L] %v");
    // The logger lets everything through; the filter is the test against min in Write.
    st.logger->set_level(spdlog::level::trace);
    return st;
  }();
  return s;
}
spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view module, std::string_view text) {
  LogState& s = State();
  std::string line;
  line.reserve(module.size() + text.size() + 2);
  line.append(module).append(": ").append(text);
  // Captures come before the filter: a Debug line is kept even while the default minimum of Info
  // holds it off the console.
  for (LogCapture* c : s.captures) c->_lines.push_back({level, line});
  if (s.console && level >= s.min) s.logger->log(ToSpd(level), line);
}

void Log::SetMinLevel(LogLevel level) { State().min = level; }
void Log::SetConsole(bool enabled) { State().console = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& v = State().captures;
  // Removal is by address, so captures may end in any order.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.Line.find(fragment) != std::string::npos; });
}
size_t LogCapture::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.Level == level; }));
}

}  // namespace eng
