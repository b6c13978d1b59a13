/*
 * Pins down the order in which a nested state machine runs its hooks, notifies subscribers and
 * switches children. The test brain, its three children and a state subscriber all write to one
 * shared log, which the tests compare entry by entry. A change runs the exit hook, which disables
 * the old child, then the notification, then the enter hook, which enables the new child. A tick
 * runs the brain's own transitions first and its current child after them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/FsmStates.h"
#include "game/units/NestedFsmBase.h"

namespace game {
namespace {

using Log = std::vector<std::string>;

// A child that logs its hooks and enters a first working state when enabled, as the
// game's children do.
template <class T, T First>
class LoggingChild final : public SimpleFsmBase<T> {
 public:
  LoggingChild(std::string name, Log& log) : _name(std::move(name)), _log(&log) {}
  // Entering with true means that enabling a child already in its first state changes nothing, so
  // only the Enable line is logged.
  void Enable() override {
    _log->push_back(_name + ".Enable");
    this->Enter(First, true);
  }
  void Disable() override {
    // Logged before the base call, so this line comes ahead of the exit and enter lines that the
    // move to None produces.
    _log->push_back(_name + ".Disable");  // a child stops its mover here
    SimpleFsmBase<T>::Disable();
  }
  std::function<void()> OnTransitions;

 protected:
  void StateTransitions() override {
    _log->push_back(_name + ".Transitions");
    if (OnTransitions) OnTransitions();
  }
  void StateTick() override { _log->push_back(_name + ".StateTick"); }
  // The state still has its old value here, while OnEnter already sees the new one. The log
  // therefore names the state left and then the state reached.
  void OnExit() override { _log->push_back(_name + ".Exit " + FsmStateName(this->State().Value())); }
  void OnEnter() override { _log->push_back(_name + ".Enter " + FsmStateName(this->State().Value())); }

 private:
  std::string _name;
  Log* _log;
};

using PatrolChild = LoggingChild<EEnemyPatrolState, EEnemyPatrolState::Go>;
using HideChild = LoggingChild<EEnemyHideState, EEnemyHideState::Hide>;
using AttackChild = LoggingChild<EEnemyAttackState, EEnemyAttackState::Aim>;

// A brain mapped the way the enemy brains map their states.
class TestBrain final : public NestedFsmBase<EEnemyState> {
 public:
  explicit TestBrain(Log& log) : patrol("patrol", log), hide("hide", log), attack("attack", log), _log(&log) {}
  PatrolChild patrol;
  HideChild hide;
  AttackChild attack;
  std::function<void()> OnTransitions;
  std::function<void()> AfterEnter;

 protected:
  // Depends on the current state, so during an exit it still gives the old child and during an
  // enter the new one. Idle, Dead and None have no child.
  ISimpleFsmBase<>* GetChildFsm() override {
    switch (State().Value()) {
      case EEnemyState::Patrol: return &patrol;
      case EEnemyState::Hide: return &hide;
      case EEnemyState::Attack: return &attack;
      default: return nullptr;
    }
  }
  void StateTransitions() override {
    if (OnTransitions) OnTransitions();
  }
  void OnExit() override {
    _log->push_back("brain.Exit " + FsmStateName(State().Value()));
    // The base call is what disables the old child. Logging first puts the brain's own line before
    // the child's.
    NestedFsmBase::OnExit();
  }
  void OnEnter() override {
    _log->push_back("brain.Enter " + FsmStateName(State().Value()));
    NestedFsmBase::OnEnter();
    // The hook is copied and cleared before it runs, because it calls Enter, which comes back
    // here. Otherwise it would run a second time inside itself.
    if (auto hook = AfterEnter) {
      AfterEnter = nullptr;
      hook();
    }
  }

 private:
  Log* _log;
};

class FsmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sub = brain.State().Subscribe([this](const EEnemyState& s) { log.push_back("notify " + FsmStateName(s)); });
    // Drops anything logged while subscribing, so each test begins with an empty log.
    log.clear();
  }
  void TearDown() override { sub->Dispose(); }
  Log log;
  // Declared after the log because the brain and its children keep a pointer to it, so the log has
  // to be destroyed last.
  TestBrain brain{log};
  eng::DisposablePtr sub;
};

TEST_F(FsmTest, AChangeExitsNotifiesThenEntersAndSwitchesChildren) {
  brain.Enter(EEnemyState::Patrol, true);
  log.clear();
  brain.Enter(EEnemyState::Attack, true);
  // Disabling the patrol child is itself a change, from Go to None, and it finishes before
  // subscribers hear about Attack. They never see the new state while the old child is still
  // running.
  const Log expected{"brain.Exit Patrol", "patrol.Disable",  "patrol.Exit Go",  "patrol.Enter None", "notify Attack",
                     "brain.Enter Attack", "attack.Enable", "attack.Exit None", "attack.Enter Aim"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(brain.patrol.State().Value(), EEnemyPatrolState::None);
  EXPECT_EQ(brain.attack.State().Value(), EEnemyAttackState::Aim);
}

TEST_F(FsmTest, SameStateAndDisabledMachinesAreLeftAlone) {
  brain.Disable();
  EXPECT_TRUE(log.empty()) << "a machine in None runs no hooks";
  brain.Enter(EEnemyState::Idle, true);
  log.clear();
  brain.Enter(EEnemyState::Idle, true);
  EXPECT_TRUE(log.empty()) << "re-entering with dontThrow is a no-op";
  try {
    // With false, entering the current state throws. The check comes before any hook, so log and
    // state stay as they were.
    brain.Enter(EEnemyState::Idle, false);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "FSM is already in state: Idle");
  }
  EXPECT_TRUE(log.empty()) << "the error touches nothing";
  EXPECT_EQ(brain.State().Value(), EEnemyState::Idle);
  brain.Disable();
  // Disabling is an ordinary change to None with all three steps. No child lines appear because
  // Idle has no child.
  const Log expected{"brain.Exit Idle", "notify None", "brain.Enter None"};
  EXPECT_EQ(log, expected);
}

TEST_F(FsmTest, Idle2IsHideAndStartsTheHideChild) {
  // Idle2 acts as a second name for Hide, with the same state, child and printed name.
  brain.Enter(EEnemyState::Idle2, true);
  EXPECT_EQ(brain.State().Value(), EEnemyState::Hide);
  EXPECT_EQ(brain.hide.State().Value(), EEnemyHideState::Hide);
  EXPECT_EQ(FsmStateName(EEnemyState::Idle2), "Hide");
  EXPECT_EQ(FsmStateName(true), "True");
  EXPECT_EQ(FsmStateName(static_cast<EEnemyState>(77)), "");
}

TEST_F(FsmTest, AChildEnabledByATransitionIsTickedInTheSameFrame) {
  // The tick looks for the child only after the transitions have run, so the attack child enabled
  // here gets its own transitions and tick at once.
  brain.OnTransitions = [this] { brain.Enter(EEnemyState::Attack, true); };
  brain.Tick();
  const Log expected{"brain.Exit None",  "notify Attack",      "brain.Enter Attack", "attack.Enable",
                     "attack.Exit None", "attack.Enter Aim", "attack.Transitions", "attack.StateTick"};
  EXPECT_EQ(log, expected);
  log.clear();
  // Left in place, this hook would bring the brain from Dead back to Attack on the next tick.
  brain.OnTransitions = nullptr;
  brain.Enter(EEnemyState::Dead, true);
  log.clear();
  brain.Tick();
  EXPECT_TRUE(log.empty()) << "nothing below a dead brain is ticked";
}

TEST_F(FsmTest, AChangeAskedForInsideAHookRunsNestedAndTheOuterOneCarriesOn) {
  // From an enter hook: the nested change finishes before the outer Enter returns.
  brain.AfterEnter = [this] { brain.Enter(EEnemyState::Attack, true); };
  brain.Enter(EEnemyState::Patrol, true);
  // Patrol is fully entered, child included, before the hook asks for Attack. The whole second
  // change then runs inside the first Enter call.
  const Log fromHook{"brain.Exit None",   "notify Patrol",      "brain.Enter Patrol", "patrol.Enable",
                     "patrol.Exit None",  "patrol.Enter Go",    "brain.Exit Patrol",  "patrol.Disable",
                     "patrol.Exit Go",    "patrol.Enter None",  "notify Attack",      "brain.Enter Attack",
                     "attack.Enable",     "attack.Exit None",   "attack.Enter Aim"};
  EXPECT_EQ(log, fromHook);
  brain.Enter(EEnemyState::Idle, true);
  log.clear();
  // From a subscriber: the nested change runs inside the notification, then the outer
  // change's enter hook runs with the state as it now stands.
  bool once = true;
  auto nested = brain.State().Subscribe([&](const EEnemyState& s) {
    if (s == EEnemyState::Patrol && once) {
      once = false;
      brain.Enter(EEnemyState::Hide, true);
    }
  });
  brain.Enter(EEnemyState::Patrol, true);
  // The patrol child is disabled on the way out of Patrol without ever having been enabled.
  const Log fromSubscriber{"brain.Exit Idle",  "notify Patrol",  "brain.Exit Patrol", "patrol.Disable",
                           "notify Hide",      "brain.Enter Hide", "hide.Enable",     "hide.Exit None",
                           "hide.Enter Hide",  "brain.Enter Hide", "hide.Enable"};
  // The enter line for Hide appears twice: once from the nested change, once from the outer one,
  // which goes on and finds Hide as the current state. The second Enable has no effect because the
  // child is already hiding.
  EXPECT_EQ(log, fromSubscriber);
  EXPECT_EQ(brain.State().Value(), EEnemyState::Hide);
  EXPECT_EQ(brain.patrol.State().Value(), EEnemyPatrolState::None) << "the patrol child was never enabled";
  nested->Dispose();
}

}  // namespace
}  // namespace game
