// The animation priority list: the highest wanted entry plays, one-shots play once and
// hand back to the loop, and the soldier's list is in the order its rules need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ik/LimbIK.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "tests/game/units/SoldierFixture.h"

namespace game::test {
namespace {

// Runs the priority list alone, on an object with no soldier behind it. Tests add entries from
// highest to lowest, change wishes, step, and compare the played log, where a name ends in "!" if
// the change carried its flag, as one-shots do.
class AnimPriorityTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    anim = world.Create("Body")->AddComponent<AgentAnimatorBase>();
    sub = anim->OnAnimationChange.Subscribe([this](const AnimationChange& c) { played.push_back(c.first + (c.second ? "!" : "")); });
  }
  // The subscription writes into this fixture's played list, so it is dropped before the fixture
  // goes.
  void TearDown() override { sub->Dispose(); }
  AgentAnimatorBase* anim = nullptr;
  eng::DisposablePtr sub;
  std::vector<std::string> played;
};

// Order of adding is the priority, and "Idle" has no condition, so it is there to play when
// nothing above it is wanted. Death is last in the log because dropping the walk beneath it does
// not change the winner.
TEST_F(AnimPriorityTest, TheFirstWantedLoopPlaysAndTheNextTakesOverWhenItDrops) {
  eng::ReactiveProperty<bool> dead{false}, moving{true};
  anim->AddLoop("Die", 0.2f, &dead);
  anim->AddLoop("Walk", 0.3f, &moving);
  anim->AddLoop("Idle", 0.2f);
  world.Step();
  moving.SetValue(false);
  world.Step();
  moving.SetValue(true);
  world.Step();
  dead.SetValue(true);
  world.Step();
  moving.SetValue(false);  // below the death: changes nothing
  world.Step(3);
  EXPECT_EQ(played, (std::vector<std::string>{"Walk", "Idle", "Walk", "Die"}));
}

TEST_F(AnimPriorityTest, AOneShotWaitsForHigherEntriesPlaysOnceAndLeavesTheLoopInCharge) {
  eng::ReactiveProperty<bool> moving{true}, aiming{true};
  eng::ReactiveCommand<eng::Unit> fire;
  anim->AddLoop("Walk", 0.2f, &moving);
  anim->AddShot("Fire", 0.f, fire);
  anim->AddLoop("Aim", 0.2f, &aiming);
  anim->AddLoop("Idle", 0.2f);
  world.Step();
  fire.Execute();  // the walk is wanted above it: the shot keeps its wish
  world.Step();
  // Index 1 is "Fire". Its wish outlives the frame in which it lost to the walk, so the shot is
  // delayed, not lost.
  EXPECT_TRUE(anim->Priorities()[1].Condition);
  moving.SetValue(false);
  world.Step();  // the shot plays now, then hands back without a new cross-fade
  world.Step();
  fire.Execute();
  fire.Execute();  // twice before the next frame: once
  world.Step(2);
  // Two entries for three Execute calls: the first plays once the walk drops, and the last two
  // fall into one frame and merge into a single wish.
  EXPECT_EQ(played, (std::vector<std::string>{"Walk", "Fire!", "Fire!"}))
      << "the aim loop below the walk never got its turn: the one-shot kept the walk as current";
  // Still the walk's index, although the walk is no longer wanted: a one-shot never becomes the
  // current entry.
  EXPECT_EQ(anim->CurrentIndex(), 0);
  // The next change of a wish recomputes as usual: the aim loop plays.
  aiming.SetValue(false);
  // Aiming was true all along, so it has to drop and rise again to count as a change and set off a
  // new choice.
  aiming.SetValue(true);
  world.Step();
  EXPECT_EQ(played.back(), "Aim");
}

