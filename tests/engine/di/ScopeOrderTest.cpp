// Scene scopes brought up and ended by DiSystem, checked against a call-order log: install,
// inject components, make role services in registration order, initialise before any
// component starts, tick every frame, dispose before the scene's objects are destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiSystem.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContext.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// One log is shared by all scopes: the project installer binds it, and services and components in
// the scene scope find it through their parent.
struct CallLog {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

struct IServiceA {
  virtual ~IServiceA() = default;
};
// Takes all four roles and logs each call. Only Inject sets log, and the other methods use it
// unchecked, so injection has to come first.
struct ServiceA : IServiceA, IInitializable, ITickable, ILateTickable, IDisposable {
  CallLog* log = nullptr;
  void Inject(Injector& in) {
    log = in.Get<CallLog>();
    log->Add("A.Inject");
  }
  void Initialize() override { log->Add("A.Initialize"); }
  void Tick() override { log->Add("A.Tick"); }
  void LateTick() override { log->Add("A.LateTick"); }
  void Dispose() override { log->Add("A.Dispose"); }
};
// Registered before A, which the scene's components need and so make first: the start
// calls still follow registration order.
struct ServiceB : IInitializable, IDisposable {
  CallLog* log = nullptr;
  void Inject(Injector& in) {
    log = in.Get<CallLog>();
    log->Add("B.Inject");
    // Asked for after the log line, so if this call had to make A, A.Inject would follow B.Inject.
    // In the order test a component has already made it.
    in.Get<IServiceA>();
  }
  void Initialize() override { log->Add("B.Initialize"); }
  void Dispose() override { log->Add("B.Dispose"); }
};
// It has no role and nobody asks for it, so it should never be made; its log line would give it
// away.
struct LazyService {
  void Inject(Injector& in) { in.Get<CallLog>()->Add("Lazy.Inject"); }
};

// Logs its object's name with each lifecycle call, so two probes can be told apart. The later
// calls use _log unchecked and depend on injection having happened before OnCreate.
class Probe : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override {
    _log = in.Get<CallLog>();
    _log->Add(GetGameObject()->GetName() + ".Inject");
    // Comes after the probe's own line, so when this request makes the service, A.Inject appears
    // directly behind that probe's Inject.
    in.Get<IServiceA>();
  }
  void OnCreate() override { _log->Add(GetGameObject()->GetName() + ".Create"); }
  void OnStart() override { _log->Add(GetGameObject()->GetName() + ".Start"); }
  void OnUpdate() override { _log->Add(GetGameObject()->GetName() + ".Update"); }
  void OnDestroy() override { _log->Add(GetGameObject()->GetName() + ".Destroy"); }

 private:
  CallLog* _log = nullptr;
};

struct ProjectService : IInitializable {
  CallLog* log = nullptr;
  void Inject(Injector& in) { log = in.Get<CallLog>(); }
  void Initialize() override { log->Add("Project.Initialize"); }
};
class ProjectInstaller : public IInstaller {
 public:
  explicit ProjectInstaller(CallLog& log) : _log(&log) {}
  void InstallBindings(Container& c) override {
    _log->Add("Project.Install");
    // Binds the fixture's log itself, so every line ends up in the object that the test reads.
    c.BindInstance(*_log);
    c.Bind<ProjectService>();
  }

 private:
  CallLog* _log;
};

class OrderInstaller : public IInstaller {
 public:
  explicit OrderInstaller(CallLog& log) : _log(&log) {}
  void InstallBindings(Container& c) override {
    _log->Add("Install");
    // The order of these bindings is what the test observes: B initialises before A, and disposal
    // runs the other way round.
    c.Bind<ServiceB>();
    c.Bind<ServiceA>().As<IServiceA>();
    // The name given here becomes the object's name and so the prefix of its log lines.
    c.Bind<Probe>().FromNewObject("Spawned");
    c.Bind<LazyService>();
  }

 private:
  CallLog* _log;
};

class SceneScopeTest : public test::WorldTest {
 protected:
  SceneScopeTest() : di(world.GetEngine().GetSubsystem<DiSystem>()) {}

