/*
 * Builds each trace event as a single JSON line and writes it to a file or to standard output.
 * Open chooses the target and whether the writer owns it; Write has Format put the clock's frame
 * and time, the event name and the fields together, then adds the newline and flushes.
 */
#include "game/services/TraceWriter.h"

#include "engine/assets/ValueJson.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace game {


namespace {

std::string FormatNumber(double v) {
  // JSON has no NaN or infinity: a broken value reads as null rather than breaking the line.
  if (!std::isfinite(v)) return "null";
  // Seventeen significant digits are enough to read the same double back, so 0.1 appears as
  // 0.10000000000000001. The longest result has 24 characters and fits the buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string FormatValue(const TraceField::Scalar& v) {
  if (std::holds_alternative<std::nullptr_t>(v)) return "null";
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&v)) return FormatNumber(*d);
  // The other four types have returned by now, so this get finds a string.
  return eng::JsonQuote(std::get<std::string>(v));
}

}  // namespace

TraceWriter::TraceWriter(std::FILE* out, bool owned, std::function<TraceClock()> clock)
    : _out(out), _owned(owned), _clock(std::move(clock)) {}

TraceWriter::~TraceWriter() {
  // Standard output is opened as not owned and stays open for the rest of the program.
  if (_owned && _out) std::fclose(_out);
}

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, std::function<TraceClock()> clock, std::string& error) {
  if (path == "-") return std::make_unique<TraceWriter>(stdout, false, std::move(clock));
  // "wb" empties an existing file and keeps "\n" from being translated on Windows.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write the trace '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<TraceWriter>(f, true, std::move(clock));
}

std::string TraceWriter::Format(std::string_view event, std::initializer_list<TraceField> fields) const {
  // Without a clock, each line says frame 0 and time 0.
  const TraceClock now = _clock ? _clock() : TraceClock{};
  std::string line = "{\"frame\":" + std::to_string(now.Frame) + ",\"time\":" + FormatNumber(now.Time) + ",\"event\":" + eng::JsonQuote(event);
  for (const TraceField& f : fields) line += "," + eng::JsonQuote(f.Name) + ":" + FormatValue(f.Value);
  return line + "}";
}

void TraceWriter::Write(std::string_view event, std::initializer_list<TraceField> fields) {
  if (!_out) return;
  const std::string line = Format(event, fields) + "\n";
  std::fwrite(line.data(), 1, line.size(), _out);
  std::fflush(_out);
}

}  // namespace game
