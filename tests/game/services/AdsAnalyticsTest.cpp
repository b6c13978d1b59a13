// The interstitial gate, the retry of failed loads, the events of a level and the
// publisher's counters across two runs of the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowEvent.h"
#include "game/config/IRemoteConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomEventsSender.h"
#include "game/services/GameplayAnalytics.h"
#include "game/services/KorvantaSDK.h"
#include "game/services/KorvantaStartup.h"
#include "game/services/LocalAdsMediation.h"
#include "game/services/MetricsEvents.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

struct FakeRemote : IRemoteConfig {
  eng::ReactiveProperty<bool> ready{true};
  float interval = 30.f;
  const eng::IReadOnlyReactiveProperty<bool>& IsRemoteConfigsReady() const override { return ready; }
  float InterstitialInterval() const override { return interval; }
  int BreathIndex() const override { return 0; }
  int LoadScreenIndex() const override { return 0; }
  float Sensitivity() const override { return 1.f; }
  bool EnemiesOutline() const override { return false; }
  bool ExtendedAimZone() const override { return false; }
  bool BulletSloMo() const override { return false; }
  bool BreathSlowMo() const override { return false; }
  bool TutorialNoText() const override { return false; }
  void DevSetSensitivity(float) override {}
};

// Collects what the services were sent.
struct EventsFixture : eng::test::WorldTest {
  AnalyticsLog log{""};
  std::vector<SentEvent> sent;
  // An event is sent to two services; leaving out one of them keeps a single copy of each in sent.
  // The subscription is declared after log and sent, so it is destroyed before both.
  eng::DisposablePtr watch = log.Sent().Subscribe([this](const SentEvent& e) {
    if (e.Service != "quorblet") sent.push_back(e);
  });
  // MetricsEvents keeps its log and session outside the fixture, so each test points it at its own
  // log and starts a fresh session.
  EventsFixture() {
    MetricsEvents::UseLog(&log);
    MetricsEvents::ResetSession();
  }
  // Takes the pointer back while log still exists: the body of a destructor runs before the
  // members are destroyed.
  ~EventsFixture() override { MetricsEvents::UseLog(nullptr); }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& e : sent) n.push_back(e.Name);
    return n;
  }
};