  // Runs the engine until the load is done, then returns its scene, which is null if the load
  // failed. EXPECT is used because gtest's ASSERT macros need a function that returns void.
  Scene* Load(const std::string& name) {
    auto op = world.GetEngine().Scenes().LoadSceneAsync(name);
    EXPECT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
    return op->GetScene();
  }
  void Unload(Scene* scene) {
    auto op = world.GetEngine().Scenes().UnloadSceneAsync(scene);
    EXPECT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
  }
  // Called from a scene's builder, so the context is in the scene before its scope comes up.
  // Installers and parent are given by name and looked up later.
  void AddContext(Scene& s, std::vector<std::string> installers, std::string parent = {}) {
    auto* ctx = s.CreateObject("Context")->AddComponent<SceneContext>();
    ctx->SetInstallers(std::move(installers));
    ctx->SetParentScene(std::move(parent));
  }

  DiSystem& di;
  CallLog log;
};

TEST_F(SceneScopeTest, ScopeComesUpAndEndsInTheSixStepOrder) {
  // Added as a factory because the installer needs the log in its constructor; the lambda reaches
  // it through the fixture.
  di.Installers().Add("Order", [this] { return std::make_unique<OrderInstaller>(log); });
  di.Installers().Add("Project", [this] { return std::make_unique<ProjectInstaller>(log); });
  // Set before the first load, because the project scope comes up ahead of the first scene's
  // scope.
  di.Project().SetInstallers({"Project"});
  world.GetEngine().Scenes().RegisterBuilder("Level", [this](Scene& s) {
    AddContext(s, {"Order"});
    s.CreateObject("Probe")->AddComponent<Probe>();
    GameObject* hidden = s.CreateObject("Hidden");
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);  // injected all the same
  });

  Scene* level = Load("Level");
  ASSERT_NE(level, nullptr);
  // The streamed message is evaluated only if the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(di.Errors().empty()) << di.Errors().front();
  EXPECT_NE(level->Find("Spawned"), nullptr);
  // This context names no parent scene, so its scope hangs directly under the project scope.
  EXPECT_EQ(di.FindSceneScope(*level)->GetParent(), &di.Project().Scope());
  // Makes sure a whole frame of start, update and tick calls is in the log before unloading
  // begins.
  world.Step();
  Unload(level);

  // A.Inject sits between the two probes because the first one makes the service; Hidden and B
  // find it ready, so it appears once.
  const std::vector<std::string> expected = {
      "Project.Install", "Project.Initialize",     // the project scope, before the first scene's
      "Install",                                   // 1
      "Probe.Inject", "A.Inject", "Hidden.Inject", // 2, making what components ask for
      "B.Inject", "Spawned.Inject",                // 3: role services and new objects
      "B.Initialize", "A.Initialize",              // 4: registration order
      "Probe.Create", "Spawned.Create",            // the scene goes live
      "Probe.Start", "Spawned.Start",              // first frame
      "Probe.Update", "Spawned.Update", "A.Tick", "A.LateTick",
  };
  // Checked first, because the range below would run past the end of a shorter log. Further frames
  // may add lines, so only the beginning is compared.
  ASSERT_GE(log.lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  // Frames run until the unload completes; then the services go, in reverse, before the
  // objects (roots last to first; Hidden was never created, so it has no destroy call).
  const std::vector<std::string> tail(log.lines.end() - 4, log.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"A.Dispose", "B.Dispose", "Spawned.Destroy", "Probe.Destroy"}));
  // LazyService was bound but not requested, so no line of the whole run may come from it.
  for (const auto& line : log.lines) EXPECT_NE(line, "Lazy.Inject");
}

