// The local provider's advertisement panel: on screen exactly while an advertisement
// plays, counting its seconds down on the real clock; its close button ends it early and
// the game hears of it on a later frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "engine/platform/Settings.h"
#include "game/services/KorvantaSDK.h"
#include "game/services/LocalAdsMediation.h"
#include "game/ui/UiAdsPanel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class AdsPanelTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::GameObject* root = world.Create("Ads Canvas");
    // The canvas stays inactive while the handles and the mediation are set, so the panel first
    // becomes active when it has everything it needs.
    root->SetActive(false);
    panel = root->AddComponent<UiAdsPanel>();
    eng::GameObject* shown = root->CreateChild("Ads Panel");
    panel->Panel = eng::Handle<eng::GameObject>(shown);
    close = shown->CreateChild("Ads Close")->AddComponent<eng::Button>();
    countdown = shown->CreateChild("Ads Countdown")->AddComponent<eng::Text>();
    kind = shown->CreateChild("Ads Kind")->AddComponent<eng::Text>();
    panel->CloseButton = eng::Handle<eng::Button>(close);
    panel->Countdown = eng::Handle<eng::Text>(countdown);
    panel->Kind = eng::Handle<eng::Text>(kind);
    panel->SetMediation(&mediation);
    root->SetActive(true);
    closed = mediation.InterstitialClosed().Subscribe([this](const std::string&) { ++closes; });
    completed = mediation.InterstitialCompleted().Subscribe([this](const std::string&) { ++completes; });
    skipped = mediation.RewardedClosed().Subscribe([this](const std::string&) { ++skips; });
    rewarded = mediation.Rewarded().Subscribe([this](const std::string&) { ++rewards; });
    sdk.Start({});
    eng::Time::SetTimeScale(0.f);  // a frozen game: the advertisement runs on the real clock
  }
  // The time scale outlives the fixture, so the freeze from SetUp is undone here.
  void TearDown() override { eng::Time::SetTimeScale(1.f); }
  // Step comes before the mediation's tick, so what the panel does inside Step rests on earlier
  // ticks. That is why some checks below allow one more frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step();
      mediation.Tick(eng::Time::UnscaledTime());
    }
  }
  // Looks at the child that the panel switches, not at the canvas, which stays active from SetUp
  // on.
  bool Shown() const { return panel->Panel.Get()->IsActiveSelf(); }

  eng::Settings settings{""};
  LocalAdsMediation mediation{LocalAdsMediation::Timing{0.5, 3.0}};
  KorvantaSDK sdk{mediation, settings};
  UiAdsPanel* panel = nullptr;
  eng::Button* close = nullptr;
  eng::Text* countdown = nullptr;
  eng::Text* kind = nullptr;
  int closes = 0, completes = 0, skips = 0, rewards = 0;
  // Declared after the mediation and the counters, so the subscriptions are destroyed before both.
  eng::DisposablePtr closed, completed, skipped, rewarded;
};

TEST_F(AdsPanelTest, ShowsWhileAnInterstitialPlaysAndCountsItsSecondsDown) {
  EXPECT_FALSE(Shown());
  Frames(60);
  sdk.ShowInterstitialVideo(KorvantaSDK::kPlacementDefault);
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(kind->Content, "ADVERTISEMENT");
  EXPECT_EQ(countdown->Content, "3");
  Frames(70);
  EXPECT_EQ(countdown->Content, "2");
  // With the 1 and 70 frames before it this makes 191, more than the 3 s the advertisement plays.
  Frames(120);
  EXPECT_FALSE(Shown());
  Frames(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sdk.InterstitialVideoCount(), 1);
}

TEST_F(AdsPanelTest, ClosingEndsTheAdvertisementAndTheGameHearsOfItOnALaterFrame) {
  struct Case {
    // The two kinds report an early close through different events: the interstitial through
    // InterstitialClosed, the rewarded video through RewardedClosed. Each row gives the counts
    // expected, and the event of the other kind must stay at 0.
    bool rewardedVideo;
    int closes, skips;
  } cases[] = {{false, 1, 0}, {true, 0, 1}};
  for (const Case& c : cases) {
    closes = completes = skips = rewards = 0;
    // 60 frames cover the 0.5 s load; the 30 after the request stay well inside the 3 s show, so
    // the button is pressed while the advertisement plays.
    Frames(60);
    if (c.rewardedVideo) sdk.ShowRewardedVideo(KorvantaSDK::kPlacementDefault);
    else sdk.ShowInterstitialVideo(KorvantaSDK::kPlacementDefault);
    Frames(30);
    ASSERT_TRUE(Shown()) << c.rewardedVideo;
    EXPECT_EQ(kind->Content, c.rewardedVideo ? "REWARDED VIDEO" : "ADVERTISEMENT");
    close->OnClick.OnNext(eng::Unit{});
    EXPECT_EQ(closes + skips, 0) << "never inside the click";
    Frames(1);
    EXPECT_FALSE(Shown());
    Frames(1);
    EXPECT_EQ(closes, c.closes) << c.rewardedVideo;
    EXPECT_EQ(skips, c.skips) << c.rewardedVideo;
    EXPECT_EQ(completes + rewards, 0) << "closed early: not watched to the end";
  }
  // Closing early adds to neither counter, whereas the interstitial watched to its end in the test
  // above counts 1.
  EXPECT_EQ(sdk.InterstitialVideoCount(), 0);
  EXPECT_EQ(sdk.RewardedVideoCount(), 0);
}

}  // namespace
}  // namespace game
