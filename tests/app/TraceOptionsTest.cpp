/*
 * Checks how ParseCommandLine reads the level, trace, record and replay options: the values it
 * stores for good command lines, a part of the error text for bad ones, and that the help names
 * all four.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(TraceOptionsTest, LevelTraceRecordAndReplay) {
  const auto defaults = ParseCommandLine({});
  ASSERT_TRUE(defaults.ok());
  EXPECT_EQ(defaults.options.level, 0);
  EXPECT_TRUE(defaults.options.trace.empty() && defaults.options.record.empty() && defaults.options.replay.empty());

  // A value may follow as the next argument or after an equals sign, and both forms are mixed
  // here. A lone "-" is a value, not an option.
  const auto r = ParseCommandLine({"--level", "5", "--trace", "-", "--record=r.rec"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.level, 5);
  EXPECT_EQ(r.options.trace, "-");
  EXPECT_EQ(r.options.record, "r.rec");
  const auto replay = ParseCommandLine({"--replay", "a.rec", "--record", "b.rec", "--trace", "t.jsonl"});
  ASSERT_TRUE(replay.ok()) << replay.error;
  EXPECT_EQ(replay.options.replay, "a.rec");

  // The fragment is searched for inside the whole message, so the wording around it may change.
  // The numbers 0 and 100001 lie one step outside the range.
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--level"}, "--level expects N"},
      {{"--level", "0"}, "from 1 to 100000, got '0'"},
      {{"--level", "-2"}, "got '-2'"},
      {{"--level", "3.5"}, "got '3.5'"},
      {{"--level", "100001"}, "got '100001'"},
      {{"--level", "--trace"}, "got the option '--trace'"},
      {{"--trace", ""}, "--trace expects a file name or '-'"},
      {{"--trace"}, "--trace expects FILE"},
      {{"--record", ""}, "--record expects a file name"},
      {{"--replay", ""}, "--replay expects a file name"},
      {{"--record", "x", "--replay", "x"}, "name the same file 'x'"},
      {{"--trace", "x", "--replay", "x"}, "--trace names the record file 'x'"},
  };
  for (const auto& c : cases) {
    const auto bad = ParseCommandLine(c.args);
    EXPECT_FALSE(bad.ok()) << c.args[0];
    EXPECT_NE(bad.error.find(c.fragment), std::string::npos) << bad.error;
  }
  const std::string help = HelpText();
  for (const char* name : {"--level N", "--trace FILE", "--record FILE", "--replay FILE"}) EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace app
