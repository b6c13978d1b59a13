// How scopes end and fail: services are disposed before the objects they serve go, but
// stay in memory until the last of those objects' destroy callbacks has run; a scope that
// fails to come up keeps its scene from going live.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/DiSystem.h"
#include "engine/di/Installer.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// Takes scenes through load and unload and checks in which order a scope's services and the
// components that use them go away. Radio and RadioUser write what happens to them into one shared
// log, and the teardown tests compare that log with an exact sequence. The failure test instead
// loads scenes that cannot come up, counts life-cycle calls on an uninvolved component and reads
// the reported errors. The log and the static counters outlive a single test, so the fixture's
// constructor resets them before each one.
std::vector<std::string> g_log;

// A service that says when it is disposed and when its memory goes.
struct Radio : IDisposable {
  // Static, so that RadioUser can ask whether the service is still in memory without touching the
  // object itself. It counts since the fixture's reset, so the question only makes sense with one
  // radio per test.
  static inline int freed = 0;
  ~Radio() {
    ++freed;
    g_log.push_back("Radio freed");
  }
  void Dispose() override {
    disposed = true;
    g_log.push_back("Radio.Dispose");
  }
  bool disposed = false;
};

// Touches its service in its last callbacks, as a component cleaning up would.
class RadioUser : public Component, public IInjectable {
 public:
  // The raw pointer is never cleared, so it keeps its old address after the service is freed.
  // Touch has to look at Radio::freed before following it.
  void Inject(Injector& in) override { _radio = in.Get<Radio>(); }
  void OnDisable() override { Touch("Disable"); }
  void OnDestroy() override { Touch("Destroy"); }

 private:
  void Touch(const char* when) {
    // Reads the service only while it is known to be in memory; reports what it met.
    const bool inMemory = Radio::freed == 0;
    // The order of these tests matters: the freed count first, then the null pointer, and only
    // then the object. With freed at 1 the chain stops at "saw no radio" and never follows the
    // pointer; with freed at 0 and Dispose already run it gives "saw a disposed radio".
    const char* met = !inMemory || !_radio ? " saw no radio" : _radio->disposed ? " saw a disposed radio" : " saw a radio";
    g_log.push_back(std::string(when) + met);
  }
  Radio* _radio = nullptr;
};

class RadioInstaller : public IInstaller {
 public:
  void InstallBindings(Container& c) override { c.Bind<Radio>().NonLazy(); }
};

// Counts what of its life cycle ran.
class Bystander : public Component, public IInjectable {
 public:
  // One counter for all the life-cycle callbacks, so a single zero shows that none of them ran.
  // Inject does not count, so this component may be injected before another one fails.
  static inline int calls = 0;
  void Inject(Injector&) override {}
  void OnCreate() override { ++calls; }
  void OnEnable() override { ++calls; }
  void OnStart() override { ++calls; }
  void OnDisable() override { ++calls; }
  void OnDestroy() override { ++calls; }
};
// No installer here binds this type, so asking for it is what makes the resolve fail.
struct INeverBound {
  virtual ~INeverBound() = default;
};
class NeedsMissing : public Component, public IInjectable {
 public:
  void Inject(Injector& in) override { in.Get<INeverBound>(); }
};
class ThrowsOnInject : public Component, public IInjectable {
 public:
  void Inject(Injector&) override { throw std::runtime_error("the radio set is missing its battery"); }
};
struct ThrowingService {
  ThrowingService() { throw std::runtime_error("no frequency left"); }
};
class ThrowingServiceInstaller : public IInstaller {
 public:
  // No component asks for this service. Its constructor runs only because NonLazy has it built as
  // the scope comes up, which is why the "ServiceThrows" row needs no faulty object.
  void InstallBindings(Container& c) override { c.Bind<ThrowingService>().NonLazy(); }
};

class ScopeTeardownTest : public test::WorldTest {
 protected:
  ScopeTeardownTest() : di(world.GetEngine().GetSubsystem<DiSystem>()) {
    g_log.clear();
    Radio::freed = 0;
    Bystander::calls = 0;
    // The contexts name their installers by these strings, so both must be registered before a
    // scene that uses them loads.
    di.Installers().Register<RadioInstaller>("Radio");
    di.Installers().Register<ThrowingServiceInstaller>("Throwing");
  }
  // Also returns for a load that failed, since such an operation counts as done too. Callers must
  // check Failed() before they use the scene.
  AsyncOperationPtr Load(const std::string& name) {
    auto op = world.GetEngine().Scenes().LoadSceneAsync(name);
    EXPECT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
    return op;
  }
  void Unload(Scene* scene) {
    auto op = world.GetEngine().Scenes().UnloadSceneAsync(scene);
    EXPECT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
  }
  static void AddContext(Scene& s, std::vector<std::string> installers) {
    s.CreateObject("Context")->AddComponent<SceneContext>()->SetInstallers(std::move(installers));
  }

