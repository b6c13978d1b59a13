// Bindings that reach into scene objects: components found (one, all, filtered), made on
// new objects, pooled, and per-object scopes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/ComponentPool.h"
#include "engine/di/Container.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ObjectContext.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using SceneBindingTest = test::WorldTest;

struct IUnitFacade {
  virtual ~IUnitFacade() = default;
  virtual bool DontCountMe() const = 0;
};
// Being both a component and the interface lets a binding search the scene by class and hand the
// results out as IUnitFacade.
class Unit : public Component, public IUnitFacade {
 public:
  bool dontCountMe = false;
  bool DontCountMe() const override { return dontCountMe; }
};
class Radar : public Component {};

// Has no role, so it is made on Resolve, and its list holds what the binding's filter lets through
// at that point.
struct UnitCounter {
  std::vector<IUnitFacade*> counted;
  std::vector<IUnitFacade*> all;
  Radar* radar = nullptr;
  void Inject(Injector& in) {
    counted = in.GetAll<IUnitFacade>();
    radar = in.Get<Radar>();
  }
};

TEST_F(SceneBindingTest, SceneComponentsIncludeInactiveObjectsUnlessFiltered) {
  Scene& scene = world.GetScene();
  auto addUnit = [](GameObject* o, bool dontCount) {
    o->AddComponent<Unit>()->dontCountMe = dontCount;
    return o->GetComponent<Unit>();
  };
  Unit* counted = addUnit(scene.CreateObject("Counted"), false);
  Unit* excused = addUnit(scene.CreateObject("Excused"), true);
  GameObject* off = scene.CreateObject("Off");
  Unit* inactive = addUnit(off, false);
  off->SetActive(false);
  // Only the parent is switched off here; the child's own flag stays on. This separates a check of
  // the whole tree from a check of the object alone.
  GameObject* offParent = scene.CreateObject("OffParent");
  Unit* underInactive = addUnit(offParent->CreateChild("Child"), false);
  offParent->SetActive(false);
  GameObject* radarObject = scene.CreateObject("Radar");
  Radar* radar = radarObject->AddComponent<Radar>();
  radarObject->SetActive(false);

  Container everything("All");
  // Component bindings search this scene, so it is set before anything is resolved.
  everything.SetScene(&scene);
  everything.Bind<Unit>().As<IUnitFacade>().FromComponents();
  everything.Start();
  const std::vector<IUnitFacade*> all = everything.ResolveAll<IUnitFacade>();
  // Vector equality also checks order: the components come in the order their objects were
  // created, inactive ones included.
  EXPECT_EQ(all, (std::vector<IUnitFacade*>{counted, excused, inactive, underInactive}));

  Container level("Level");
  level.SetScene(&scene);
  // Of the four units, Excused fails on its flag, while Off and the child of OffParent fail on the
  // activity test, so only Counted is left.
  level.Bind<Unit>().As<IUnitFacade>().FromComponents(
      [](const Unit& u) { return IsActiveInTree(*u.GetGameObject()) && !u.DontCountMe(); });
  // No filter here, so the radar is found although its object is inactive.
  level.Bind<Radar>().FromComponent();
  level.Bind<UnitCounter>();
  level.Start();
  const UnitCounter* counter = level.Resolve<UnitCounter>();
  EXPECT_EQ(counter->counted, (std::vector<IUnitFacade*>{counted}));
  EXPECT_EQ(counter->radar, radar);
}

struct IUiElem {
  virtual ~IUiElem() = default;
};
class UiElem : public Component, public IUiElem, public IInitializable, public ITickable {
 public:
  void Initialize() override { ++initialised; }
  void Tick() override { ++ticks; }
  int initialised = 0;
  int ticks = 0;
};

