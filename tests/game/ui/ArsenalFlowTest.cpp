// The way a player goes from the map to the briefing through the shipped arsenal, with
// taps on the named buttons of "Main": start, buy the rifle in hand, equip it, play.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/config/UiConfig.h"
#include "game/core/GameEvents.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/core/ShippedGame.h"

namespace game::test {
namespace {

class ArsenalFlowTest : public ShippedGame {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1280, 720);
    StartGame();
    nav = Main()->Resolve<IUiNavigator>();
    events = Main()->Resolve<GameEvents>();
    nav->SetState(EUiState::Map);
    // The veil lifts from the level before the map takes a tap.
    ASSERT_TRUE(world.StepUntil([&] { return !Shown("Veil"); }, 300));
    world.Step(2);
  }
  eng::RectTransform* Named(const std::string& name) {
    std::vector<eng::RectTransform*> rects;
    world.GetEngine().Scenes().GetSceneByName("Main")->FindAll<eng::RectTransform>(rects, true);
    for (eng::RectTransform* r : rects)
      if (r->GetGameObject()->GetName() == name) return r;
    return nullptr;
  }
  // A finger's tap on the button's centre, as a player gives it.
  void Tap(const std::string& name) {
    eng::RectTransform* r = Named(name);
    ASSERT_NE(r, nullptr) << name;
    ASSERT_TRUE(r->GetGameObject()->IsActiveInHierarchy()) << name << " is not on screen";
    const eng::Vec2 at = r->ScreenRect().Center();
    eng::InputSystem::Get().FeedFinger(1, at, true);
    world.Step();
    eng::InputSystem::Get().FeedFinger(1, at, false);
    world.Step(2);
  }
  bool Shown(const std::string& name) {
    eng::RectTransform* r = Named(name);
    return r && r->GetGameObject()->IsActiveInHierarchy();
  }
  IUiNavigator* nav = nullptr;
  GameEvents* events = nullptr;
};

TEST_F(ArsenalFlowTest, FromTheMapThroughTheArsenalToTheBriefing) {
  GameProfile& profile = *Main()->Resolve<GameProfile>();
  ASSERT_EQ(profile.CurrentWeapon.Value(), EWeapon::CxAuto);
  ASSERT_FALSE(profile.Weapons[EWeapon::CxAuto].IsBought.Value()) << "a new player holds the free rifle unbought";
  Tap("Map Mission Start Button");
  EXPECT_EQ(nav->State().Value(), EUiState::Arsenal);
  EXPECT_TRUE(events->IsArsenalPlayState);
  EXPECT_EQ(events->CurArsenalState.Value(), EArsenalState::Buy);
  EXPECT_FALSE(Shown("Arsenal Play Button"));

  Tap("Arsenal Buy Button");
  EXPECT_TRUE(profile.Weapons[EWeapon::CxAuto].IsBought.Value());
  EXPECT_EQ(events->CurArsenalState.Value(), EArsenalState::GoUpgrade);
  ASSERT_TRUE(Shown("New Gun Window"));
  Tap("New Gun Equip Button");
  EXPECT_FALSE(Shown("New Gun Window"));
  EXPECT_TRUE(Shown("Arsenal Play Button")) << "the rifle in hand: play stands where equip was";

  // A look at the upgrades and back.
  Tap("Arsenal Go Upgrade Button");
  EXPECT_EQ(events->CurArsenalState.Value(), EArsenalState::Upgrade);
  EXPECT_TRUE(Shown("Arsenal Upgrade Button"));
  Tap("Arsenal Back Button");
  EXPECT_EQ(events->CurArsenalState.Value(), EArsenalState::GoUpgrade);

  Tap("Arsenal Play Button");
  const float wait = Main()->Resolve<UiConfig>()->FakeLoadLevelDuration;
  ASSERT_TRUE(world.StepUntil([&] { return nav->State().Value() == EUiState::Menu; }, static_cast<int>(wait * 60.f) + 60))
      << "the short loading screen, then the briefing";
  EXPECT_EQ(events->CurArsenalState.Value(), EArsenalState::None);
  world.Step(5);
  EXPECT_TRUE(Shown("Briefing Start Button"));
}

}  // namespace
}  // namespace game::test
