// The arsenal screen's controller on the real economy: how it opens, buying, upgrading,
// prices, back from every panel, play and browse mode, the start button.
#include <gtest/gtest.h>

#include "tests/game/ui/ArsenalFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// Tests that follow one story use the inherited fixture; those that loop over cases build a local
// ArsenalFixture per pass, so money, owned rifles and popup counters don't leak from one case into
// the next.
class ArsenalTest : public ::testing::Test, public ArsenalFixture {};

// The proposal is Cartridges in all three cases, but what gets selected depends on the mode: play
// mode jumps to the proposed part, while browse mode starts on Barrel. With nothing in hand the
// screen falls back to the CX Auto, and as that rifle isn't owned here the Buy panel opens instead
// of GoUpgrade.
TEST_F(ArsenalTest, OpeningShowsTheRifleInHandAndPreselectsAPart) {
  struct Case {
    const char* name;
    EWeapon inHand;
    bool owned, play;
    EWeapon selected;
    EArsenalState state;
    EPart part;
  };
  // The mission asks damage 120 of 100: the cartridges' +12 beats the barrel's +10.
  for (const Case& c : {Case{"nothing in hand", EWeapon::None, false, true, EWeapon::CxAuto, EArsenalState::Buy, EPart::Cartridges},
                        Case{"owned, play", EWeapon::SkylerS2, true, true, EWeapon::SkylerS2, EArsenalState::GoUpgrade, EPart::Cartridges},
                        Case{"owned, browse", EWeapon::SkylerS2, true, false, EWeapon::SkylerS2, EArsenalState::GoUpgrade, EPart::Barrel}}) {
    ArsenalFixture f;
    // The requirement, the rifle in hand and ownership are all in place before the controller is
    // made, so the case tests what it reads on opening and not how it reacts to later changes.
    f.Require({{EUpgrade::Damage, 120}});
    f.Profile().CurrentWeapon.SetValue(c.inHand);
    if (c.owned) f.Own(c.inHand);
    f.MakeController();
    f.OpenFromMap(c.play);
    EXPECT_EQ(f.events.SelectedWeapon.Value(), c.selected) << c.name;
    EXPECT_EQ(f.events.CurArsenalState.Value(), c.state) << c.name;
    EXPECT_EQ(f.view.Panel, c.state) << c.name;
    EXPECT_TRUE(f.view.Weapons) << c.name << ": the weapon list";
    EXPECT_EQ(f.events.SelectedPart.Value(), c.part) << c.name;
    EXPECT_EQ(f.events.ProposedPart.Value(), EPart::Cartridges) << c.name;
    EXPECT_EQ(f.showcase.Shown, c.selected) << c.name;
    EXPECT_EQ(f.view.Name, c.selected == EWeapon::CxAuto ? "CX Auto" : "Skyler S2") << c.name;
    EXPECT_EQ(f.view.Bought, c.owned) << c.name;
  }
}

// The purse starts one short of the 1500 price to test the boundary. A refused purchase must leave
// money, ownership, panel and selection as they were and add just one hint; the later purchase
// takes 2000 to 500.
TEST_F(ArsenalTest, BuyingWithoutMoneyOnlyPlaysTheHintAndWithMoneyBuysAndOffersToEquip) {
  Own(EWeapon::CxAuto);
  Profile().Money.SetValue(1499);
  MakeController();
  OpenFromMap(false);
  events.SelectedWeapon.SetValueAndForceNotify(EWeapon::SkylerS2);
  ASSERT_EQ(view.Panel, EArsenalState::Buy);
  EXPECT_EQ(view.BuyPrice, "1500");
  EXPECT_TRUE(view.NotEnough);
  EXPECT_FALSE(view.BuyGlow);

  view.Buy.Execute();
  EXPECT_EQ(view.NoMoneyHints, 1);
  EXPECT_EQ(Profile().Money.Value(), 1499);
  EXPECT_FALSE(Profile().Weapons[EWeapon::SkylerS2].IsBought.Value());
  EXPECT_EQ(events.CurArsenalState.Value(), EArsenalState::Buy);
  EXPECT_EQ(events.SelectedWeapon.Value(), EWeapon::SkylerS2);
  EXPECT_EQ(newGun.Shown, 0);

  // Nothing is selected again here: the change of money alone has to refresh the buy button.
  Profile().Money.SetValue(2000);
  EXPECT_TRUE(view.BuyGlow) << "affordable now";
  view.Buy.Execute();
  EXPECT_EQ(Profile().Money.Value(), 500);
  EXPECT_TRUE(Profile().Weapons[EWeapon::SkylerS2].IsBought.Value());
  EXPECT_EQ(view.Panel, EArsenalState::GoUpgrade);
  EXPECT_TRUE(view.Bought);
  EXPECT_EQ(showcase.Resets, 1);
  EXPECT_EQ(newGun.Shown, 1) << "the new-gun window offers to equip it";
  // Still the one hint from the refused attempt, so the successful purchase added none.
  EXPECT_EQ(view.NoMoneyHints, 1);
  EXPECT_EQ(Profile().CurrentWeapon.Value(), EWeapon::CxAuto) << "buying does not equip";
}

