// Log: lines of the form "Module: text" at a level, written through spdlog.
// Tests capture lines with LogCapture.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view module, std::string_view text);
  static void Info(std::string_view module, std::string_view text) { Write(LogLevel::Info, module, text); }
  static void Warning(std::string_view module, std::string_view text) { Write(LogLevel::Warning, module, text); }
  static void Error(std::string_view module, std::string_view text) { Write(LogLevel::Error, module, text); }
  static void Debug(std::string_view module, std::string_view text) { Write(LogLevel::Debug, module, text); }

  template <class... A>
  static void Infof(std::string_view module, fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, module, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(std::string_view module, fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, module, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(std::string_view module, fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, module, fmt::format(f, std::forward<A>(a)...));
  }

  static void SetMinLevel(LogLevel level);
  // Silences the console (tests); captures still see every line.
  static void SetConsole(bool enabled);
};

// Collects every line written while it lives (nests).
class LogCapture {
 public:
  struct Line {
    LogLevel Level;
    std::string Line;  // "Module: text"
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& Lines() const { return _lines; }
  bool Contains(std::string_view fragment) const;
  size_t Count(LogLevel level) const;

 private:
  friend class Log;
  std::vector<Line> _lines;
};

}  // namespace eng
