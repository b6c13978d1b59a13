/*
 * Checks how remote text values become game settings. LocalRemoteSettings supplies strings from a
 * file, from a kept copy or from a test's Deliver call, and RemoteConfig parses them over the
 * defaults given by the camera and feature flag records. RemoteConfig has to be initialised to
 * apply them, and it becomes ready when values arrive or when its waiting time runs out. The tests
 * step a world by frames, with 60 steps to a second, because both waits run on unscaled time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/ConfigEnums.h"
#include "game/config/RemoteConfig.h"
#include "game/config/RemoteValueParsing.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// A locale whose decimal separator is a comma, as on many players' phones.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 asks for groups of three digits, so 1234567 would print as
  // 1.234.567 through a stream using this locale.
  std::string do_grouping() const override { return "\3"; }
};

class CommaLocale {
 public:
  // std::locale::global returns the locale it replaces, which is kept for the destructor. The new
  // locale owns the facet and deletes it, so there is no matching delete here.
  CommaLocale() : _previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
  ~CommaLocale() { std::locale::global(_previous); }

 private:
  std::locale _previous;
};

// The global locale stays changed for the whole test, so parsing and formatting that followed it
// would read or write 45,5 instead of 45.5.
TEST(RemoteValueParsingTest, NumbersReadTheSameInEveryLocale) {
  CommaLocale comma;
  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  } floats[] = {
      {"45.5", true, 45.5f},   {"  45.5\t", true, 45.5f}, {"\n-1.25e1 ", true, -12.5f}, {"+3", true, 3.f},
      {"5.", true, 5.f},       {".5", true, 0.5f},        {"1E-3", true, 0.001f},      {"0", true, 0.f},
      {"45,5", false, 0},      {"1,000.5", false, 0},     {"", false, 0},              {"   ", false, 0},
      {"nan", false, 0},       {"inf", false, 0},         {"-infinity", false, 0},     {"1e999", false, 0},
      {"1e39", false, 0},      {"0x10", false, 0},        {"12abc", false, 0},         {"--1", false, 0},
      {"+-1", false, 0},       {"- 1", false, 0},         {"1 2", false, 0},           {"+", false, 0},
  };
  // Each parse starts from -99, which must survive a failure: a refused text leaves the output
  // untouched. White space around a number is accepted but not inside it. 1e39 is refused because
  // the largest float is about 3.4e38.
  for (const auto& c : floats) {
    float v = -99.f;
    EXPECT_EQ(ParseRemoteFloat(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(v, c.ok ? c.value : -99.f) << '"' << c.text << '"';
  }
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  } ints[] = {
      {"7", true, 7},          {" -3 ", true, -3},  {"+4", true, 4},       {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"1.0", false, 0},  {"1e2", false, 0},     {"", false, 0},
      {"0x1", false, 0},       {"3 4", false, 0},   {"-", false, 0},
  };
  // 2147483647 is the largest 32-bit int, so the next number must be refused and not wrapped. Text
  // with a point or an exponent is refused too, even where its value is whole.
  for (const auto& c : ints) {
    int v = -99;
    EXPECT_EQ(ParseRemoteInt(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -99) << '"' << c.text << '"';
  }
  // The match is exact: unlike the number parsers, this one does not skip spaces, so \" 1\" counts
  // as false.
  for (const char* yes : {"1"}) EXPECT_TRUE(ParseRemoteBool(yes));
  for (const char* no : {"0", "true", "True", "01", " 1", "1 ", "yes", ""}) EXPECT_FALSE(ParseRemoteBool(no)) << no;

  EXPECT_EQ(FormatRemoteFloat(45.5f), "45.5");
  EXPECT_EQ(FormatRemoteFloat(30.f), "30");
  // Formatting must keep enough digits for the same float to come back, hence the exact comparison
  // instead of a tolerance.
  for (float x : {0.1f, 0.32f, 1234567.f, -2.5e-7f}) {
    float back = 0;
    ASSERT_TRUE(ParseRemoteFloat(FormatRemoteFloat(x), back));
    EXPECT_EQ(back, x);
  }
}

class RemoteConfigTest : public eng::test::WorldTest {
 protected:
  RemoteConfigTest() {
    // Index 2 is the last valid one of three profiles. It also differs from 0, so a test can tell
    // the camera's default from a plain zero.
    camera.BreathDefaultIndex = 2;
    camera.BreathConfigs.resize(3);
    camera.DefaultSensitivity = 0.32f;
    // Two seconds are 120 world steps, the figure behind the step counts in the time-out tests.
    flags.RemoteConfigMaxWaitTime = 2.f;
  }
  // The time scale is global, so a test that froze the game must not pass that on to the next one.
  ~RemoteConfigTest() override { eng::Time::SetTimeScale(1.f); }

  // A service whose values arrive only when the test delivers them.
  static LocalRemoteSettings::Options Held() {
    LocalRemoteSettings::Options o;
    // An empty delay means the service never delivers by itself, which is different from a delay
    // of 0.
    o.Delay.reset();
    return o;
  }

  CameraConfig camera;
  FeatureFlags flags;
  eng::LogCapture log;
};

TEST_F(RemoteConfigTest, ValuesReadyAtStartAreAppliedAtOnce) {
  LocalRemoteSettings service(Held());
  // Delivered before Initialize, so the values are already there and no waiting is involved.
  service.Deliver({{"interIntv", "45.5"}, {"Breath", "1"}, {"Sensitiv", " 0.4 "}, {"Outline", "true"}, {"ExtAimZone", "1"},
                   {"SloMo", "0"}, {"BreathSlow", "1"}, {"TutorNoTxt", "1"}, {"LoadScr", "2"}});
  RemoteConfig config(camera, flags, service);
  config.Initialize();
  EXPECT_TRUE(config.IsRemoteConfigsReady().Value());
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 45.5f);
  EXPECT_EQ(config.BreathIndex(), 1);
  EXPECT_EQ(config.LoadScreenIndex(), 2);
  EXPECT_FLOAT_EQ(config.Sensitivity(), 0.4f);
  EXPECT_FALSE(config.EnemiesOutline());  // only "1" is true
  EXPECT_TRUE(config.ExtendedAimZone());
  EXPECT_FALSE(config.BulletSloMo());
  EXPECT_TRUE(config.BreathSlowMo());
  EXPECT_TRUE(config.TutorialNoText());
  // No value was delivered for this one, so it shows its default.
  EXPECT_TRUE(config.HpBarEnabled());
  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.Line);
  // The whole list is compared, so the order counts and an extra line fails. The values are
  // printed after parsing: \" 0.4 \" appears as 0.4, and the text true for Outline as False.
  EXPECT_EQ(lines, (std::vector<std::string>{"RemoteConfig: Init start.", "RemoteConfig: Received.",
                                             "RemoteConfig: Parsed. Breath: 1, interIntv: 45.5, Sensitiv: 0.4, Outline: False, "
                                             "ExtAimZone: True"}));
}

TEST_F(RemoteConfigTest, MissingOrUnparsableValuesKeepTheDefaults) {
  LocalRemoteSettings service(Held());
  // Each value fails in its own way: a decimal comma, not a finite number, a fraction mark in an
  // integer, and an integer that parses but is negative. LoadScr therefore stays at 0 although -1
  // is a valid number.
  service.Deliver({{"interIntv", "45,5"}, {"Sensitiv", "nan"}, {"Breath", "1.0"}, {"LoadScr", "-1"}});
  RemoteConfig config(camera, flags, service);
  config.Initialize();
  EXPECT_TRUE(config.IsRemoteConfigsReady().Value());
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 30.f);
  EXPECT_FLOAT_EQ(config.Sensitivity(), 0.32f);  // the camera's default
  EXPECT_EQ(config.BreathIndex(), 2);            // the camera's default
  EXPECT_EQ(config.LoadScreenIndex(), 0);
  EXPECT_TRUE(config.EnemiesOutline());
  EXPECT_FALSE(config.ExtendedAimZone());
  EXPECT_TRUE(config.BulletSloMo());
  EXPECT_FALSE(config.BreathSlowMo());
  EXPECT_FALSE(config.TutorialNoText());
  EXPECT_TRUE(log.Contains("Parsed. Breath: 2, interIntv: 30, Sensitiv: 0.32, Outline: True, ExtAimZone: False"));
}

TEST_F(RemoteConfigTest, EnumerationsReadByNumberAndKeepTheCurrentOneOtherwise) {
  LocalRemoteSettings service(Held());
  service.Deliver({{"Mode", "3"}, {"Bad", "Assault"}});
  RemoteConfig config(camera, flags, service);
  // GetEnumValue works without Initialize here, because the values have already been delivered to
  // the service. The second argument is what comes back when the key is absent or its text is not
  // a number.
  EXPECT_EQ(config.GetEnumValue("Mode", EGameMode::Main), EGameMode::Assault);
  EXPECT_EQ(config.GetEnumValue("Bad", EGameMode::Wanted), EGameMode::Wanted) << "names are not numbers";
  EXPECT_EQ(config.GetEnumValue("Absent", EGameMode::Standoff), EGameMode::Standoff);
}

// Three profiles allow 0 to 2. Both 3 and -1 parse as integers, so it is the range check that
// refuses them and keeps the camera's default of 2.
TEST_F(RemoteConfigTest, BreathIndexOutsideTheProfilesKeepsTheCurrentOne) {
  struct Case {
    const char* remote;
    int expected;
  } cases[] = {{"0", 0}, {"2", 2}, {"3", 2}, {"-1", 2}, {"99999", 2}};
  for (const auto& c : cases) {
    // A new service and config for each row keep an index accepted earlier from passing as the
    // default.
    LocalRemoteSettings service(Held());
    service.Deliver({{"Breath", c.remote}});
    RemoteConfig config(camera, flags, service);
    config.Initialize();
    EXPECT_EQ(config.BreathIndex(), c.expected) << c.remote;
  }
}

TEST_F(RemoteConfigTest, NeverReadyTimesOutOnRealTimeEvenWhenTheGameIsFrozen) {
  // At scale 0 the scaled clock stands still, so a wait counted on it would never end.
  eng::Time::SetTimeScale(0.f);
  LocalRemoteSettings service(Held());
  RemoteConfig config(camera, flags, service);
  config.Initialize();
  EXPECT_TRUE(log.Contains("RemoteConfig: Subscribed."));
  EXPECT_FALSE(config.IsRemoteConfigsReady().Value());
  world.Step(110);  // 1.83 s of real time
  EXPECT_FALSE(config.IsRemoteConfigsReady().Value());
  // The deadline falls near step 120. With 110 steps done, the 30 allowed here reach 2.33 seconds
  // at most.
  EXPECT_TRUE(world.StepUntil([&] { return config.IsRemoteConfigsReady().Value(); }, 30));
  EXPECT_NEAR(eng::Time::UnscaledTime(), 2.0, 0.05);
  // Scaled time has not moved at all, which proves that the wait used the unscaled clock.
  EXPECT_EQ(eng::Time::TimeSinceStart(), 0.0);
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 30.f);
  EXPECT_TRUE(config.EnemiesOutline());
  EXPECT_TRUE(config.BulletSloMo());
  // Too late: the defaults stand for the rest of the process.
  service.Deliver({{"interIntv", "10"}});
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 30.f);
  EXPECT_FALSE(log.Contains("Received."));
}

// Ready is reached once, by the delivery, and later deliveries still replace the values. This
// differs from a delivery after a time-out, which is ignored.
TEST_F(RemoteConfigTest, ValuesBeforeTheTimeOutAreAppliedAndLaterUpdatesToo) {
  LocalRemoteSettings service(Held());
  RemoteConfig config(camera, flags, service);
  config.Initialize();
  int readyChanges = 0;
  // Only changes to true are counted, so being told the initial false would not alter the result.
  auto sub = config.IsRemoteConfigsReady().Subscribe([&](const bool& v) { readyChanges += v ? 1 : 0; });
  // Half a second, well inside the limit of two.
  world.Step(30);
  service.Deliver({{"interIntv", "40"}});
  EXPECT_TRUE(config.IsRemoteConfigsReady().Value());
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 40.f);
  world.Step(180);  // past the time-out, which finds the values there and does nothing
  service.Deliver({{"interIntv", "50"}});
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 50.f);
  // Neither the passed deadline nor the second delivery may announce readiness again.
  EXPECT_EQ(readyChanges, 1);
  sub->Dispose();
}

TEST_F(RemoteConfigTest, DisposingDropsTheWait) {
  LocalRemoteSettings service(Held());
  RemoteConfig config(camera, flags, service);
  config.Initialize();
  config.Dispose();
  // 200 steps are 3.33 seconds, so a wait that was still alive would have run out and set ready.
  world.Step(200);
  EXPECT_FALSE(config.IsRemoteConfigsReady().Value());
  // Dispose must also end the subscription to the service, otherwise this value would replace the
  // default.
  service.Deliver({{"interIntv", "40"}});
  EXPECT_FLOAT_EQ(config.InterstitialInterval(), 30.f);
}

class LocalRemoteSettingsTest : public eng::test::WorldTest {
 protected:
  LocalRemoteSettingsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot_remote_XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~LocalRemoteSettingsTest() override {
    std::filesystem::remove_all(folder);
    eng::Time::SetTimeScale(1.f);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // An empty file name means that no file was given. Services made in one test share the data
  // folder, so a second one can find what the first one kept, while each test starts with a new
  // folder.
  LocalRemoteSettings::Options From(const std::string& file, std::optional<double> delay = 0.0) {
    LocalRemoteSettings::Options o;
    o.File = file;
    o.DataFolder = folder + "/data";
    o.Delay = delay;
    return o;
  }
  std::string folder;
  eng::LogCapture log;
};

TEST_F(LocalRemoteSettingsTest, FileValuesArriveAndAreKeptForTheNextRun) {
  {
    // The inner block ends this service before the next one starts, so the values can only travel
    // through the data folder.
    LocalRemoteSettings service(From(Write("remote.json", R"({"interIntv": "45.5", "Outline": "0"})")));
    service.Start();
    EXPECT_TRUE(service.IsRemoteSettingsReady());
    EXPECT_EQ(service.GetRemoteValue("interIntv", "30"), "45.5");
    // A key that was not delivered gives back the caller's fallback.
    EXPECT_EQ(service.GetRemoteValue("Breath", "2"), "2");
  }
  LocalRemoteSettings nextRun(From(""));
  nextRun.Start();
  EXPECT_TRUE(nextRun.IsRemoteSettingsReady());
  EXPECT_EQ(nextRun.GetRemoteValue("interIntv", "30"), "45.5");
  EXPECT_EQ(nextRun.GetRemoteValue("Outline", "1"), "0");
}

TEST_F(LocalRemoteSettingsTest, WithNothingItIsReadyAtOnceWithNoValues) {
  LocalRemoteSettings service(From(""));
  service.Start();
  EXPECT_TRUE(service.IsRemoteSettingsReady());
  EXPECT_EQ(service.ValueCount(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no remote values"));
  EXPECT_EQ(service.Source(), "none");
}

TEST_F(LocalRemoteSettingsTest, AFileThatIsNotAnObjectOfStringsIsIgnoredWithOneError) {
  // In turn: an array, a number as value, an object cut off after a comma, an empty file, and a
  // nested object. The file is refused as a whole each time.
  for (const char* text : {R"(["interIntv", "45"])", R"({"interIntv": 45})", R"({"interIntv": "45",)", "", R"({"a": {"b": "c"}})"}) {
    SCOPED_TRACE(text);
    // A capture per round keeps the counts below from including lines of earlier rounds.
    eng::LogCapture lines;
    const std::string file = Write("bad.json", text);
    LocalRemoteSettings service(From(file));
    service.Start();
    EXPECT_EQ(lines.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(lines.Contains("--remote-config " + file + " is not used: "));
    EXPECT_TRUE(lines.Contains("no remote values"));
    // One line for the refusal and one for the lack of values, with nothing repeated.
    EXPECT_EQ(lines.Lines().size(), 2u);
    EXPECT_TRUE(service.IsRemoteSettingsReady());
    EXPECT_EQ(service.ValueCount(), 0u);
  }
}

// A given file that cannot be used leaves the kept copy in play: the log says so and
// never claims there are no values while the copy's are used.
TEST_F(LocalRemoteSettingsTest, AnUnusableFileNamesTheKeptCopyAsTheSource) {
  {
    // This run leaves the copy of two values that every row below must fall back to.
    LocalRemoteSettings first(From(Write("remote.json", R"({"interIntv": "45.5", "Outline": "0"})")));
    first.Start();
  }
  std::filesystem::create_directory(folder + "/a_folder");
  struct Case {
    std::string file;
    const char* reason;
  } cases[] = {
      {folder + "/absent.json", "not exist"},
      {Write("bad.json", "{"), "is not used: "},
      {folder + "/a_folder", "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    eng::LogCapture lines;
    LocalRemoteSettings service(From(c.file));
    service.Start();
    EXPECT_EQ(service.GetRemoteValue("interIntv", "30"), "45.5");
    EXPECT_TRUE(lines.Contains("--remote-config " + c.file + " is not used"));
    EXPECT_TRUE(lines.Contains(c.reason));
    // Two is the number of values in the first run's file, so the line also proves that the copy
    // was read in full.
    EXPECT_TRUE(lines.Contains("2 remote values from the copy kept from an earlier run, " + folder + "/data/remote_config.json"));
    EXPECT_FALSE(lines.Contains("no remote values"));
    EXPECT_NE(service.Source().find("remote_config.json"), std::string::npos);
  }
}

TEST_F(LocalRemoteSettingsTest, ManyKeysAreDeliveredAndKeptInLinearTime) {
  std::string text = "{";
  const int count = 100000;
  // The comma goes in front of every entry but the first, which keeps the object valid.
  for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": \"" + std::to_string(i) + "\"";
  text += "}";
  const auto start = std::chrono::steady_clock::now();
  LocalRemoteSettings service(From(Write("many.json", text)));
  service.Start();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(service.ValueCount(), static_cast<size_t>(count));
  EXPECT_EQ(service.GetRemoteValue("k99999", ""), "99999");
  // Quadratic keeping (a member search per key) takes minutes here; linear, a fraction of a second.
  EXPECT_LT(seconds, 5.0);
  // Reading the copy back shows that all the keys were kept, not just delivered.
  LocalRemoteSettings nextRun(From(""));
  nextRun.Start();
  EXPECT_EQ(nextRun.ValueCount(), static_cast<size_t>(count));
}

TEST_F(LocalRemoteSettingsTest, DelayCountsRealTimeAndNeverHoldsForGood) {
  eng::Time::SetTimeScale(0.f);
  const std::string file = Write("remote.json", R"({"SloMo": "0"})");
  LocalRemoteSettings delayed(From(file, 1.5));
  // Passing nullopt replaces the helper's default of 0, so this service has a file but never
  // delivers it.
  LocalRemoteSettings never(From(file, std::nullopt));
  int updates = 0;
  auto sub = delayed.OnRemoteSettingsUpdated().Subscribe([&](const eng::Unit&) { ++updates; });
  delayed.Start();
  never.Start();
  world.Step(85);  // 1.42 s
  EXPECT_FALSE(delayed.IsRemoteSettingsReady());
  // 95 steps make 1.58 seconds, just past the delay of 1.5.
  world.Step(10);
  EXPECT_TRUE(delayed.IsRemoteSettingsReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(delayed.GetRemoteValue("SloMo", "1"), "0");
  world.Step(600);
  EXPECT_FALSE(never.IsRemoteSettingsReady());
  // The file says 0, so getting the fallback 1 shows that held values do not leak out before
  // delivery.
  EXPECT_EQ(never.GetRemoteValue("SloMo", "1"), "1");
  sub->Dispose();
}

}  // namespace
}  // namespace game
