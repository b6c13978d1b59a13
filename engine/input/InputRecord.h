// InputRecord: a run's input and seed as a text file (docs/input-record.md), written while
// the run goes and read back whole before a replay. InputRecorder taps the input system;
// InputReplayer feeds the events back through it on their frames, so the same build with
// the same record repeats the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"

namespace eng {

class InputSystem;

struct InputRecord {
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 64u << 20;  // a record larger than this is refused unread
  uint64_t Seed = 0;
  float Dt = 1.f / 60.f;  // the frame step of the recorded run
  std::vector<InputEvent> Events;  // in frame order
};

// One line of the record for the event (no newline).
std::string FormatInputEvent(const InputEvent& e);
// Parses a whole record; on failure false, with error naming `source` and the line.
bool ParseInputRecord(std::string_view text, const std::string& source, InputRecord& out, std::string& error);
bool ReadInputRecord(const std::string& path, InputRecord& out, std::string& error);

class InputRecorder {
 public:
  // Null (error set) when the file cannot be written. Records until destroyed.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, InputSystem& input, uint64_t seed, float dt, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

 private:
  InputRecorder(std::FILE* file, InputSystem& input);
  std::FILE* _file;
  InputSystem& _input;
};

class InputReplayer {
 public:
  // Feeds each event in the Input phase of its frame, after the window's events would have
  // been, and blocks the window's own input meanwhile.
  InputReplayer(Engine& engine, InputSystem& input, InputRecord record);
  ~InputReplayer();
  InputReplayer(const InputReplayer&) = delete;
  InputReplayer& operator=(const InputReplayer&) = delete;
  bool Done() const { return _next >= _record.Events.size(); }

 private:
  Engine& _engine;
  InputSystem& _input;
  InputRecord _record;
  size_t _next = 0;
  HookId _hook;
};

}  // namespace eng
