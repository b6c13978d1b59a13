// Scopes built in code: resolution across parents, errors, optional and per-binding
// arguments, consumer-only bindings, cycles, child-only bindings, queued outer objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/di/Container.h"

namespace eng {
namespace {

struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
struct Clock : IClock {
  int Now() const override { return 42; }
};

// Inject overrides nothing here: the container calls it on the instance it has built, before
// Resolve hands that instance out, so clock is already set when the test reads it.
struct ClockUser {
  IClock* clock = nullptr;
  void Inject(Injector& in) { clock = in.Get<IClock>(); }
};

// The outermost scope binds the clock, the middle one its user and the innermost nothing.
// Resolving ClockUser from Level therefore climbs one scope, and the user's own Get climbs another
// to reach the clock.
TEST(ContainerTest, ChildResolvesParentsAndNothingFlowsOutward) {
  Container project("Project");
  project.Bind<Clock>().As<IClock>();
  project.Start();
  Container main("Main", &project);
  main.Bind<ClockUser>();
  main.Start();
  Container level("Level", &main);
  level.Start();

  ClockUser* user = level.Resolve<ClockUser>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->clock, project.Resolve<IClock>());  // one instance per scope, shared downwards
  EXPECT_EQ(user, main.Resolve<ClockUser>());
  EXPECT_EQ(project.TryResolve<ClockUser>(), nullptr);
  // single-if binds under the interfaces named, not under the class.
  EXPECT_EQ(project.TryResolve<Clock>(), nullptr);
}

struct IMissing {
  virtual ~IMissing() = default;
};
// The result is dropped because only the throw matters: Get raises InjectionError when no scope in
// reach binds the contract.
struct Needy {
  void Inject(Injector& in) { in.Get<IMissing>(); }
};
struct IWidget {
  virtual ~IWidget() = default;
};
struct WidgetA : IWidget {};
struct WidgetB : IWidget {};
struct WidgetUser {
  void Inject(Injector& in) { in.Get<IWidget>(); }
};

TEST(ContainerTest, WiringFaultsNameTheContractAndTheClassThatAsked) {
  // Each row sets up one faulty scope. The contract and consumer must equal what the exception
  // reports, while the fragment need only occur somewhere in its message.
  struct Case {
    const char* what;
    std::function<void(Container&)> install;
    std::string contract, consumer, fragment;
  };
  // NonLazy matters in both rows. Neither consumer has a role, so a plain binding would wait for
  // its first Resolve and Start would pass without an error.
  const Case cases[] = {
      {"unbound", [](Container& c) { c.Bind<Needy>().NonLazy(); }, "IMissing", "Needy", "no scope binds"},
      {"ambiguous",
       [](Container& c) {
         c.Bind<WidgetA>().As<IWidget>();
         c.Bind<WidgetB>().As<IWidget>();
         c.Bind<WidgetUser>().NonLazy();
       },
       "IWidget", "WidgetUser", "binds 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Container scope("Level");
    scope.Install(k.install);
    try {
      scope.Start();
      // Reached only if Start did not throw. A non-fatal failure lets the loop go on to the
      // remaining row.
      ADD_FAILURE() << "the scope came up";
    } catch (const InjectionError& e) {
      EXPECT_EQ(e.Contract(), k.contract);
      EXPECT_EQ(e.Consumer(), k.consumer);
      const std::string text = e.what();
      EXPECT_NE(text.find(k.contract), std::string::npos) << text;
      EXPECT_NE(text.find(k.consumer), std::string::npos) << text;
      EXPECT_NE(text.find(k.fragment), std::string::npos) << text;
    }
  }
}

struct LevelState {
  int id = 0;
};
// TryGet gives null for an unbound contract where Get would throw, so this class can be made in a
// scope that lacks either one.
struct OptionalUser {
  LevelState* state = nullptr;
  IClock* clock = nullptr;
  void Inject(Injector& in) {
    state = in.TryGet<LevelState>();
    clock = in.TryGet<IClock>();
  }
};

// The level binds neither contract. LevelState is bound nowhere and comes back null, but the clock
// is bound in the parent, so TryGet must search there before it gives up.
TEST(ContainerTest, OptionalInjectionIsNullOnlyWhenNothingIsBound) {
  Container project("Project");
  project.Bind<Clock>().As<IClock>();
  project.Start();
  Container level("Level", &project);
  level.Bind<OptionalUser>();
  level.Start();
  OptionalUser* user = level.Resolve<OptionalUser>();
  EXPECT_EQ(user->state, nullptr);
  EXPECT_EQ(user->clock, project.Resolve<IClock>());
}

struct UnitHealth {
  explicit UnitHealth(bool autoAffirm) : _autoAffirm(autoAffirm) {}
  bool _autoAffirm;
};
// Get returns a pointer even for a plain value, here the bool bound with BindValue, which is why
// the test dereferences flag.
struct FlagReader {
  bool* flag = nullptr;
  void Inject(Injector& in) { flag = in.Get<bool>(); }
};

// Given true, UnitHealth must hold true while FlagReader sees false, and the second pass swaps
// them. Running both values keeps a default or a mixed-up source from passing by luck.
TEST(ContainerTest, ArgumentsReachOnlyTheirOwnBinding) {
  for (const bool given : {true, false}) {
    Container unit("Unit");
    unit.Bind<UnitHealth>().WithArguments(given);
    unit.BindValue(!given);  // a bool bound in the scope is another matter
    unit.Bind<FlagReader>();
    unit.Start();
    EXPECT_EQ(unit.Resolve<UnitHealth>()->_autoAffirm, given);
    EXPECT_EQ(*unit.Resolve<FlagReader>()->flag, !given);
  }
}

struct HeroGunInstaller {
  int fov = 30;
};
struct BreathController {
  HeroGunInstaller* gun = nullptr;
  void Inject(Injector& in) { gun = in.Get<HeroGunInstaller>(); }
};
// The binding is limited to another class, so for this one it counts as absent. TryGet turns that
// into a null the test can check.
struct ZoomController {
  HeroGunInstaller* gun = nullptr;
  void Inject(Injector& in) { gun = in.TryGet<HeroGunInstaller>(); }
};

TEST(ContainerTest, BindingForOneConsumerIsInvisibleToOthers) {
  // The scope hands out this very object, not a copy, as the address checks show. It is declared
  // before the scope and so outlives it.
  HeroGunInstaller installer;
  Container level("Level");
  level.BindInstance(installer).WhenInjectedInto<BreathController>();
  level.Bind<BreathController>();
  level.Bind<ZoomController>();
  level.Start();
  EXPECT_EQ(level.Resolve<BreathController>()->gun, &installer);
  EXPECT_EQ(level.Resolve<ZoomController>()->gun, nullptr);
  // A direct resolve from outside names no consumer, so a binding meant for one consumer does not
  // match it either.
  EXPECT_EQ(level.TryResolve<HeroGunInstaller>(), nullptr);

  // A child scope's consumer of the same class still sees it through the parent.
  Container inner("Inner", &level);
  inner.Bind<BreathController>();
  inner.Start();
  EXPECT_EQ(inner.Resolve<BreathController>()->gun, &installer);
}

struct IWeapons {
  virtual ~IWeapons() = default;
};
struct IUpgrades {
  virtual ~IUpgrades() = default;
};
// Counts constructor runs of both services below, so a cycle that built a second copy of either
// would show.
int g_made = 0;
// Weapons and Upgrades ask for each other. This can work because they ask in Inject, after
// construction: the first object already exists when the second one's Inject looks for it. With
// constructor dependencies neither could be finished first.
struct Weapons : IWeapons {
  Weapons() { ++g_made; }
  IUpgrades* upgrades = nullptr;
  void Inject(Injector& in) { upgrades = in.Get<IUpgrades>(); }
};
struct Upgrades : IUpgrades, IInitializable {
  Upgrades() { ++g_made; }
  IWeapons* weapons = nullptr;
  bool sawWeaponsWired = false;
  void Inject(Injector& in) { weapons = in.Get<IWeapons>(); }
  // Runs once both sides are injected, and records whether the other service already points back
  // here. The cast holds because Weapons is the class bound as IWeapons.
  void Initialize() override { sawWeaponsWired = static_cast<Weapons*>(weapons)->upgrades == this; }
};

TEST(ContainerTest, TwoServicesThatNeedEachOtherBothGetTheOther) {
  // The counter is global, so it is reset here to keep a repeated run in the same process from
  // starting at 2.
  g_made = 0;
  Container project("Project");
  project.Bind<Weapons>().As<IWeapons>();
  project.Bind<Upgrades>().As<IUpgrades>();
  // Upgrades has a start role and is made here; Weapons has none and is made because Upgrades asks
  // for it.
  project.Start();
  auto* weapons = static_cast<Weapons*>(project.Resolve<IWeapons>());
  auto* upgrades = static_cast<Upgrades*>(project.Resolve<IUpgrades>());
  EXPECT_EQ(weapons->upgrades, upgrades);
  EXPECT_EQ(upgrades->weapons, weapons);
  EXPECT_TRUE(upgrades->sawWeaponsWired);
  EXPECT_EQ(g_made, 2);
}

struct GameProfile {
  int level = 7;
};
struct GameProfileManager {
  GameProfile profile;
  int asked = 0;
};
// Empty on purpose: only the address matters, and two live objects of this type have different
// ones.
struct PerScope {};

TEST(ContainerTest, ChildOnlyBindingIsInEveryScopeBelowButNotItsOwn) {
  GameProfileManager manager;
  Container project("Project");
  project.BindInstance(manager);
  project
      .Bind<GameProfile>()
      .FromMethod([](Injector& in) {
        auto* m = in.Get<GameProfileManager>();
        // Counts runs of the method. Loading and Main each run it once, and Main's second Resolve
        // reuses its earlier result, which gives 2.
        ++m->asked;
        return &m->profile;
      })
      .CopyIntoChildren();
  project.Bind<PerScope>().CopyIntoChildren();
  project.Start();
  // The declaring scope sees neither binding. As asked ends at 2, this lookup does not run the
  // method either.
  EXPECT_EQ(project.TryResolve<GameProfile>(), nullptr);
  EXPECT_EQ(project.TryResolve<PerScope>(), nullptr);

  Container loading("Loading", &project);
  loading.Start();
  // Main is a grandchild of the declaring scope, so this checks that the binding passes down more
  // than one level.
  Container main("Main", &loading);
  main.Start();
  EXPECT_EQ(loading.Resolve<GameProfile>(), &manager.profile);
  EXPECT_EQ(main.Resolve<GameProfile>(), &manager.profile);
  EXPECT_EQ(main.Resolve<GameProfile>(), &manager.profile);
  EXPECT_EQ(manager.asked, 2);  // once per scope
  // GameProfile is the same object everywhere because its method returns the manager's field;
  // PerScope is built by the container, so each scope has its own.
  EXPECT_NE(loading.Resolve<PerScope>(), main.Resolve<PerScope>());
}

// TryGet is needed because the first injection happens in the project scope, where no LevelState
// is bound and Get would throw.
struct LevelProxy {
  LevelState* state = nullptr;
  int injections = 0;
  void Inject(Injector& in) {
    state = in.TryGet<LevelState>();
    ++injections;
  }
};

TEST(ContainerTest, QueuedOuterObjectIsInjectedAgainFromEachInnerScope) {
  Container project("Project");
  // NonLazy makes the proxy during Start. That is the first of its three injections, and it leaves
  // state null.
  project.Bind<LevelProxy>().NonLazy();
  project.Start();
  LevelProxy* proxy = project.Resolve<LevelProxy>();
  EXPECT_EQ(proxy->state, nullptr);

  // Each level scope lives for one pass, so state is checked inside the loop, while the scope that
  // bound the value still exists.
  for (int level = 1; level <= 2; ++level) {
    Container scope("Level", &project);
    scope.BindValue(LevelState{level});
    // Queued before Start, because Start is what injects the queued objects. The proxy still
    // belongs to the project scope and is only lent to this one.
    scope.QueueForInject(*proxy);
    scope.Start();
    ASSERT_NE(proxy->state, nullptr);
    EXPECT_EQ(proxy->state->id, level);
    EXPECT_EQ(proxy->state, scope.Resolve<LevelState>());
  }
  EXPECT_EQ(proxy->injections, 3);
}

struct Hooked {
  IClock* clock = nullptr;
  void Inject(Injector& in) { clock = in.Get<IClock>(); }
};

TEST(ContainerTest, InstantiatedHookRunsOnceAfterInjection) {
  Container scope("Scope");
  scope.Bind<Clock>().As<IClock>();
  int calls = 0;
  bool wired = false;
  scope.Bind<Hooked>().OnInstantiated([&](Injector& in, Hooked& h) {
    ++calls;
    // The non-null test shows that Inject ran before the hook; the comparison shows that the
    // hook's injector resolves the same clock.
    wired = h.clock != nullptr && in.Get<IClock>() == h.clock;
  });
  scope.Start();
  EXPECT_EQ(calls, 0);  // no role: made on first use
  // The first Resolve makes the object and runs the hook; the second returns the same object and
  // must leave calls at 1.
  scope.Resolve<Hooked>();
  scope.Resolve<Hooked>();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wired);
}

TEST(ContainerTest, ListsHoldEveryMatchInnerScopeFirst) {
  Container outer("Outer");
  outer.Bind<WidgetA>().As<IWidget>();
  outer.Start();
  Container inner("Inner", &outer);
  inner.Bind<WidgetB>().As<IWidget>();
  inner.Start();
  // The asked scope's matches come before its parent's, giving WidgetB, then WidgetA. Two bindings
  // in different scopes are no conflict for a single Resolve, unlike two in one scope.
  const std::vector<IWidget*> all = inner.ResolveAll<IWidget>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(dynamic_cast<WidgetB*>(all[0]), nullptr);
  EXPECT_NE(dynamic_cast<WidgetA*>(all[1]), nullptr);
  // The nearest scope that binds a contract answers a single Get.
  EXPECT_NE(dynamic_cast<WidgetB*>(inner.Resolve<IWidget>()), nullptr);
  EXPECT_THROW(inner.Bind<Clock>(), InjectionError);  // started scopes take no bindings
}

}  // namespace
}  // namespace eng
