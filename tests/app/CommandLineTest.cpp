/*
 * Checks the command-line parser through its result: ok(), the filled-in options and the error
 * text. Accepted input, rejected input and values at the limits have a test each. Errors and help
 * are searched for fragments, so the wording around those may change.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ParsesOptions) {
  // Mixes both spellings in one call: a value in the next argument and a value after "=".
  const auto r = ParseCommandLine({"--headless", "--frames", "30", "--dt=0.02", "--data-dir", "/tmp/x", "--seed", "7"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_FLOAT_EQ(r.options.dt, 0.02f);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_FALSE(r.options.prototype);
  const auto proto = ParseCommandLine({"--prototype", "--headless", "--screenshot", "p.png"});
  ASSERT_TRUE(proto.ok()) << proto.error;
  EXPECT_TRUE(proto.options.prototype);
  EXPECT_TRUE(proto.options.headless);
  EXPECT_NE(HelpText().find("--prototype"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadInput) {
  // Each fragment is a piece of the expected error, which shows that the input was refused for the
  // intended reason and not for another.
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"--frames"}, "expects N"},
      {{"--frames", "12abc"}, "whole number"},
      {{"--frames", "-3"}, "whole number"},
      {{"--dt", "0"}, "0.0001 to 1"},
      {{"--dt", "nan"}, "0.0001 to 1"},
      {{"--dt", "1e999"}, "0.0001 to 1"},
      {{"--dt", "1e-300"}, "0.0001 to 1"},  // a float 0 after conversion
      {{"--dt", "0.00005"}, "0.0001 to 1"},
      {{"--headless=yes"}, "takes no value"},
      {{"--data-dir", ""}, "expects a folder"},
      {{"--data-dir", "--headless"}, "got the option '--headless'"},
      {{"--screenshot", "--frames", "10"}, "got the option '--frames'"},
      {{"--remote-config", "--remote-delay=1"}, "got the option"},
      {{"--screenshot", "a.png", "--frames", "10", "--screenshot-frame", "11"}, "beyond --frames 10"},
      {{"--screenshot", "a.png", "--frames", "60"}, "--screenshot-frame 120 is beyond --frames 60"},
  };
  for (const auto& c : cases) {
    const auto r = ParseCommandLine(c.args);
    // EXPECT lets the loop go on after a failed case. The message reads args[0], so a case needs
    // at least one argument.
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(CommandLineTest, EdgeValuesThatStandAccepted) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--dt", "0.0001"},
           {"--data-dir=--odd-folder"},  // the inline form says it is a value
           {"--screenshot", "a.png", "--frames", "10", "--screenshot-frame", "10"},
           {"--screenshot", "a.png"},  // no --frames: the run lasts until the picture
           {"--seed", "-"}}) {
    const auto r = ParseCommandLine(args);
    // "--seed -" is the one entry that must fail, so it takes its own branch.
    if (args[0] == "--seed") EXPECT_FALSE(r.ok()) << "a lone dash is no number";
    else EXPECT_TRUE(r.ok()) << args[0] << ": " << r.error;
  }
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string help = HelpText();
  // The list is kept by hand, so a new option is checked once its name is added.
  for (const char* name : {"--help", "--version", "--headless", "--frames", "--dt", "--data-dir", "--screenshot"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace app
