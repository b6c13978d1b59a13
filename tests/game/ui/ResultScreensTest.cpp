/*
 * Drives the screens around a mission: the briefing panels, the map view, the win screen and the
 * fail screen. Briefing and fail controllers are injected from child scopes and write into fake
 * views that keep the text, while the map view and the win screen are real components in a test
 * world. A test changes the shared level number, level state or navigator state, or fires a
 * button's command, and then reads what reached the view, the events or the counters of the fakes.
 * Wiring comes first and Initialize after it, because the controllers listen from then on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/config/LevelsConfig.h"
#include "game/config/MapConfig.h"
#include "game/config/UiConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/ui/GameSprites.h"
#include "game/ui/UiFailView.h"
#include "game/ui/UiMapView.h"
#include "game/ui/UiMissionInfoController.h"
#include "game/ui/UiMissionInfoView.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/UiWinScreen.h"
#include "tests/game/ui/UiFakes.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The two UTF-8 bytes of the no-break space. It is a string of its own because a hex escape takes
// in all hex digits after it: written in one literal, the 345 of a price would become part of the
// escape.
const std::string kNbsp = "\xC2\xA0";

// Hands out a fixed reward and counts the calls that leave a screen. The default of 12345 is long
// enough to need a thousands separator.
struct FakeGameController : IGameController {
  int Reward = 12345, Headshots = 0;
  int Nexts = 0, ArsenalExits = 0;
  int GetLevelReward() const override { return Reward; }
  int GetHeadshotsBonus() const override { return Headshots; }
  void WinSreen_OnNext() override { ++Nexts; }
  void UpgradesScreen_OnExit() override {}
  void Arsenal_OnExit() override { ++ArsenalExits; }
};

// Keeps the last text written to each field. Executing Start stands for a press on the start
// button.
struct FakeInfoView : IUiMissionInfoView {
  eng::ReactiveCommand<> Start;
  std::string Number, Reward, Info, Image;
  const eng::IObservable<eng::Unit>& OnStart() const override { return Start; }
  void SetLevelNumber(const std::string& t) override { Number = t; }
  void SetReward(const std::string& t) override { Reward = t; }
  void SetLevelInfo(const std::string& t) override { Info = t; }
  void SetLevelImage(const std::string& s) override { Image = s; }
};

// The main scope's services as the screens see them, over a level list of 20 entries.
class ScreensTest : public eng::test::WorldTest {
 protected:
  ScreensTest() : scope("Main") {
    GameSprites::Install();
    // Entries are numbered from 1 in their text, so "Contract 3" sits at index 2. Picture names
    // are padded to two digits, as in mission_07 and mission_12.
    for (int i = 1; i <= 20; ++i) {
      LevelData d;
      d.LevelInfo = "Contract " + std::to_string(i);
      d.MissionImage = "mission_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      levels.Levels.push_back(d);
    }
    // Short times, so that the whole win sequence fits into the 2.5 s that its test steps through.
    ui.WinScreenRewardsDuration = 1.f;
    ui.DelayBetweenShowElems = 0.25f;
    ui.DelayBeforeNextAppear = 0.5f;
    // Two losing states have a text; Win has no entry.
    ui.FailText = {{ELevelState::Fail, "MISSION FAILED"}, {ELevelState::HostageDead, "THE HOSTAGE IS DEAD"}};
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance(events);
    scope.BindInstance(profile);
    scope.BindInstance<IGameController>(game);
    scope.BindInstance<IGcUnlocks>(unlocks);
    scope.BindInstance<IGcLevel>(gcLevel);
    scope.BindInstance(levels);
    scope.BindInstance(ui);
    scope.BindInstance(levelState);
    scope.Start();
  }
  // Makes a briefing controller for one panel. The state is bound next to the view and tells the
  // controller which panel it writes for. Callers declare the view and state before the controller
  // they get back, so both outlive it.
  std::unique_ptr<UiMissionInfoController> Briefing(FakeInfoView& view, EUiState& state) {
    eng::Container& child = scope.CreateChild("Briefing");
    child.BindInstance<IUiMissionInfoView>(view);
    child.BindInstance(state);
    child.Start();
    auto c = std::make_unique<UiMissionInfoController>();
    child.Inject(*c);
    c->Initialize();
    return c;
  }
  UiNavigator nav;
  GameEvents events;
  GameProfile profile;
  FakeGameController game;
  test::FakeUnlocks unlocks;
  test::FakeGcLevel gcLevel;
  LevelsConfig levels;
  UiConfig ui;
  LevelState levelState;
  eng::Container scope;
};

// The panel decides the headline and the level decides the entry. With 20 entries the index is
// (level - 1) % 20: level 23 gives 2, the third entry, and level 40 gives 19, the last one, where
// a plain 40 % 20 would point to the first.
TEST_F(ScreensTest, BriefingPanelsWriteHeadlineRewardAndTheCycledEntry) {
  struct Case {
    EUiState panel;
    int level;
    const char* headline;
    const char* info;
  } cases[] = {
      {EUiState::Map, 7, "MISSION 7", "Contract 7"},    {EUiState::Menu, 7, "CONTRACT TO KILL", "Contract 7"},
      {EUiState::Map, 23, "MISSION 23", "Contract 3"},  // 20 entries: 23 cycles to the third
      {EUiState::Map, 40, "MISSION 40", "Contract 20"}, {EUiState::Win, 2, "", "Contract 2"},
  };
  for (const Case& c : cases) {
    profile.LevelNumber.SetValue(c.level);
    FakeInfoView view;
    EUiState state = c.panel;
    auto controller = Briefing(view, state);
    EXPECT_EQ(view.Number, c.headline);
    EXPECT_EQ(view.Info, c.info) << c.level;
    EXPECT_EQ(view.Reward, "12" + kNbsp + "345") << "N0 with a non-breaking space, no currency";
    controller->Dispose();
  }
}

// Logs every state change and level start in one list, so the order between them is checked too.
// The play flag is read inside the callback, which means it must be set before the state changes,
// not after. The numbers are the values of EUiState, so renumbering that enum changes the expected
// strings.
TEST_F(ScreensTest, StartButtonsMoveTheFlowInTheirOrder) {
  std::vector<std::string> seen;
  auto stateSub = nav.State().Subscribe([&](const EUiState& s) {
    seen.push_back("state " + std::to_string(static_cast<int>(s)) + (events.IsArsenalPlayState ? " play" : " browse"));
  });
  auto startSub = events.LevelStarted.Subscribe([&](const eng::Unit&) { seen.push_back("started"); });
  // Drops whatever was logged while subscribing, so the list holds only what the buttons cause.
  seen.clear();
  FakeInfoView mapView, menuView;
  EUiState mapState = EUiState::Map, menuState = EUiState::Menu;
  auto map = Briefing(mapView, mapState);
  auto menu = Briefing(menuView, menuState);
  mapView.Start.Execute();
  EXPECT_EQ(seen, (std::vector<std::string>{"state 21 play"})) << "into the arsenal on the way to the mission";
  EXPECT_EQ(game.ArsenalExits, 0) << "the arsenal's own start or play button goes on to the briefing";
  seen.clear();
  menuView.Start.Execute();
  EXPECT_EQ(seen, (std::vector<std::string>{"state 2 play", "started"})) << "gameplay first, then the level starts";
}

// The config has one special mission, Wanted, open from level 8. Assault has no entry, which gives
// an empty name and level 0 and must not leave the texts of Wanted standing.
TEST_F(ScreensTest, MapViewShowsALockedSpecialModeOrEmptyTextsWithoutEntry) {
  MapConfig map;
  map.SpecialMissions.push_back({EGameMode::Wanted, "WANTED", "Find him.", 8, "mode_wanted"});
  eng::GameObject* go = world.Create("Map");
  auto* view = go->AddComponent<UiMapView>();
  auto make = [&](const char* name) {
    eng::GameObject* o = world.Create(name);
    return o;
  };
  eng::GameObject* mainPanel = make("Main");
  eng::GameObject* special = make("Special");
  auto* lock = make("Lock")->AddComponent<eng::Text>();
  auto* modeName = make("Name")->AddComponent<eng::Text>();
  view->MainMissionPanel = mainPanel;
  view->SpecialMissionPanel = special;
  view->LockInfo = lock;
  view->ModeName = modeName;
  eng::Container& child = scope.CreateChild("Map");
  // The map config is bound in the child because the main scope has none; the view is injected
  // from the child for the same reason.
  child.BindInstance(map);
  child.Start();
  child.Inject(*static_cast<eng::IInjectable*>(view));
  view->SetSpecialMissionInfo(EGameMode::Wanted);
  EXPECT_FALSE(mainPanel->IsActiveSelf());
  EXPECT_TRUE(special->IsActiveSelf());
  EXPECT_EQ(modeName->Content, "WANTED");
  EXPECT_EQ(lock->Content, "AVAILABLE AT LEVEL 8");
  view->SetSpecialMissionInfo(EGameMode::Assault);
  EXPECT_EQ(modeName->Content, "");
  EXPECT_EQ(lock->Content, "AVAILABLE AT LEVEL 0");
  view->SetMainMissionInfo();
  EXPECT_TRUE(mainPanel->IsActiveSelf());
  EXPECT_FALSE(special->IsActiveSelf());
}

// The win screen on a panel of its own, counted up in real time.
class WinScreenTest : public ScreensTest {
 protected:
  // The object stays off while its parts are attached, and Initialize comes last. From then on the
  // panel shows itself when the navigator enters Win, so a test sets the rewards before that.
  WinScreenTest() {
    eng::GameObject* go = world.Create("Win");
    go->SetActive(false);
    group = go->AddComponent<eng::CanvasGroup>();
    win = go->AddComponent<UiWinScreen>();
    win->States = {EUiState::Win};
    win->Group = group;
    // Fills the three text pointers through their addresses, each on a child object of the panel.
    for (auto* t : {&reward, &headshots, &total}) {
      eng::GameObject* o = world.Create("Text");
      o->GetTransform()->SetParent(go->GetTransform());
      *t = o->AddComponent<eng::Text>();
    }
    win->LevelRewardText = reward;
    win->HeadshotsBonusText = headshots;
    win->TotalText = total;
    eng::GameObject* next = world.Create("Next");
    next->GetTransform()->SetParent(go->GetTransform());
    nextButton = next->AddComponent<eng::Button>();
    win->NextButton = nextButton;
    scope.Inject(*static_cast<eng::IInjectable*>(win));
    win->Initialize();
  }
  UiWinScreen* win = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Text *reward = nullptr, *headshots = nullptr, *total = nullptr;
  eng::Button* nextButton = nullptr;
};

// The reward counts for 1 s and the other texts and the button follow with their delays.
// Everything is done after 150 steps, 2.5 s, although game time stands still.
TEST_F(WinScreenTest, CountsUpInRealTimeThenShowsNext) {
  game.Reward = 1000;
  game.Headshots = 0;
  eng::Time::SetTimeScale(0.f);  // slowed or frozen game time changes nothing here
  nav.SetState(EUiState::Win);
  EXPECT_EQ(reward->Content, "$ 0");
  EXPECT_FALSE(nextButton->GetGameObject()->IsActiveSelf());
  world.Step(30);  // half a second
  // Halfway through the count the text must have left its start and not reached its end; the exact
  // value is left open, so the curve may change.
  EXPECT_NE(reward->Content, "$ 0");
  EXPECT_NE(reward->Content, "$ 1" + kNbsp + "000");
  EXPECT_FALSE(nextButton->GetGameObject()->IsActiveSelf());
  world.Step(120);
  EXPECT_EQ(reward->Content, "$ 1" + kNbsp + "000");
  EXPECT_EQ(headshots->Content, "$ 0") << "no headshots";
  EXPECT_EQ(total->Content, "1" + kNbsp + "000") << "the total has no prefix";
  EXPECT_TRUE(nextButton->GetGameObject()->IsActiveSelf());
  // The scale is global and would otherwise stay at zero for the tests that follow.
  eng::Time::SetTimeScale(1.f);
}

// A press blocks the panel, so a second one is ignored until it is unblocked. An override replaces
// the next accepted press and is then gone, which sends the one after it to the game controller
// again.
TEST_F(WinScreenTest, NextIsTakenOnceAndTheOverrideRunsOnce) {
  nav.SetState(EUiState::Win);
  win->OnNext();
  win->OnNext();
  EXPECT_EQ(game.Nexts, 1) << "the panel blocks itself on the first press";
  EXPECT_FALSE(group->Interactable);
  int overrides = 0;
  win->OverrideNextButton([&] { ++overrides; });
  // The first press left the panel blocked; without this the override would never be reached.
  win->Unblock();
  win->OnNext();
  EXPECT_EQ(overrides, 1);
  EXPECT_EQ(game.Nexts, 1);
  win->Unblock();
  win->OnNext();
  EXPECT_EQ(overrides, 1) << "used once";
  EXPECT_EQ(game.Nexts, 2);
  // Shown again: interactable again.
  nav.SetState(EUiState::Map);
  // The last press blocked the panel once more, so the group can only be interactable because
  // showing it resets that.
  nav.SetState(EUiState::Win);
  EXPECT_TRUE(group->Interactable);
}

// WithHint starts at -1, so a layout that was never set differs from one set without the hint.
struct FakeFailView : IUiFailView {
  eng::ReactiveCommand<> Restart, Home;
  std::string Text;
  int WithHint = -1;
  const eng::IObservable<eng::Unit>& OnRestart() const override { return Restart; }
  const eng::IObservable<eng::Unit>& OnHome() const override { return Home; }
  void SetText(const std::string& t) override { Text = t; }
  void SetState(bool withHint) override { WithHint = withHint ? 1 : 0; }
};

// Level 10 is the last without the hint and level 11 the first with it. The second half presses
// both buttons of a new view and looks at the flags they leave in the events.
TEST_F(ScreensTest, FailScreenTextsHintLayoutRestartAndHome) {
  for (auto [level, hint] : {std::pair{10, 0}, std::pair{11, 1}}) {
    profile.LevelNumber.SetValue(level);
    FakeFailView view;
    eng::Container& child = scope.CreateChild("Fail");
    child.BindInstance<IUiFailView>(view);
    child.Start();
    UiFailController fail;
    child.Inject(fail);
    fail.Initialize();
    EXPECT_EQ(view.WithHint, hint) << level;
    levelState.State.SetValue(ELevelState::HostageDead);
    EXPECT_EQ(view.Text, "THE HOSTAGE IS DEAD");
    // The earlier text must survive this change, since a win is not a failure.
    levelState.State.SetValue(ELevelState::Win);
    EXPECT_EQ(view.Text, "THE HOSTAGE IS DEAD") << "a win writes nothing";
    // Back to None, so that HostageDead in the second pass is a change again and reaches the new
    // controller.
    levelState.State.SetValue(ELevelState::None);
    fail.Dispose();
    // The view bound in this child ends with the pass, so the child goes first.
    scope.DestroyChild(child);
  }
  FakeFailView view;
  eng::Container& child = scope.CreateChild("Fail");
  child.BindInstance<IUiFailView>(view);
  child.Start();
  UiFailController fail;
  child.Inject(fail);
  fail.Initialize();
  // Home is pressed before restart because both restart the level, but only restart sets the two
  // flags. In the other order they would already be set and prove nothing about home.
  view.Home.Execute();
  EXPECT_EQ(gcLevel.Restarts, 1);
  EXPECT_FALSE(events.DontShowArsenalTutor) << "home keeps the arsenal tutorial";
  EXPECT_EQ(events.OpenMapMode, EOpenMapMode::None);
  view.Restart.Execute();
  EXPECT_EQ(gcLevel.Restarts, 2);
  EXPECT_TRUE(events.DontShowArsenalTutor);
  EXPECT_EQ(events.OpenMapMode, EOpenMapMode::ForceOpenMenu) << "the replay opens on the briefing";
  fail.Dispose();
}

}  // namespace
}  // namespace game
