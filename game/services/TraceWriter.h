// TraceWriter: one JSON object per line for tools that follow a run. Every line carries
// "frame", "time" and "event", then the event's own typed fields; each line is flushed as
// it is written, so a run that dies still leaves every event before it. Any game (the
// sniper game, the prototype) writes its own event names through it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace game {

struct TraceField {
  using Scalar = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
  std::string Name;
  Scalar Value;
  TraceField(std::string name, std::nullptr_t) : Name(std::move(name)), Value(nullptr) {}
  TraceField(std::string name, bool v) : Name(std::move(name)), Value(v) {}
  TraceField(std::string name, int v) : Name(std::move(name)), Value(int64_t{v}) {}
  TraceField(std::string name, int64_t v) : Name(std::move(name)), Value(v) {}
  TraceField(std::string name, double v) : Name(std::move(name)), Value(v) {}
  TraceField(std::string name, std::string v) : Name(std::move(name)), Value(std::move(v)) {}
  TraceField(std::string name, const char* v) : Name(std::move(name)), Value(std::string(v)) {}
};

struct TraceClock {
  int64_t Frame = 0;
  double Time = 0.0;
};

class TraceWriter {
 public:
  // Writes to out (not owned unless `owned`); clock says the frame and time of each line.
  TraceWriter(std::FILE* out, bool owned, std::function<TraceClock()> clock);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // "-" is standard output. Null (and error set) when the file cannot be opened.
  static std::unique_ptr<TraceWriter> Open(const std::string& path, std::function<TraceClock()> clock, std::string& error);

  void Write(std::string_view event, std::initializer_list<TraceField> fields = {});
  // The line Write would print, without its newline.
  std::string Format(std::string_view event, std::initializer_list<TraceField> fields) const;

 private:
  std::FILE* _out;
  bool _owned;
  std::function<TraceClock()> _clock;
};

}  // namespace game
