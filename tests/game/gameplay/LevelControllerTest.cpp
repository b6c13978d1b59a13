/*
 * Ends a miniature level in different ways and checks which outcome sticks and when its screen
 * appears. The fixture tests add their units, call StartLevel, then kill units, set the hero's hit
 * points or fire level events. The outcome is expected in levelState.State at once, in the same
 * frame, while the screen reaches the navigator only after the end sequence has run, so the tests
 * step the world before looking for it. The first outcome is final: later deaths and events must
 * not change it. The closing tests cover the menu announcement and the hero's magazine.
 */
#include "tests/game/gameplay/LevelFixture.h"

namespace game {
namespace {

using test::FakeUnit;
using test::LevelFixture;

TEST(LevelControllerUiStateTest, OutcomeToScreen) {
  struct Case {
    ELevelState state;
    EUiState screen;
  } cases[] = {{ELevelState::None, EUiState::None},          {ELevelState::Win, EUiState::Win},
               {ELevelState::Fail, EUiState::Fail},          {ELevelState::CaseFail, EUiState::Fail},
               {ELevelState::HostageDead, EUiState::Fail},   {ELevelState::AllyDead, EUiState::Fail},
               {ELevelState::ConstructionDestroy, EUiState::Fail}, {static_cast<ELevelState>(9), EUiState::None}};
  // Several states share the Fail screen, so the streamed number is what tells which row broke.
  // EXPECT rather than ASSERT lets the remaining rows run.
  for (const Case& c : cases) EXPECT_EQ(LevelController::GetUiState(c.state), c.screen) << static_cast<int>(c.state);
}

class LevelControllerTest : public LevelFixture {};

TEST_F(LevelControllerTest, TheLastConfirmedDeathWinsAndTheSequenceReachesTheWinScreen) {
  FakeUnit* a = AddUnit();
  FakeUnit* b = AddUnit();
  StartLevel();
  EXPECT_EQ(levelState.EnemiesCount, 2);
  a->health.Die();
  EXPECT_EQ(levelState.EnemiesCount, 1);
  EXPECT_EQ(levelState.State.Value(), ELevelState::None);
  // No step runs between this reading and the fatal hit, so both fall on the same game time and
  // later differences can be measured from here.
  const double killed = Now();
  // AddUnit gives 10 hit points by default, so this hit is exactly lethal; a hit must end the
  // level just as Die() does.
  b->health.TakeDamage(10);
  EXPECT_EQ(levelState.EnemiesCount, 0);
  EXPECT_EQ(levelState.State.Value(), ELevelState::Win) << "at once";
  // The fake logs every ShowHide call in order, so comparing whole vectors also proves that
  // nothing else was shown or hidden up to this moment.
  const std::vector<std::pair<EUiElem, bool>> hidden{{EUiElem::Controls, false}, {EUiElem::AutoRotation, false}};
  EXPECT_EQ(navigator.Shown, hidden);
  ASSERT_TRUE(world.StepUntil([&] { return navigator.State().Value() == EUiState::Win; }, 200));
  // The screen can change only on a frame, hence a tolerance counted in steps instead of an exact
  // time.
  EXPECT_NEAR(Now() - killed, 1.5, 2 * world.Dt());
  // ASSERT, because the check below indexes the vector.
  ASSERT_EQ(hud.Resets.size(), 2u) << "half-way, then with the screen";
  EXPECT_NEAR(hud.Resets[0] - killed, 0.75, 2 * world.Dt());
}

struct TimingCase {
  const char* name;
  // Passed to SetZoom_t: at 1 the game clock runs at half speed, so 1.5 game seconds take 1.5 /
  // 0.5 = 3 real seconds.
  float zoom;            // the zoom's slow motion, ZoomedTimeScale 0.5
  bool freeze;
  ELevelState outcome;
  // Read only when freeze is false; the frozen rows carry 0.0 as filler.
  double realSeconds;    // from the outcome to its screen
};

class EndSequenceTimingTest : public LevelFixture, public ::testing::WithParamInterface<TimingCase> {};

// The waits run on game time: a slow motion stretches them, a freeze holds them.
TEST_P(EndSequenceTimingTest, ScreenComesAfterOneAndAHalfSecondsOfGameTime) {
  const TimingCase& c = GetParam();
  FakeUnit* unit = AddUnit();
  StartLevel();
  // Zoom and freeze are set before the outcome so that the whole sequence runs under them, and
  // after StartLevel, which initializes the time controller.
  time.SetZoom_t(c.zoom);
  time.SetTimeFreeze(c.freeze);
  // Unscaled time, since the game clock slows down together with the sequence and would show 1.5
  // in the half-speed rows too.
  const double start = eng::Time::UnscaledTime();
  if (c.outcome == ELevelState::Win) {
    unit->health.Die();
  } else {
    heroState->HpCur.SetValue(0);
  }
  EXPECT_EQ(levelState.State.Value(), c.outcome);
  // A win gets no such check, as its first reset comes half-way through the sequence.
  if (c.outcome != ELevelState::Win) {
    EXPECT_EQ(hud.Resets.size(), 1u) << "a failure resets the zoom at once";
  }
  const EUiState screen = LevelController::GetUiState(c.outcome);
  if (c.freeze) {
    world.Step(300);
    EXPECT_NE(navigator.State().Value(), screen) << "a frozen world never gets there";
    time.SetTimeFreeze(false);
  }
  // In the frozen rows the wait gets going only after the thaw above; the steps spent frozen would
  // spoil a duration, so those rows check arrival alone.
  ASSERT_TRUE(world.StepUntil([&] { return navigator.State().Value() == screen; }, 600));
  if (!c.freeze) {
    EXPECT_NEAR(eng::Time::UnscaledTime() - start, c.realSeconds, 3 * world.Dt());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndSequenceTimingTest,
                         ::testing::Values(TimingCase{"win", 0.f, false, ELevelState::Win, 1.5},
                                           TimingCase{"win at half speed", 1.f, false, ELevelState::Win, 3.0},
                                           TimingCase{"win frozen", 0.f, true, ELevelState::Win, 0.0},
                                           TimingCase{"fail", 0.f, false, ELevelState::Fail, 1.5},
                                           TimingCase{"fail at half speed", 1.f, false, ELevelState::Fail, 3.0},
                                           TimingCase{"fail frozen", 0.f, true, ELevelState::Fail, 0.0}));

TEST_F(LevelControllerTest, TheFirstConditionOfAFrameDecidesAndTheRestAreIgnored) {
  FakeUnit* unit = AddUnit();
  StartLevel();
  std::vector<ELevelState> seen;
  // Subscribing delivers the current value straight away, which is why the expected list starts
  // with None although nobody sets it.
  auto sub = levelState.State.Subscribe([&](const ELevelState& s) { seen.push_back(s); });
  // Below zero on purpose: overshooting damage must count as a death just like exactly 0.
  heroState->HpCur.SetValue(-5);  // the hero dies...
  unit->health.Die();             // ...and the last target in the same frame
  levelEvents.OnCaseFailed.Execute();
  // Long enough for the sequence to finish, so a late second outcome would also land in the list.
  world.Step(200);
  const std::vector<ELevelState> once{ELevelState::None, ELevelState::Fail};
  EXPECT_EQ(seen, once);
  EXPECT_EQ(navigator.State().Value(), EUiState::Fail);
  // The lambda refers to a local vector while levelState belongs to the fixture and outlives the
  // test body, so the subscription has to end here.
  sub->Dispose();
}

// The mirror of the test above: with the two deaths swapped the win stands, so the order of calls
// within the frame decides, not a ranking of outcomes.
TEST_F(LevelControllerTest, TheLastKillFirstWinsOverAHeroDeathInTheSameFrame) {
  FakeUnit* unit = AddUnit();
  StartLevel();
  unit->health.Die();
  heroState->HpCur.SetValue(0);
  EXPECT_EQ(levelState.State.Value(), ELevelState::Win);
  world.Step(200);
  EXPECT_EQ(navigator.State().Value(), EUiState::Win);
}

struct EventCase {
  // A pointer to member, so a row can name an event before any fixture exists; the test applies it
  // to its own levelEvents.
  eng::ReactiveCommand<eng::Unit> LevelEvents::*command;
  ELevelState outcome;
};

class LevelEventOutcomeTest : public LevelFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(LevelEventOutcomeTest, TheEventEndsTheLevelWithItsOutcomeAndTheFailScreen) {
  // This target stays alive, so no win can get in the way of the event's outcome.
  AddUnit();
  StartLevel();
  (levelEvents.*GetParam().command).Execute();
  (levelEvents.*GetParam().command).Execute();
  // A different event after the outcome must not replace it; in the OnHostageDead row it is simply
  // a third repeat.
  levelEvents.OnHostageDead.Execute();
  EXPECT_EQ(levelState.State.Value(), GetParam().outcome);
  ASSERT_TRUE(world.StepUntil([&] { return navigator.State().Value() == EUiState::Fail; }, 200));
}

INSTANTIATE_TEST_SUITE_P(Events, LevelEventOutcomeTest,
                         ::testing::Values(EventCase{&LevelEvents::OnCaseFailed, ELevelState::CaseFail},
                                           EventCase{&LevelEvents::OnHostageDead, ELevelState::HostageDead},
                                           EventCase{&LevelEvents::OnAllyDead, ELevelState::AllyDead},
                                           EventCase{&LevelEvents::OnConstructionDestroy, ELevelState::ConstructionDestroy}));

TEST_F(LevelControllerTest, UnitsTheLevelDoesNotCountNeitherLowerTheCountNorWin) {
  FakeUnit* target = AddUnit();
  FakeUnit* extra = AddUnit(10, true);
  StartLevel();
  EXPECT_EQ(levelState.EnemiesCount, 1) << "only the counted targets";
  int reported = 0;
  auto sub = levelEvents.OnEnemyDied.Subscribe([&](IUnitFacade* const&) { ++reported; });
  extra->health.Die();
  // Proves that the unit really died; otherwise the unchanged count below would mean nothing.
  EXPECT_TRUE(extra->health.IsDead.Value());
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(levelState.EnemiesCount, 1);
  EXPECT_EQ(levelState.State.Value(), ELevelState::None);
  target->health.Die();
  EXPECT_EQ(levelState.EnemiesCount, 0);
  EXPECT_EQ(levelState.State.Value(), ELevelState::Win);
  sub->Dispose();
}

TEST_F(LevelControllerTest, ALevelWithoutTargetsCanOnlyFail) {
  StartLevel();
  EXPECT_EQ(levelState.EnemiesCount, 0);
  // A count of zero at the start must not be taken for a win, which needs a target's death.
  world.Step(10);
  EXPECT_EQ(levelState.State.Value(), ELevelState::None);
  levelEvents.OnConstructionDestroy.Execute();
  EXPECT_EQ(levelState.State.Value(), ELevelState::ConstructionDestroy);
}

TEST_F(LevelControllerTest, TheMenuAnnouncesItselfAndLiftsTheMapsFreeze) {
  StartLevel();
  int loaded = 0;
  auto sub = gameEvents.LevelMenuLoaded.Subscribe([&](const eng::Unit&) { ++loaded; });
  time.SetTimeFreeze(true);
  navigator.SetState(EUiState::Menu);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(time.IsTimeFreeze());
  // Going back to Gameplay makes the second Menu a real change of state.
  navigator.SetState(EUiState::Gameplay);
  navigator.SetState(EUiState::Menu);
  EXPECT_EQ(loaded, 2) << "each time the menu comes up";
  sub->Dispose();
}

TEST_F(LevelControllerTest, HeroStateFillsTheMagazineForTheRifleAndAfterUpgrades) {
  StartLevel();
  EXPECT_EQ(heroState->HpCur.Value(), 100);
  EXPECT_EQ(heroState->HpMax.Value(), 100);
  EXPECT_FALSE(heroState->IsDead.Value());
  EXPECT_EQ(heroState->BulletsCur.Value(), 5);
  EXPECT_EQ(heroState->BulletsMax.Value(), 5);
  heroState->BulletsCur.SetValue(1);
  // Changing the fake notifies nobody; the new size is picked up when the upgrade event fires.
  weapon.Ammo = 7;
  upgrades.OnUpgraded().Execute(WeaponPurchase{EWeapon::CxAuto, EPart::Ammo});
  EXPECT_EQ(heroState->BulletsCur.Value(), 7);
  EXPECT_EQ(heroState->BulletsMax.Value(), 7);
  heroState->BulletsCur.SetValue(0);
  weapon.Ammo = 3;
  // The fake rifle keeps reporting CxAuto, so the refill is triggered by the profile's property
  // alone, while the size still comes from GetAmmo().
  profile.CurrentWeapon.SetValue(EWeapon::SkylerS2);
  EXPECT_EQ(heroState->BulletsMax.Value(), 3) << "a change of rifle";
  heroState->BulletsCur.SetValue(0);
  weapon.Ammo = 9;
  heroState->Reload();
  // Reload fills from the rifle's present ammo, 9, without touching the stored maximum, so the
  // current count may exceed BulletsMax.
  EXPECT_EQ(heroState->BulletsCur.Value(), 9);
  EXPECT_EQ(heroState->BulletsMax.Value(), 3) << "a reload leaves the size alone";
  heroState->HpCur.SetValue(0);
  EXPECT_TRUE(heroState->IsDead.Value());
}

}  // namespace
}  // namespace game