struct IUiLoading {
  virtual ~IUiLoading() = default;
};
class UiLoading : public Component, public IUiLoading {};
class LoadingUser : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override { loading = in.Get<IUiLoading>(); }
  IUiLoading* loading = nullptr;
};
struct IUnbound {
  virtual ~IUnbound() = default;
};
// Nothing binds IUnbound, so injecting this component throws and its scene's scope cannot come up.
class BrokenUser : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override { in.Get<IUnbound>(); }
};
class LoadingInstaller : public IInstaller {
 public:
  // The search covers the scene whose context runs this installer, here Loading, so the
  // component's object must be in that scene.
  void InstallBindings(Container& c) override { c.Bind<UiLoading>().As<IUiLoading>().FromComponent(); }
};

TEST_F(SceneScopeTest, SceneScopeResolvesFromTheSceneItNamesAsParent) {
  di.Installers().Register<LoadingInstaller>("LoadingContextInstaller");
  world.GetEngine().Scenes().RegisterBuilder("Loading", [this](Scene& s) {
    AddContext(s, {"LoadingContextInstaller"});
    s.CreateObject("UiLoading")->AddComponent<UiLoading>();
  });
  world.GetEngine().Scenes().RegisterBuilder("Main", [this](Scene& s) {
    // Main has no installers of its own, so its user can get IUiLoading only through the parent
    // scope.
    AddContext(s, {}, "Loading");
    s.CreateObject("User")->AddComponent<LoadingUser>();
  });
  // Loading has to be up before Main, because a parent name that matches no scene scope is
  // reported as a fault.
  Scene* loading = Load("Loading");
  Scene* main = Load("Main");
  ASSERT_TRUE(di.Errors().empty()) << di.Errors().front();
  auto* user = main->Find("User")->GetComponent<LoadingUser>();
  EXPECT_EQ(user->loading, loading->Find("UiLoading")->GetComponent<UiLoading>());
  Container* mainScope = di.FindSceneScope(*main);
  ASSERT_NE(mainScope, nullptr);
  EXPECT_EQ(mainScope->GetParent(), di.FindSceneScope(*loading));
  EXPECT_EQ(mainScope->GetParent()->GetParent(), &di.Project().Scope());
  // The parent ending takes the child scope down with it.
  Unload(loading);
  // The Main scene is still loaded, so its container still exists and can be asked for its state;
  // only its service life is over.
  EXPECT_EQ(mainScope->GetState(), Container::State::Disposed);
}

TEST_F(SceneScopeTest, WiringFaultsStopTheSceneScopeAndAreReported) {
  struct Case {
    const char* scene;
    std::vector<std::string> installers;
    std::string parent;
    const char* fragment;
  };
  // Every scene also holds a BrokenUser, but in the last two rows the missing installer or parent
  // stops the scope first. That is why one error is expected per row, not two.
  const std::vector<Case> cases = {
      {"Unbound", {}, "", "BrokenUser needs IUnbound"},
      {"NoInstaller", {"NoSuchInstaller"}, "", "NoSuchInstaller"},
      {"NoParent", {}, "Nowhere", "Nowhere"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    // The row is captured by copy because the registered builder outlives this pass of the loop.
    world.GetEngine().Scenes().RegisterBuilder(k.scene, [this, k](Scene& s) {
      AddContext(s, k.installers, k.parent);
      s.CreateObject("User")->AddComponent<BrokenUser>();
    });
    LogCapture capture;
    // The error list keeps growing from row to row, so the check is for exactly one more than
    // before.
    const size_t before = di.Errors().size();
    // Started directly and not through Load, because the checks below need the operation itself. A
    // failed load counts as done too, so the wait still ends.
    auto op = world.GetEngine().Scenes().LoadSceneAsync(k.scene);
    ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
    ASSERT_EQ(di.Errors().size(), before + 1);
    const std::string& error = di.Errors().back();
    EXPECT_NE(error.find(k.fragment), std::string::npos) << error;
    // The report must also name the scene, for example Scene 'NoParent', so that a fault can be
    // traced to where it arose.
    EXPECT_NE(error.find(std::string("Scene '") + k.scene + "'"), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(k.fragment));
    EXPECT_TRUE(op->Failed()) << "a scene without its scope does not go live";
    EXPECT_EQ(op->GetScene(), nullptr);
  }
}

}  // namespace
}  // namespace eng