TEST_F(SceneBindingTest, FoundComponentsTakeTheirRolesOnceEach) {
  UiElem* a = world.Create("A")->AddComponent<UiElem>();
  GameObject* hidden = world.Create("B");
  UiElem* b = hidden->AddComponent<UiElem>();
  hidden->SetActive(false);
  Container main("Main");
  main.SetScene(&world.GetScene());
  main.Bind<UiElem>().As<IUiElem>().FromComponents();
  // If the scope took roles per binding and not per component, each element would show 2
  // initialisations and, after three steps, 6 ticks.
  main.Bind<UiElem>().FromComponents();  // the same components under another contract
  main.Start();
  world.Step(3);
  for (const UiElem* e : {a, b}) {
    EXPECT_EQ(e->initialised, 1);
    EXPECT_EQ(e->ticks, 3);  // a service role, so inactive objects tick too
  }
  // Ends the roles but not the components, so the next step must leave the count at 3 while the
  // object is still there to be read.
  main.Dispose();
  world.Step();
  EXPECT_EQ(a->ticks, 3);
}

class Missing : public Component {};
struct MissingUser {
  void Inject(Injector& in) { in.Get<Missing>(); }
};

TEST_F(SceneBindingTest, ComponentBindingThatFindsNothingFailsOnlyWhenRequired) {
  Container level("Level");
  level.SetScene(&world.GetScene());
  level.Bind<Missing>().FromComponent();
  // MissingUser has no role, so Start passes and the empty search shows only when something asks
  // for the component.
  level.Bind<MissingUser>();
  level.Start();
  // An optional request reports the empty search as null; the required Get inside MissingUser
  // turns the same result into an error naming both classes.
  EXPECT_EQ(level.TryResolve<Missing>(), nullptr);
  try {
    level.Resolve<MissingUser>();
    ADD_FAILURE() << "resolved";
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("MissingUser needs Missing"), std::string::npos) << e.what();
  }
}

struct SceneClock {
  int now = 5;
};
class LevelController : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override { clock = in.Get<SceneClock>(); }
  // Records the state at creation time: 5 if the clock was injected first, -1 if OnCreate ran
  // before injection, and the initial 0 if it never ran.
  void OnCreate() override { clockAtCreate = clock ? clock->now : -1; }
  SceneClock* clock = nullptr;
  int clockAtCreate = 0;
};
class UiGameplayController : public Component {};

TEST_F(SceneBindingTest, NewObjectIsMadeWhenTheScopeStartsAndWiredBeforeItIsCreated) {
  GameObject* ui = world.Create("UiInstaller");
  Container level("Level");
  level.SetScene(&world.GetScene());
  level.Bind<SceneClock>();
  // With no name given, the object is named after its component class, which is what the search
  // below relies on.
  level.Bind<LevelController>().FromNewObject();
  // The second argument is the parent, so this object becomes a child of ui and not a root of the
  // scene.
  level.Bind<UiGameplayController>().FromNewObject("", ui);
  level.Start();  // nobody asked for either

  // Looked up before any Resolve, so finding it proves that Start made it.
  GameObject* made = world.GetScene().Find("LevelController");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<LevelController>()->clockAtCreate, 5);
  ASSERT_EQ(ui->ChildCount(), 1u);
  EXPECT_EQ(ui->GetChild(0)->GetName(), "UiGameplayController");
  // Resolving later returns the component made at start and does not create a second one.
  EXPECT_EQ(level.Resolve<LevelController>(), made->GetComponent<LevelController>());
}

enum class EEffect { None, BulletHit, Blood };

// The two injected values have different sources: the effect is the pool's own argument, copied
// out of the pointer Get returns, and the clock comes from the level scope.
class Bullet : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override {
    effect = *in.Get<EEffect>();
    clock = in.Get<SceneClock>();
  }
  // Receives what the caller passed to Spawn; the type matches the float in the pool's template
  // arguments.
  void OnSpawned(float speed) { spawnedAt = speed; }
  void OnDespawned() { ++despawns; }
  EEffect effect = EEffect::None;
  SceneClock* clock = nullptr;
  float spawnedAt = 0.f;
  int despawns = 0;
};
class BulletPool : public ComponentPool<Bullet, float> {};

