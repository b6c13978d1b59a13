/*
 * Checks the options for remote settings and profile printing: their defaults, both ways of giving
 * a value, refused values and their place in the help.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(ProfileOptionsTest, RemoteSettingsAndPrintProfile) {
  const auto defaults = ParseCommandLine({});
  ASSERT_TRUE(defaults.ok());
  EXPECT_FALSE(defaults.options.printProfile);
  EXPECT_TRUE(defaults.options.remoteConfig.empty());
  EXPECT_EQ(defaults.options.remoteDelay, 0.0);

  const auto r = ParseCommandLine({"--print-profile", "--remote-config", "r.json", "--remote-delay=2.5"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.printProfile);
  EXPECT_EQ(r.options.remoteConfig, "r.json");
  EXPECT_EQ(r.options.remoteDelay, 2.5);

  // "never" is accepted but leaves the delay empty, which differs from the default of 0.0.
  const auto never = ParseCommandLine({"--remote-delay", "never"});
  ASSERT_TRUE(never.ok()) << never.error;
  EXPECT_FALSE(never.options.remoteDelay.has_value());

  // A negative number, words, an overflowing value and a decimal comma are refused. 4000 is well
  // formed, so the delay has an upper limit below it.
  for (const char* bad : {"-1", "soon", "nan", "1e999", "5,5", "4000"}) {
    const auto b = ParseCommandLine({"--remote-delay", bad});
    EXPECT_FALSE(b.ok()) << bad;
  }
  EXPECT_FALSE(ParseCommandLine({"--remote-config", ""}).ok());
  const std::string help = HelpText();
  for (const char* name : {"--print-profile", "--remote-config", "--remote-delay"}) EXPECT_NE(help.find(name), std::string::npos);
}

}  // namespace
}  // namespace app