// The purse holds exactly both Barrel levels, 100 and then 12345, so it goes 12445, 12345, 0.
// Having precisely the price counts as enough, which is why NotEnough is false before the second
// upgrade. The third press finds the part at its maximum and must neither charge nor count as an
// upgrade.
TEST_F(ArsenalTest, UpgradingEachLevelPaysItsPriceUntilMax) {
  Own(EWeapon::CxAuto);
  Profile().Money.SetValue(12345 + 100);
  MakeController();
  OpenFromMap(false);
  view.GoUpgrade.Execute();
  ASSERT_EQ(view.Panel, EArsenalState::Upgrade);
  EXPECT_FALSE(view.Weapons) << "the parts list";
  ASSERT_EQ(events.SelectedPart.Value(), EPart::Barrel);
  EXPECT_EQ(view.UpgradePrice, "100");
  EXPECT_TRUE(view.CanUpgrade);
  view.Upgrade.Execute();
  EXPECT_EQ(Profile().Money.Value(), 12345);
  EXPECT_EQ(upgrades->GetCurLevel(EWeapon::CxAuto, EPart::Barrel), 1);
  EXPECT_EQ(view.UpgradedHints, 1);
  EXPECT_EQ(view.UpgradePrice, "12345");
  EXPECT_FALSE(view.NotEnough);
  view.Upgrade.Execute();
  EXPECT_EQ(Profile().Money.Value(), 0);
  EXPECT_EQ(view.UpgradePrice, "MAX");
  EXPECT_FALSE(view.CanUpgrade);
  EXPECT_FALSE(view.NotEnough) << "nothing left to buy is never short of money";
  view.Upgrade.Execute();
  EXPECT_EQ(view.UpgradedHints, 2) << "a part at its maximum buys nothing";

  // The purse is at 0 by now, so the 80 for the first Cartridges level can't be paid. This
  // separates "too poor", which shows the hint, from "at maximum", which doesn't set NotEnough
  // although the money is the same.
  events.SelectedPart.SetValueAndForceNotify(EPart::Cartridges);
  EXPECT_EQ(view.UpgradePrice, "80");
  EXPECT_TRUE(view.NotEnough);
  view.Upgrade.Execute();
  EXPECT_EQ(view.NoMoneyHints, 1);
  EXPECT_EQ(upgrades->GetCurLevel(EWeapon::CxAuto, EPart::Cartridges), 0);
}

TEST_F(ArsenalTest, WithNoPartSelectedThePriceReadsMax) {
  Own(EWeapon::CxAuto);
  MakeController();
  OpenFromMap(false);
  view.GoUpgrade.Execute();
  // EnableStartButton moves to the Start panel and clears the selected part. Setting the state by
  // hand afterwards brings up the upgrade panel with EPart::None, a combination the price text has
  // to survive without a part to look up.
  controller->EnableStartButton();
  EXPECT_EQ(view.Panel, EArsenalState::Start);
  EXPECT_EQ(events.SelectedPart.Value(), EPart::None);
  events.CurArsenalState.SetValue(EArsenalState::Upgrade);
  EXPECT_EQ(view.UpgradePrice, "MAX");
  EXPECT_FALSE(view.CanUpgrade);
}

// Back has two depths. From Buy and GoUpgrade, the panels the arsenal opens on, it leaves for the
// map and the arsenal state becomes None; from Upgrade and Start it stays on the arsenal screen
// and returns to GoUpgrade.
TEST_F(ArsenalTest, BackFromEveryPanel) {
  struct Case {
    EArsenalState from;
    EUiState screen;
    EArsenalState to;
  };
  for (const Case& c : {Case{EArsenalState::Buy, EUiState::Map, EArsenalState::None},
                        Case{EArsenalState::GoUpgrade, EUiState::Map, EArsenalState::None},
                        Case{EArsenalState::Upgrade, EUiState::Arsenal, EArsenalState::GoUpgrade},
                        Case{EArsenalState::Start, EUiState::Arsenal, EArsenalState::GoUpgrade}}) {
    ArsenalFixture f;
    // Ownership decides the opening panel: left unowned, the CX Auto opens on Buy; owned, it opens
    // on GoUpgrade, from where the next two lines reach Upgrade or Start.
    if (c.from != EArsenalState::Buy) f.Own(EWeapon::CxAuto);
    f.MakeController();
    f.OpenFromMap(true);
    if (c.from == EArsenalState::Upgrade) f.view.GoUpgrade.Execute();
    if (c.from == EArsenalState::Start) f.controller->EnableStartButton();
    ASSERT_EQ(f.events.CurArsenalState.Value(), c.from);
    f.view.Back.Execute();
    EXPECT_EQ(f.nav.State().Value(), c.screen) << static_cast<int>(c.from);
    EXPECT_EQ(f.events.CurArsenalState.Value(), c.to) << static_cast<int>(c.from);
    if (c.screen == EUiState::Arsenal) {
      EXPECT_TRUE(f.view.Weapons) << "back to the weapon list";
      EXPECT_EQ(f.events.SelectedPart.Value(), EPart::None) << "with no part selected";
    }
  }
}

