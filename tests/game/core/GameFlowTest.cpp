#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameEvents.h"
#include "game/ui/UiLevelController.h"
#include "game/ui/UiNavigator.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

// The fail screen's two ways out, each reloading the level, whose new scope then picks its
// first screen: restart goes straight to the briefing (and skips the arsenal tutorial once),
// home goes to the map.
class GameFlowTest : public WorldTest {
 protected:
  void ReloadLevel() {
    if (_level) _level->Dispose();
    _level = std::make_unique<UiLevelController>(nav, events);
    _level->Initialize();
  }
  void FailRestart() {
    events.OpenMapMode = EOpenMapMode::ForceOpenMenu;
    events.DontShowArsenalTutor = true;
    ReloadLevel();
  }
  void FailHome() { ReloadLevel(); }

  UiNavigator nav;
  GameEvents events;
  std::unique_ptr<UiLevelController> _level;
};

TEST_F(GameFlowTest, RestartOpensTheBriefingAndHomeTheMap) {
  int menuLoaded = 0;
  eng::CompositeDisposable subs;
  subs += events.LevelMenuLoaded.Subscribe([&](const eng::Unit&) { ++menuLoaded; });
  ReloadLevel();
  nav.SetState(EUiState::Fail);
  FailRestart();
  EXPECT_EQ(nav.State().Value(), EUiState::Menu);
  EXPECT_TRUE(events.DontShowArsenalTutor) << "stays until the arsenal tutorial honours it";
  world.Step(2);
  EXPECT_EQ(menuLoaded, 1);
  nav.SetState(EUiState::Fail);
  FailHome();
  EXPECT_EQ(nav.State().Value(), EUiState::Map);
  world.Step(2);
  EXPECT_EQ(menuLoaded, 1) << "home does not open the briefing";
  _level->Dispose();
}

}  // namespace
}  // namespace game