  DiSystem& di;
};

TEST_F(ScopeTeardownTest, SceneServicesOutliveTheLastDestroyOfTheSceneObjects) {
  world.GetEngine().Scenes().RegisterBuilder("Level", [](Scene& s) {
    AddContext(s, {"Radio"});
    s.CreateObject("User")->AddComponent<RadioUser>();
  });
  auto op = Load("Level");
  ASSERT_FALSE(op->Failed()) << op->Error();
  Unload(op->GetScene());
  // On a scene unload the disposal comes before any callback, so even OnDisable meets a disposed
  // radio. Both callbacks can still read it, because the memory goes last.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Radio.Dispose", "Disable saw a disposed radio", "Destroy saw a disposed radio",
                                             "Radio freed"}));
}

TEST_F(ScopeTeardownTest, ObjectScopeServicesOutliveTheLastDestroyOfTheirSubtree) {
  world.GetEngine().Scenes().RegisterBuilder("Level", [](Scene& s) {
    // The scene's own context installs nothing, so the radio can only come from the ObjectContext
    // on Squad, two levels above the user.
    AddContext(s, {});
    GameObject* squad = s.CreateObject("Squad");
    squad->AddComponent<ObjectContext>()->SetInstallers({"Radio"});
    squad->CreateChild("Member")->CreateChild("Hand")->AddComponent<RadioUser>();
  });
  auto op = Load("Level");
  ASSERT_FALSE(op->Failed()) << op->Error();
  Destroy(op->GetScene()->Find("Squad"));
  world.Step();
  // The object's scope ends in its context's OnDestroy, after the subtree's OnDisable.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Disable saw a radio", "Radio.Dispose", "Destroy saw a disposed radio", "Radio freed"}));
  // Cleared so that the unload is judged alone; a second dispose or free of the radio would leave
  // an entry.
  g_log.clear();
  Unload(op->GetScene());
  EXPECT_TRUE(g_log.empty()) << "the object scope went with its object, once";
}

TEST_F(ScopeTeardownTest, ASceneWhoseScopeFailsToComeUpNeverGoesLive) {
  // Each row breaks the scope at another point: a dependency nobody bound, an Inject that throws,
  // a service constructor that throws. addFault is a plain function pointer, so its lambdas cannot
  // capture anything.
  struct Case {
    const char* scene;
    std::vector<std::string> installers;
    void (*addFault)(Scene&);
    std::vector<std::string> fragments;  // what the error must name
  };
  const std::vector<Case> cases = {
      {"Unbound", {}, [](Scene& s) { s.CreateObject("Broken")->AddComponent<NeedsMissing>(); }, {"NeedsMissing", "INeverBound"}},
      {"InjectThrows", {}, [](Scene& s) { s.CreateObject("Broken")->AddComponent<ThrowsOnInject>(); },
       {"ThrowsOnInject", "missing its battery"}},
      {"ServiceThrows", {"Throwing"}, [](Scene&) {}, {"ThrowingService", "no frequency left"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    Bystander::calls = 0;
    world.GetEngine().Scenes().RegisterBuilder(k.scene, [k](Scene& s) {
      AddContext(s, k.installers);
      // Created before addFault runs, so it is already in the scene when the scope fails.
      s.CreateObject("Bystander")->AddComponent<Bystander>();
      k.addFault(s);
    });
    LogCapture capture;
    const size_t before = di.Errors().size();
    const size_t scenesBefore = world.GetEngine().Scenes().SceneCount();
    auto op = Load(k.scene);
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->GetScene(), nullptr) << "the scene is discarded";
    EXPECT_EQ(world.GetEngine().Scenes().SceneCount(), scenesBefore);
    EXPECT_EQ(world.GetEngine().Scenes().GetSceneByName(k.scene), nullptr);
    EXPECT_EQ(Bystander::calls, 0) << "no life-cycle call ran against the discarded scope";
    // One failed scene adds exactly one error. This is an ASSERT because the loop below calls
    // Errors().back(), which needs a list that is not empty.
    ASSERT_EQ(di.Errors().size(), before + 1);
    for (const std::string& f : k.fragments) {
      EXPECT_NE(di.Errors().back().find(f), std::string::npos) << di.Errors().back();
      EXPECT_NE(op->Error().find(f), std::string::npos) << op->Error();
    }
    EXPECT_TRUE(capture.Contains(k.fragments.back()));
  }
}

}  // namespace
}  // namespace eng
