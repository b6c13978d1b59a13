#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ParsesOptions) {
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
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"--frames"}, "expects N"},
      {{"--frames", "12abc"}, "whole number"},
      {{"--frames", "-3"}, "whole number"},
      {{"--dt", "0"}, "(0, 1]"},
      {{"--dt", "nan"}, "(0, 1]"},
      {{"--dt", "1e999"}, "(0, 1]"},
      {{"--headless=yes"}, "takes no value"},
      {{"--data-dir", ""}, "expects a folder"},
  };
  for (const auto& c : cases) {
    const auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string help = HelpText();
  for (const char* name : {"--help", "--version", "--headless", "--frames", "--dt", "--data-dir", "--screenshot"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace app