// Runs the real AdsManager and KorvantaSDK over the local provider, where an advertisement takes
// 0.5 s to load and plays for 2 s. settings and mediation stand above sdk because sdk is
// constructed from them.
struct AdsFixture : EventsFixture {
  eng::Settings settings{""};
  LocalAdsMediation mediation{LocalAdsMediation::Timing{0.5, 2.0}};
  KorvantaSDK sdk{mediation, settings};
  FakeRemote remote;
  GameProfile profile;
  AdsManager ads;
  // Kept out of the constructor so a test can first set the interval or queue failing loads. The
  // first load is requested in here, so either has to be done before the call.
  void Start() {
    ads.Wire({&remote, &profile, &sdk});
    ads.Initialize();
    sdk.Start({});
  }
  // One game frame: Step moves the clock, the mediation then acts on the new unscaled time, and
  // AdsManager ticks last, so it can see what the mediation did in the same frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step();
      mediation.Tick(eng::Time::UnscaledTime());
      ads.Tick();
    }
  }
  int Count(const std::string& name) const {
    const auto names = Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

// 60 frames are enough for the 0.5 s load but not for the 3 s interval, so the first request shows
// nothing although an interstitial is ready. The next 150 frames carry the clock past 3 s and the
// same call succeeds.
TEST_F(AdsFixture, InterstitialWaitsForTheIntervalInRealTimeAndShowsOneForManyRequests) {
  remote.interval = 3.f;
  Start();
  eng::Time::SetTimeScale(0.f);  // a paused game still lets the real-time interval run
  Frames(60);                    // ready after 0.5 s, interval not over
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.TryShowInter();
  EXPECT_FALSE(ads.IsPlaying().Value());
  Frames(150);
  for (int i = 0; i < 3; ++i) ads.TryShowInter();  // every pending request of level 11 at once
  // The two extra requests add no second show: the start, complete and close counts below are 1
  // each.
  EXPECT_TRUE(ads.IsPlaying().Value());
  EXPECT_EQ(Count(MetricsEvents::kInterstitialStart), 0) << "callbacks come on a later frame";
  Frames(1);
  EXPECT_EQ(Count(MetricsEvents::kInterstitialStart), 1);
  Frames(150);
  EXPECT_FALSE(ads.IsPlaying().Value());
  EXPECT_EQ(Count(MetricsEvents::kInterstitialComplete), 1);
  EXPECT_EQ(Count(MetricsEvents::kInterstitialClose), 1);
  EXPECT_EQ(settings.GetInt(KorvantaSDK::kInterstitialCountKey), 1);
  // The next one is loaded, but the interval starts again at the close.
  Frames(60);
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.TryShowInter();
  EXPECT_FALSE(ads.IsPlaying().Value());
  // The time scale is shared by the whole process, so it goes back to 1 for the tests that follow.
  eng::Time::SetTimeScale(1.f);
  const auto& start = sent[0];
  EXPECT_EQ(start.Params[0].Key, "placement");
  EXPECT_EQ(std::get<std::string>(start.Params[0].Value), "Default");
  EXPECT_EQ(std::get<int>(start.Params[1].Value), 1);
}

// With an interval of 0 the two switches are what holds the interstitial back. The last call runs
// without another frame, so it also shows that the refusals did not use up the loaded
// advertisement.
TEST_F(AdsFixture, NoAdsAndTheMasterSwitchShowNothing) {
  remote.interval = 0.f;
  Start();
  Frames(60);
  ASSERT_TRUE(ads.IsInterstitialReady());
  profile.IAP.NoAds.SetValue(true);
  ads.TryShowInter();
  EXPECT_FALSE(ads.IsPlaying().Value());
  profile.IAP.NoAds.SetValue(false);
  ads.SetIntersEnabled(false);
  ads.TryShowInter();
  EXPECT_FALSE(ads.IsPlaying().Value());
  ads.SetIntersEnabled(true);
  ads.TryShowInter();
  EXPECT_TRUE(ads.IsPlaying().Value());
}

TEST_F(AdsFixture, FailedLoadIsAskedAgainLaterWithGrowingWaits) {
  // Set before Start(), which makes the first request itself. That request and two retries fail;
  // the third retry, the fourth request in all, succeeds.
  mediation.FailNextLoads(3);
  Start();
  EXPECT_EQ(mediation.LoadRequests(), 1);
  std::vector<double> asks;
  int seen = 1;
  for (int i = 0; i < 60 * 20 && asks.size() < 3; ++i) {
    Frames(1);
    if (mediation.LoadRequests() != seen) {
      EXPECT_EQ(mediation.LoadRequests(), seen + 1) << "one request per frame at most";
      seen = mediation.LoadRequests();
      asks.push_back(eng::Time::UnscaledTime());
    }
  }
  ASSERT_EQ(asks.size(), 3u);
  EXPECT_GT(asks[0], 1.9);
  // The second gap has to be more than one and a half times the first: if the first were 4 s, the
  // next would have to exceed 6 s.
  EXPECT_GT(asks[2] - asks[1], (asks[1] - asks[0]) * 1.5);
  Frames(60);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_EQ(ads.PendingRetrySeconds(), 0.f);
}

TEST_F(AdsFixture, RewardedVideoCallsTheRewardOnceAndCountsIt) {
  Start();
  int rewarded = 0, skipped = 0;
  ads.ShowRewardedVideo([&] { ++rewarded; }, [&] { ++skipped; });
  EXPECT_TRUE(ads.IsPlaying().Value());
  // 200 frames outlast the 2 s video, so it is watched to the end and the reward callback runs
  // instead of the skip callback.
  Frames(200);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 0);
  EXPECT_FALSE(ads.IsPlaying().Value());
  EXPECT_EQ(Count(MetricsEvents::kRewardedComplete), 1);
  EXPECT_EQ(settings.GetInt(KorvantaSDK::kRewardedCountKey), 1);
}