TEST_F(SceneBindingTest, PoolGrowsByOneAndTakesObjectsBackUnderItsGroup) {
  // The template belongs to the test and not to the scene, and the pool is given a raw pointer to
  // it. Declared before the scope, it outlives it.
  auto bulletTemplate = std::make_unique<GameObject>("Bullet");
  bulletTemplate->AddComponent<Bullet>();
  Container level("Level");
  level.SetScene(&world.GetScene());
  level.Bind<SceneClock>();
  // The braces give the template, the number of objects made up front and the name of their group
  // object; the effect after them is an argument for each pooled object.
  level.BindPool<BulletPool>({bulletTemplate.get(), 2, "Hero Bullets Pool"}, EEffect::BulletHit);
  level.Start();

  GameObject* group = world.GetScene().Find("Hero Bullets Pool");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->ChildCount(), 2u);  // made at start
  // Pooled objects wait inactive under the group but are already injected, before anyone spawns
  // them.
  for (size_t i = 0; i < group->ChildCount(); ++i) {
    EXPECT_FALSE(group->GetChild(i)->IsActiveSelf());
    const Bullet* b = group->GetChild(i)->GetComponent<Bullet>();
    EXPECT_EQ(b->effect, EEffect::BulletHit);  // the pool's argument reaches each object
    EXPECT_EQ(b->clock, level.Resolve<SceneClock>());
  }

  BulletPool* pool = level.Resolve<BulletPool>();
  // Two objects exist, so a and b use them up and the total stays 2. Spawning c finds none free
  // and raises it to 3.
  Bullet* a = pool->Spawn(10.f);
  Bullet* b = pool->Spawn(20.f);
  EXPECT_EQ(pool->NumTotal(), 2u);
  Bullet* c = pool->Spawn(30.f);  // empty: exactly one more
  EXPECT_EQ(pool->NumTotal(), 3u);
  EXPECT_EQ(pool->NumActive(), 3u);
  EXPECT_TRUE(c->GetGameObject()->IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(c->spawnedAt, 30.f);

  GameObject* elsewhere = world.Create("Elsewhere");
  // Moved away while in use, so the parent check after Despawn proves that the pool puts it back
  // under its group.
  a->GetGameObject()->SetParent(elsewhere);
  pool->Despawn(a);
  EXPECT_EQ(a->despawns, 1);
  EXPECT_FALSE(a->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(a->GetGameObject()->GetParent(), group);
  {
    LogCapture capture;
    pool->Despawn(a);  // twice: refused, no second hook
    EXPECT_EQ(a->despawns, 1);
    EXPECT_TRUE(capture.Contains("twice"));
  }
  {
    LogCapture capture;
    // It has the same class as the pooled objects, so the pool can refuse it only by knowing which
    // objects it made.
    Bullet* stranger = world.Create("Stranger")->AddComponent<Bullet>();
    pool->Despawn(stranger);  // not one of the pool's: refused, no hook
    EXPECT_EQ(stranger->despawns, 0);
    EXPECT_TRUE(capture.Contains("did not make"));
  }
  EXPECT_EQ(pool->Spawn(40.f), a);  // a free one is reused before growing

  // All three are out at this point. Losing b leaves a total of 2 with none free, so the next
  // Spawn has to grow the pool back to 3. The step lets the destruction go through before the
  // counts are read.
  Destroy(b->GetGameObject());
  world.Step();
  EXPECT_EQ(pool->NumTotal(), 2u);  // dropped, not resurrected
  EXPECT_EQ(pool->NumInactive(), 0u);
  pool->Spawn(50.f);
  EXPECT_EQ(pool->NumTotal(), 3u);
}

// --- Per-object scopes ---------------------------------------------------------------
struct ILevelEvents {
  virtual ~ILevelEvents() = default;
};
struct LevelEvents : ILevelEvents {};
// A plain service, not a component. Dispose counts through a pointer that is null until the
// binding's OnInstantiated hook sets it, so a binding of this class needs that hook.
struct SceneUnitHealth : IDisposable {
  explicit SceneUnitHealth(bool autoAffirm) : autoAffirm(autoAffirm) {}
  void Inject(Injector& in) { events = in.Get<ILevelEvents>(); }
  void Dispose() override { ++*disposed; }
  bool autoAffirm;
  ILevelEvents* events = nullptr;
  int* disposed = nullptr;
};
class BanditAnimator : public Component {};
class HealthBar : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override {
    health = in.Get<SceneUnitHealth>();
    animator = in.Get<BanditAnimator>();
  }
  SceneUnitHealth* health = nullptr;
  BanditAnimator* animator = nullptr;
};
int g_disposedHealth = 0;
class EnemyInstaller : public IInstaller {
 public:
  void InstallBindings(Container& c) override {
    // AndSelf offers the service under its own class, the contract HealthBar asks for. The hook
    // runs for each instance, so all enemies count into one total.
    c.Bind<SceneUnitHealth>().AndSelf().WithArguments(true).OnInstantiated([](Injector&, SceneUnitHealth& h) { h.disposed = &g_disposedHealth; });
    // In an object's scope this searches the object's own subtree, so each enemy finds the
    // animator on its Body child.
    c.Bind<BanditAnimator>().FromComponent();
  }
};

