/*
 * Checks how panels open and close as the UI state changes, and how the level controller picks the
 * first state of a level. The fixture shares one navigator and one set of game events between the
 * panels, the controller and the test. A state set on the navigator reaches the panels during the
 * call, so their visibility is checked straight after it. The level events come a frame later, so
 * those checks step the world first.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/ui/UiElem.h"
#include "game/ui/UiLevelController.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

// The navigator and the events are declared before the scope, so the scope that refers to them is
// destroyed first.
class UiFlowTest : public WorldTest {
 protected:
  UiFlowTest() : scope("Main") {
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance(events);
    scope.Start();
  }
  // Panels are authored hidden; their states decide when they show.
  UiElem* Panel(std::vector<EUiState> states, bool autoOpen, bool autoClose, EUiElem id = EUiElem::None) {
    eng::GameObject* go = world.Create("Panel");
    go->SetActive(false);
    auto* e = go->AddComponent<UiElem>();
    e->States = std::move(states);
    e->AutoOpen = autoOpen;
    e->AutoClose = autoClose;
    e->ElemId = id;
    // Injection has to come before Initialize, because Initialize subscribes to the navigator that
    // injection supplies.
    scope.Inject(*static_cast<eng::IInjectable*>(e));
    e->Initialize();
    return e;
  }
  UiNavigator nav;
  GameEvents events;
  eng::Container scope;
};

TEST_F(UiFlowTest, PanelsFollowTheirStates) {
  UiElem* map = Panel({EUiState::Map}, true, true);
  UiElem* hud = Panel({EUiState::Gameplay, EUiState::Pause}, true, true);
  UiElem* openOnly = Panel({EUiState::Win}, true, false);
  // Hidden although Map is the current state: with AutoOpen off, matching the state is not enough
  // to show it.
  UiElem* closeOnly = Panel({EUiState::Map}, false, true, EUiElem::NewGunWindow);
  // Each took the current state (Map) when it subscribed.
  EXPECT_TRUE(map->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(hud->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(openOnly->GetGameObject()->IsActiveSelf());
  nav.SetState(EUiState::Win);
  EXPECT_FALSE(map->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(openOnly->GetGameObject()->IsActiveSelf());
  nav.SetState(EUiState::Gameplay);
  EXPECT_TRUE(openOnly->GetGameObject()->IsActiveSelf()) << "open-only never closes by itself";
  EXPECT_TRUE(hud->GetGameObject()->IsActiveSelf());
  // Shown by identifier outside its states: stays until the next state change closes it.
  nav.SetElems({closeOnly});
  // Gameplay is not among this panel's states, so showing it by identifier must work without
  // looking at them.
  nav.ShowHide(EUiElem::NewGunWindow, true);
  EXPECT_TRUE(closeOnly->GetGameObject()->IsActiveSelf());
  nav.SetState(EUiState::Pause);
  EXPECT_FALSE(closeOnly->GetGameObject()->IsActiveSelf());
  nav.SetState(EUiState::Map);
  EXPECT_FALSE(closeOnly->GetGameObject()->IsActiveSelf()) << "close-only never opens by itself";
}

// SetInteractable(false) outlives the hiding of the panel, so opening has to switch the group back
// on; otherwise the second Win screen would ignore its buttons.
TEST_F(UiFlowTest, ReshowingMakesTheGroupInteractableAgain) {
  UiElem* win = Panel({EUiState::Win}, true, true);
  auto* group = win->GetGameObject()->AddComponent<eng::CanvasGroup>();
  win->Group = group;
  nav.SetState(EUiState::Win);
  win->SetInteractable(false);  // the next button blocks its own screen
  nav.SetState(EUiState::Map);
  nav.SetState(EUiState::Win);
  EXPECT_TRUE(group->Interactable);
}

TEST_F(UiFlowTest, OpenMapModeTable) {
  // One row for each mode, with the state it leads to and how often each event is raised. The
  // value 9 is outside the named modes and stands for an unknown one: it ends in Gameplay with no
  // event.
  struct Case {
    EOpenMapMode mode;
    EUiState state;
    int menuLoaded, started;
  } cases[] = {
      {EOpenMapMode::None, EUiState::Map, 0, 0},
      {EOpenMapMode::ForceOpenMenu, EUiState::Menu, 1, 0},
      {EOpenMapMode::DontOpen, EUiState::Gameplay, 0, 1},
      {static_cast<EOpenMapMode>(9), EUiState::Gameplay, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting from Gameplay means that a result of Map or Menu must come from the controller and
    // not from the previous case.
    nav.SetState(EUiState::Gameplay);
    events.OpenMapMode = c.mode;
    int menu = 0, started = 0;
    // The subscriptions live inside the loop, after the counters their lambdas capture by
    // reference, so they do not outlast them.
    eng::CompositeDisposable subs;
    subs += events.LevelMenuLoaded.Subscribe([&](const eng::Unit&) { ++menu; });
    subs += events.LevelStarted.Subscribe([&](const eng::Unit&) { ++started; });
    UiLevelController controller(nav, events);
    controller.Initialize();
    EXPECT_EQ(nav.State().Value(), c.state);
    EXPECT_EQ(events.OpenMapMode, EOpenMapMode::None) << "one shot";
    EXPECT_EQ(menu + started, 0) << "raised on the next frame, not now";
    world.Step(2);
    EXPECT_EQ(menu, c.menuLoaded);
    EXPECT_EQ(started, c.started);
    controller.Dispose();
  }
  // Disposed before the next frame: the scheduled raise never happens.
  events.OpenMapMode = EOpenMapMode::DontOpen;
  int started = 0;
  eng::CompositeDisposable subs;
  subs += events.LevelStarted.Subscribe([&](const eng::Unit&) { ++started; });
  {
    UiLevelController controller(nav, events);
    controller.Initialize();
    controller.Dispose();
  }
  world.Step(3);
  EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace game