TEST_F(EventsFixture, LevelEventKeepsItsOwnLevelNumberAndLogsTheClash) {
  eng::LogCapture capture;
  // The caller's level_number 9 clashes with the 3 passed as the argument: the argument wins, the
  // clash is logged, and mode goes through, leaving two parameters. The capture is made first so
  // that it sees both messages.
  MetricsEvents::NotifyLevelStart(3, {{"level_number", 9}, {"mode", std::string("main")}});
  MetricsEvents::NotifyLevelCompleted(3, false, {{"level_number", 9}});
  EXPECT_TRUE(capture.Contains("NotifyLevelStart already contain key level_number"));
  EXPECT_TRUE(capture.Contains("NotifyLevelCompleted already contain key level_number"));
  ASSERT_EQ(Names(), (std::vector<std::string>{"game_start_level", "game_fail_level"}));
  ASSERT_EQ(sent[0].Params.size(), 2u);
  EXPECT_EQ(std::get<int>(sent[0].Params[0].Value), 3);
  EXPECT_EQ(sent[0].Params[1].Key, "mode");
  EXPECT_EQ(AnalyticsLog::ToJsonLine(sent[0]),
            "{\"service\":\"metrics\",\"event\":\"game_start_level\",\"params\":{\"level_number\":3,\"mode\":\"main\"}}\n");
}

// Only the restart does anything: RestartLevel fires the command that OnRestart hands out, and
// going to another level is ignored.
struct FakeGcLevel : IGcLevel {
  eng::ReactiveCommand<eng::Unit> restart;
  eng::ReactiveCommand<eng::Unit>& OnRestart() override { return restart; }
  int LevelSceneIndex() const override { return 0; }
  void GoToLevel(int) override {}
  void GoToLevelDelta(int) override {}
  void RestartLevel() override { restart.Execute(eng::Unit{}); }
};

// The HUD's thermal button, clicked by hand.
struct FakeHud : IUiGameplayController {
  eng::Subject<eng::Unit> thermal;
  void ResetZoomSlider() override {}
  const eng::IObservable<eng::Unit>& OnThermal() const override { return thermal; }
  void ClickThermal() { thermal.OnNext(eng::Unit{}); }
};

// Wires a CustomEventsSender to a real state and navigator, so a test drives it by changing their
// values and reads the result in sent. sender is declared last and so is destroyed before the
// objects it was given.
struct LevelFixture : EventsFixture {
  GameplayAnalytics analytics;
  FakeGcLevel gcLevel;
  LevelState state;
  UiNavigator navigator;
  GameProfile profile;
  LevelSettings levelSettings;
  FakeHud hud;
  std::unique_ptr<CustomEventsSender> sender;
  // Can be called again to play another level in the same test. The tests first dispose the old
  // sender, clear sent and set the state back to None, so the new sender begins with nothing
  // decided.
  void Open(bool thermal) {
    profile.LevelNumber.SetValue(5);
    levelSettings.ThermalFX = thermal;
    sender = std::make_unique<CustomEventsSender>();
    sender->Wire({&analytics, &gcLevel, &state, &navigator, &profile, &levelSettings, &hud});
    sender->Initialize();
  }
};

TEST_F(LevelFixture, RestartFromPauseFailsTheLevelAndAFailIsSentOnce) {
  Open(false);
  navigator.SetState(EUiState::Gameplay);
  navigator.SetState(EUiState::Pause);
  navigator.SetState(EUiState::Gameplay);
  // The return from the pause sent no second start. The level is still undecided when the restart
  // comes, so the restart counts as a fail.
  gcLevel.RestartLevel();
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_start_level", "game_fail_level"}));
  sender->Dispose();
  sent.clear();
  state.State.SetValue(ELevelState::None);
  Open(false);
  // The navigator is still in Gameplay from the first half; passing through Map makes the next
  // entry a real change of state, which the new sender reports as a start.
  navigator.SetState(EUiState::Map);
  navigator.SetState(EUiState::Gameplay);
  state.State.SetValue(ELevelState::Fail);
  gcLevel.RestartLevel();  // from the fail screen: already reported
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_start_level", "game_fail_level"}));
}

