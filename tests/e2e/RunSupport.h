// Running the program from the end-to-end tests: the command, its output and status, a
// fresh data folder per test, and the trace read back as JSON lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace e2e {

struct RunResult {
  int code;
  std::string out;  // standard output and error together
};

// The built program with the arguments, as a shell would run it.
RunResult Longshot(const std::string& args);
std::string ReadAll(const std::filesystem::path& p);

// Every line of a trace parsed; a line that is not one JSON object with frame, time and
// event fails the test.
std::vector<eng::Value> TraceLines(const std::string& text);
const eng::Value* FirstEvent(const std::vector<eng::Value>& lines, const std::string& event);
std::vector<const eng::Value*> Events(const std::vector<eng::Value>& lines, const std::string& event);

// A copy of the built-in content under folder with the level lists changed by edit (given
// each list's JSON text).
std::filesystem::path CopyContent(const std::filesystem::path& folder, const std::function<void(std::string&)>& editLevelLists);

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path data;
};

}  // namespace e2e