// The soldier's list holds "Rifle Idle" twice (the second idle and the idle by kind): each
// condition stream reaches its own entry, not the first of that name.
TEST_F(AnimPriorityTest, AStreamWishesItsOwnEntryWhenANameRepeats) {
  eng::ReactiveProperty<bool> idle2{false}, walking{true}, idle{false};
  anim->AddLoop("Rifle Idle", 0.2f, &idle2);
  anim->AddLoop("Walk", 0.3f, &walking);
  anim->AddLoop("Rifle Idle", 0.5f, &idle);
  world.Step();
  walking.SetValue(false);
  idle.SetValue(true);
  // IndexToPlay answers from the wishes at once, before any step. The index is compared because
  // both idles have the same name and the log could not tell them apart.
  EXPECT_EQ(anim->IndexToPlay(), 2) << "the later entry of the name, below the walk";
  EXPECT_FALSE(anim->Priorities()[0].Condition) << "the first entry of the name keeps its own wish";
  world.Step();
  idle2.SetValue(true);
  EXPECT_EQ(anim->IndexToPlay(), 0);
  world.Step();
  // Going from entry 2 to entry 0 is reported as a change even though the name stays the same.
  EXPECT_EQ(played, (std::vector<std::string>{"Walk", "Rifle Idle", "Rifle Idle"}));
}

TEST_F(AnimPriorityTest, AnUnknownNameIsAProgrammingError) {
  anim->AddLoop("Idle", 0.2f);
  // A name that no entry has throws at the call, so a misspelt animation shows up at once and is
  // not silently ignored.
  EXPECT_THROW(anim->OnConditionUpdated("Nope", true), std::out_of_range);
}

// The same list as real soldiers build it from their settings and enemy type, with wishes coming
// from their own state.
class BanditAnimatorTest : public SoldierWorldTest {};

// Here "!" marks an entry with SilentReset, the one-shots, so the order and the kind of each entry
// are compared together.
std::vector<std::string> NamesOf(const AgentAnimatorBase& a) {
  std::vector<std::string> names;
  for (const AnimPriority& p : a.Priorities()) names.push_back(p.Anim + (p.SilentReset ? "!" : ""));
  return names;
}

TEST_F(BanditAnimatorTest, TheSoldiersListByItsSettings) {
  Soldier& both = AddBandit({0.f, 0.f, 10.f});
  // Settings are written between AddBandit and StartLevel, so that they are in place when the
  // soldier starts.
  both.Ai->Sit = true;
  both.Ai->Lie = true;
  Soldier& op = AddBandit({4.f, 0.f, 10.f}, EEnemyType::Operator);
  Soldier& sitIdle = AddBandit({8.f, 0.f, 10.f});
  sitIdle.Ai->SitIdle = true;
  StartLevel();
  EXPECT_EQ(NamesOf(*both.Of<BanditAnimator>()),
            (std::vector<std::string>{"Crouch Death", "Get In Car", "Shudder", "Rifle Walk", "Prone Rifle Fire!", "Prone Rifle Fire 0",
                                      "Crouch Rifle Fire!", "Crouch Rifle Fire 0", "Rifle Idle", "Rifle Idle"}))
      << "prone before crouched; both fire sets";
  // Entry 0 is the death, whose name can vary from soldier to soldier, so the expected list
  // borrows it from the actual one and only the remaining order is fixed.
  EXPECT_EQ(NamesOf(*op.Of<BanditAnimator>()), (std::vector<std::string>{op.Of<BanditAnimator>()->Priorities()[0].Anim, "Get In Car", "Shudder",
                                                                          "Walk", "Firing Rifle!", "Firing Rifle 0", "Operator Idle 2",
                                                                          "Operator Idle"}));
  // A soldier that idles sitting ends its list with the crouched aim pose, so that is what it
  // falls back to.
  EXPECT_EQ(sitIdle.Of<BanditAnimator>()->Priorities().back().Anim, "Crouch Rifle Fire 0");
  // Index 7 is "Crouch Rifle Fire 0" in the list above.
  EXPECT_FLOAT_EQ(both.Of<BanditAnimator>()->Priorities()[7].TransitionDuration, animConfig.CrouchDuration);
}