TEST_F(LevelFixture, ThermalLevelReportsTheFirstOfButtonOrWin) {
  Open(true);
  // No click came before the win, so the win reports the thermal event itself, after its own two,
  // with false in the second parameter.
  state.State.SetValue(ELevelState::Win);
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_achieved", "game_complete_level", "game_thermal_activated"}));
  EXPECT_FALSE(std::get<bool>(sent.back().Params[1].Value));
  sender->Dispose();
  sent.clear();
  state.State.SetValue(ELevelState::None);
  Open(true);
  hud.ClickThermal();
  // The second click adds nothing, and neither does the win after it: one thermal event, with true
  // and level number 5.
  hud.ClickThermal();
  state.State.SetValue(ELevelState::Win);
  ASSERT_EQ(Names(), (std::vector<std::string>{"game_thermal_activated", "level_achieved", "game_complete_level"}));
  EXPECT_TRUE(std::get<bool>(sent[0].Params[1].Value));
  EXPECT_EQ(std::get<int>(sent[0].Params[0].Value), 5);
  sender->Dispose();
  sent.clear();
  state.State.SetValue(ELevelState::None);
  Open(false);
  hud.ClickThermal();
  state.State.SetValue(ELevelState::Win);
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_achieved", "game_complete_level"}));
}

// The app going to the background holds the provider: nothing gets ready until it is back.
TEST(KorvantaStartupTest, TheAppsPauseAndResumeReachTheProvider) {
  eng::test::TestWorld world;
  eng::Settings settings("");
  KorvantaStartup startup(settings);
  startup.Initialize();
  int ready = 0;
  auto watch = startup.Mediation().InterstitialReady().Subscribe([&](const eng::Unit&) { ++ready; });
  eng::WindowEvent event;
  event.Type = eng::WindowEventType::Paused;
  startup.OnWindowEvents({&event, 1});
  for (int i = 0; i < 240; ++i) {
    world.Step();
    startup.Tick();
  }
  EXPECT_EQ(ready, 0);
  event.Type = eng::WindowEventType::Resumed;
  startup.OnWindowEvents({&event, 1});
  // Three frames are enough after the resume, and the ready event comes once, not once for each
  // frame of the pause.
  for (int i = 0; i < 3; ++i) {
    world.Step();
    startup.Tick();
  }
  EXPECT_EQ(ready, 1);
}

// Two runs of the program on one data folder: the counters and the event lines stay.
TEST(KorvantaCounters, SurviveARestartOfTheProgram) {
  eng::test::TestWorld world;
  // The process id keeps test programs that run side by side in separate folders; the removal
  // clears what an earlier process with the same id may have left.
  const auto folder = std::filesystem::temp_directory_path() / ("longshot_korvanta_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string settingsPath = (folder / "settings.json").string();
  AnalyticsLog log((folder / AnalyticsLog::kFileName).string());
  MetricsEvents::UseLog(&log);
  for (int run = 0; run < 2; ++run) {
    // settings, mediation and sdk live inside the loop, so each pass builds them anew and the
    // count has to come from the file: 0 on the first pass, 1 on the second.
    eng::Settings settings(settingsPath);
    EXPECT_EQ(settings.GetInt(KorvantaSDK::kInterstitialCountKey), run);
    LocalAdsMediation mediation{LocalAdsMediation::Timing{0.1, 0.2}};
    KorvantaSDK sdk(mediation, settings);
    sdk.Start({});
    for (int i = 0; i < 30; ++i) {
      world.Step();
      mediation.Tick(eng::Time::UnscaledTime());
    }
    sdk.ShowInterstitialVideo("Default");
    sdk.ShowRewardedVideo("Default");  // refused while the interstitial plays
    for (int i = 0; i < 30; ++i) {
      world.Step();
      mediation.Tick(eng::Time::UnscaledTime());
    }
    EXPECT_EQ(sdk.InterstitialVideoCount(), run + 1);
  }
  // The log is a local, so MetricsEvents has to let go of it before it is destroyed.
  MetricsEvents::UseLog(nullptr);
  std::string text, error;
  ASSERT_EQ(eng::FileSystem::ReadWhole(log.Path(), 1 << 20, text, error), eng::FileStatus::Ok) << error;
  size_t completes = 0;
  for (size_t p = text.find("ad_interstitial_complete"); p != std::string::npos; p = text.find("ad_interstitial_complete", p + 1)) ++completes;
  EXPECT_EQ(completes, 4u);  // each run, to both services
  EXPECT_NE(text.find("\"event\":\"ad_rewarded_fail\""), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