// Damage starts at 100 and Cartridges add 12, so a demand of 112 is met by one upgrade. The same
// presses run in both modes: play mode steers the player to the proposed part and then to Start,
// while browse mode leaves selection and panel alone.
TEST_F(ArsenalTest, PlayModeLeadsToTheMissionAndBrowseModeDoesNot) {
  for (const bool play : {true, false}) {
    ArsenalFixture f;
    f.Require({{EUpgrade::Damage, 112}});
    f.Own(EWeapon::CxAuto);
    f.Profile().Money.SetValue(1000);
    f.MakeController();
    f.OpenFromMap(play);
    EXPECT_EQ(f.view.Play, play) << "the play button stands in for the equip button only in play mode";
    EXPECT_FALSE(f.view.CanEquip) << "the rifle is in hand";
    EXPECT_FALSE(f.view.PlayGlow) << "proposals remain";
    f.view.GoUpgrade.Execute();
    f.events.SelectedPart.SetValueAndForceNotify(EPart::Scope);
    f.view.Upgrade.Execute();  // not what the mission asks
    EXPECT_EQ(f.events.SelectedPart.Value(), play ? EPart::Cartridges : EPart::Scope) << "play " << play << ": back to the proposed part";
    // Browse mode is still on Scope at this point, so Cartridges must be chosen by hand for both
    // modes to buy the same upgrade.
    f.events.SelectedPart.SetValueAndForceNotify(EPart::Cartridges);
    f.view.Upgrade.Execute();  // 112: the last wish
    EXPECT_EQ(f.events.CurArsenalState.Value(), play ? EArsenalState::Start : EArsenalState::Upgrade) << "play " << play;
    EXPECT_EQ(f.events.SelectedPart.Value(), play ? EPart::None : EPart::Cartridges) << "play " << play;
    f.view.Back.Execute();
    EXPECT_EQ(f.view.PlayGlow, play) << "nothing left to ask: the play button glows in play mode only";
  }
}

// The rifle's damage of 100 is short of 200, so the popup opens and the game is not left; a demand
// of 100 is already met by equality, and the exit happens at once with no popup.
TEST_F(ArsenalTest, StartGoesToTheBriefingOrWarnsFirst) {
  for (const bool short_ : {true, false}) {
    ArsenalFixture f;
    f.Require({{EUpgrade::Damage, short_ ? 200 : 100}});
    f.Own(EWeapon::CxAuto);
    f.MakeController();
    f.OpenFromMap(true);
    f.view.Start.Execute();
    EXPECT_EQ(f.popup.Opened.Value(), short_);
    EXPECT_EQ(f.game.Exits, short_ ? 0 : 1);
  }
}

TEST_F(ArsenalTest, EquipsOnlyAnOwnedRifle) {
  Own(EWeapon::CxAuto);
  MakeController();
  OpenFromMap(false);
  events.SelectedWeapon.SetValueAndForceNotify(EWeapon::SkylerS2);
  // CanEquip says that the selected rifle is not the one in hand, so it's true even for a rifle
  // that isn't owned. Ownership is checked when the command runs, which is why the first Equip
  // changes nothing.
  EXPECT_TRUE(view.CanEquip);
  view.Equip.Execute();
  EXPECT_EQ(Profile().CurrentWeapon.Value(), EWeapon::CxAuto) << "not owned";
  Own(EWeapon::SkylerS2);
  view.Equip.Execute();
  EXPECT_EQ(Profile().CurrentWeapon.Value(), EWeapon::SkylerS2);
  EXPECT_FALSE(view.CanEquip);
}

// A part selection kept from the last level must not move the closed arsenal to its
// upgrade panel behind the map when the next level's controller starts.
TEST_F(ArsenalTest, AKeptPartSelectionLeavesTheClosedArsenalClosed) {
  // The selection is made before the controller exists, so it meets the part as a starting value;
  // the forced notification further down covers a change that arrives while the arsenal is closed.
  Own(EWeapon::CxAuto);
  events.SelectedPart.SetValue(EPart::Barrel);
  ASSERT_EQ(nav.State().Value(), EUiState::Map);
  MakeController();
  EXPECT_EQ(events.CurArsenalState.Value(), EArsenalState::None);
  events.SelectedPart.SetValueAndForceNotify(EPart::Scope);
  EXPECT_EQ(events.CurArsenalState.Value(), EArsenalState::None);
  EXPECT_EQ(view.Panel, EArsenalState::None);
  OpenFromMap(false);
  nav.SetState(EUiState::Map);
  EXPECT_EQ(events.CurArsenalState.Value(), EArsenalState::None) << "leaving closes it";
}

}  // namespace
}  // namespace game::test