TEST_F(BanditAnimatorTest, AimingFiringAndDeathAsTheSoldierLives) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  auto* animator = s.Of<BanditAnimator>();
  std::vector<std::string> played;
  // Subscribed after StartLevel, and exactly three changes are expected, so the idle that comes
  // before aiming is not among them.
  auto sub = animator->AnimationChanged().Subscribe([&](const AnimationChange& c) { played.push_back(c.first); });
  world.Step();
  s.Of<AgentState>()->IsAiming.SetValue(true);
  world.Step();
  animator->PlayFire().Execute();
  world.Step();
  s.Facade->Kill();
  world.Step();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0], "Firing Rifle 0");
  EXPECT_EQ(played[1], "Firing Rifle");
  // The death is one of three variants, so any of them is accepted.
  EXPECT_TRUE(played[2] == "Die" || played[2] == "Die 1" || played[2] == "Die 2") << played[2];
  sub->Dispose();
}

TEST_F(BanditAnimatorTest, HandsOnTheWeaponByAnimation) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  Soldier& forced = AddBandit({4.f, 0.f, 10.f});
  forced.Ai->ForceRightHandIK = true;
  Soldier& pilot = AddBandit({8.f, 0.f, 10.f}, EEnemyType::Pilot);
  StartLevel();
  using Hands = std::pair<bool, bool>;
  // Hands holds left then right. At rest only the left hand is held to the weapon, when firing
  // both are, and in a car or a death neither is; ForceRightHandIK adds the right hand to the
  // walk.
  const BanditAnimator& a = *s.Of<BanditAnimator>();
  EXPECT_EQ(a.HandsFor("Rifle Idle"), Hands(true, false));
  EXPECT_EQ(a.HandsFor("Crouch Rifle Fire"), Hands(true, true));
  EXPECT_EQ(a.HandsFor("Get In Car"), Hands(false, false));
  EXPECT_EQ(a.HandsFor("Die 2"), Hands(false, false));
  EXPECT_EQ(a.HandsFor("Crouch Death"), Hands(false, false));
  EXPECT_EQ(forced.Of<BanditAnimator>()->HandsFor("Rifle Walk"), Hands(true, true));
  EXPECT_EQ(pilot.Of<BanditAnimator>()->HandsFor("Driving"), Hands(false, false));
}

TEST_F(BanditAnimatorTest, HandWeightsTweenToTheStartWeightAndOff) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  eng::GameObject* arm = s.Root->CreateChild("Arm");
  auto* left = arm->AddComponent<eng::LimbIK>();
  auto* right = arm->AddComponent<eng::LimbIK>();
  // The weight an effector has at the start is the one it is brought back to, so 0.8 shows that
  // the tween does not simply go to 1. The right hand's 0 is the same on or off, so the left one
  // carries the test.
  left->PositionWeight = 0.8f;
  right->PositionWeight = 0.f;
  s.Root->GetComponent<BanditAnimator>()->SetHandIk(left, right);
  // Kept short so that 30 steps cover the whole tween and the weights can be read at their end
  // values.
  animConfig.LeftHandIkTweenDuration = 0.1f;
  StartLevel();
  world.Step(30);  // "Rifle Idle": left on at its start weight, right off
  EXPECT_NEAR(left->PositionWeight, 0.8f, 1e-4f);
  // Only the position weight was set, so the rotation weight has to be taken from it.
  EXPECT_NEAR(left->RotationWeight, 0.8f, 1e-4f);
  EXPECT_NEAR(right->PositionWeight, 0.f, 1e-4f);
  EXPECT_EQ(left->Target.Get(), s.Rifle->GetTransform()) << "the left hand goes to the rifle's grip";
  s.Facade->Kill();
  world.Step(30);
  EXPECT_NEAR(left->PositionWeight, 0.f, 1e-4f) << "a death animation lets both hands go";
}

}  // namespace
}  // namespace game::test