TEST_F(SceneBindingTest, ObjectScopeServesItsSubtreeFromItsOwnBindings) {
  g_disposedHealth = 0;
  InstallerRegistry registry;
  registry.Register<EnemyInstaller>("EnemyInstaller");
  auto makeEnemy = [](GameObject* enemy) {
    // The context holds only the installer's name, which must match the key registered above.
    enemy->AddComponent<ObjectContext>()->SetInstallers({"EnemyInstaller"});
    enemy->CreateChild("Body")->AddComponent<BanditAnimator>();
    enemy->CreateChild("Bar")->AddComponent<HealthBar>();
    return enemy;
  };
  GameObject* e1 = makeEnemy(world.Create("Enemy1"));
  GameObject* e2 = makeEnemy(world.Create("Enemy2"));
  // A bandit animator outside every enemy must not be what an enemy's "from object" finds.
  world.Create("Decoy")->AddComponent<BanditAnimator>();

  Container level("Level");
  level.SetScene(&world.GetScene());
  level.SetInstallerRegistry(&registry);
  level.Bind<LevelEvents>().As<ILevelEvents>();
  // Starting the scene scope also brings up the scopes of the enemies already in the scene. They
  // need the registry to find their installer, so it is set first.
  level.Start();

  auto bar = [](GameObject* e) { return e->Find("Bar")->GetComponent<HealthBar>(); };
  for (GameObject* e : {e1, e2}) {
    SCOPED_TRACE(e->GetName());
    HealthBar* b = bar(e);
    ASSERT_NE(b->health, nullptr);
    EXPECT_TRUE(b->health->autoAffirm);
    EXPECT_EQ(b->health->events, level.Resolve<ILevelEvents>());  // the scene scope is its parent
    EXPECT_EQ(b->animator, e->Find("Body")->GetComponent<BanditAnimator>());
    Container* scope = e->GetComponent<ObjectContext>()->Scope();
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->GetParent(), &level);
  }
  EXPECT_NE(bar(e1)->health, bar(e2)->health);
  EXPECT_EQ(level.TryResolve<SceneUnitHealth>(), nullptr);

  // An enemy copied in at run time gets its scope at once; destroying one ends its scope.
  GameObject* e3 = level.Instantiate(*e1);
  EXPECT_EQ(bar(e3)->animator, e3->Find("Body")->GetComponent<BanditAnimator>());
  EXPECT_NE(bar(e3)->health, bar(e1)->health);
  Destroy(e1);
  world.Step();
  // Three enemies hold one health service each. Destroying e1 disposes the first; ending the level
  // disposes those of e2 and e3, for a total of 3.
  EXPECT_EQ(g_disposedHealth, 1);
  level.Dispose();
  EXPECT_EQ(g_disposedHealth, 3);
  // The enemy object outlives its scope, and its context then reports null, not a pointer to the
  // ended scope.
  EXPECT_EQ(e2->GetComponent<ObjectContext>()->Scope(), nullptr);
}

}  // namespace
}  // namespace eng
