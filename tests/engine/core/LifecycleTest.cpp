/*
 * Pins the order in which callbacks reach a component, from creation and enabling through the
 * stages of a frame to disabling and destruction. A Recorder appends each callback to a log the
 * test owns, and the tests compare that log with the exact sequence, clearing it between stages.
 * The log is borrowed by pointer, so it has to outlive every recorder that may still be called.
 * The later tests turn to handles, lifetime-bound disposables and component lookup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;
using Log_ = std::vector<std::string>;

// Records every callback as "tag:Callback"; optional hooks let a test act mid-frame.
struct Recorder : Component {
  // Not owned, and null until a test sets it; a recorder without a log stays silent, as in the
  // handle test.
  Log_* log = nullptr;
  std::string tag;
  std::function<void()> onUpdate;
  void Put(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnCreate() override { Put("Create"); }
  void OnEnable() override { Put("Enable"); }
  void OnStart() override { Put("Start"); }
  void OnFixedStep() override { Put("Fixed"); }
  // The entry is written before the hook runs, so whatever the hook causes is logged after this
  // component's own Update.
  void OnUpdate() override {
    Put("Update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override { Put("Late"); }
  void OnDisable() override { Put("Disable"); }
  void OnDestroy() override { Put("Destroy"); }
};

// Builds the object detached, so the recorder sees its own creation when it goes live.
Recorder* Spawn(Scene& scene, Log_& log, const std::string& tag, GameObject* parent = nullptr) {
  auto obj = std::make_unique<GameObject>(tag);
  auto* r = obj->AddComponent<Recorder>();
  r->log = &log;
  r->tag = tag;
  // Joining the scene is what sets off Create and Enable, so the log and tag have to be in place
  // before this point or both entries would be lost.
  if (parent) parent->AdoptChild(std::move(obj));
  else scene.AddRoot(std::move(obj));
  return r;
}

class LifecycleTest : public WorldTest {
 protected:
  // The expected logs rely on this step: they hold exactly one Fixed entry per recorder for each
  // frame.
  void SetUp() override { Time::SetFixedDeltaTime(1.f / 60.f); }
  // The scenes go while the log still exists: their disable callbacks write into it.
  void TearDown() override { world.GetEngine().Scenes().UnloadAll(); }
  Log_ log;
};

TEST_F(LifecycleTest, FullLifeInFrameOrder) {
  Recorder* r = Spawn(world.GetScene(), log, "A");
  EXPECT_EQ(log, (Log_{"A:Create", "A:Enable"}));
  log.clear();
  world.Step();
  EXPECT_EQ(log, (Log_{"A:Start", "A:Fixed", "A:Update", "A:Late"}));
  log.clear();
  Destroy(r->GetGameObject());
  EXPECT_TRUE(log.empty()) << "destroy is deferred";
  world.Step();
  // The doomed object still gets a complete frame; Disable and Destroy come only after its Late.
  EXPECT_EQ(log, (Log_{"A:Fixed", "A:Update", "A:Late", "A:Disable", "A:Destroy"}));
}

TEST_F(LifecycleTest, ActivationPropagatesThroughHierarchy) {
  Recorder* parent = Spawn(world.GetScene(), log, "P");
  Spawn(world.GetScene(), log, "C", parent->GetGameObject());
  world.Step();
  log.clear();
  GameObject* p = parent->GetGameObject();
  p->SetActive(false);
  // The parent comes before the child, and both callbacks have run by the time SetActive returns,
  // with no frame in between.
  EXPECT_EQ(log, (Log_{"P:Disable", "C:Disable"}));
  log.clear();
  // This logs nothing, as the child is already inactive through its parent. It shows when the
  // parent comes back: the child's own flag now keeps it off.
  p->GetChild(0)->SetActive(false);  // child inactive in itself too
  p->SetActive(true);
  EXPECT_EQ(log, (Log_{"P:Enable"}));
  log.clear();
  p->GetChild(0)->SetActive(true);
  EXPECT_EQ(log, (Log_{"C:Enable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotCreatedUntilActivated) {
  auto obj = std::make_unique<GameObject>("X");
  obj->SetActive(false);
  auto* r = obj->AddComponent<Recorder>();
  r->log = &log;
  r->tag = "X";
  GameObject* go = world.GetScene().AddRoot(std::move(obj));
  // No number of frames brings Create while the object is inactive; the first activation then runs
  // the whole starting sequence.
  world.Step(3);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  world.Step();
  EXPECT_EQ(log, (Log_{"X:Create", "X:Enable", "X:Start", "X:Fixed", "X:Update", "X:Late"}));
}

TEST_F(LifecycleTest, ChangesDuringUpdate) {
  // A spawns B and destroys C from inside its update; B starts on the next frame and C
  // still finishes this frame before it goes.
  Recorder* a = Spawn(world.GetScene(), log, "A");
  Recorder* c = Spawn(world.GetScene(), log, "C");
  world.Step();
  log.clear();
  a->onUpdate = [&] {
    Spawn(world.GetScene(), log, "B");
    Destroy(c->GetGameObject());
    a->onUpdate = nullptr;
  };
  world.Step();
  // B is created and enabled at once, inside A's update, yet gets no Update or Late in this frame.
  // C is already marked for destruction but still gets both before it goes.
  EXPECT_EQ(log, (Log_{"A:Fixed", "C:Fixed", "A:Update", "B:Create", "B:Enable", "C:Update", "A:Late", "C:Late",
                       "C:Disable", "C:Destroy"}));
  log.clear();
  world.Step();
  EXPECT_EQ(log, (Log_{"B:Start", "A:Fixed", "B:Fixed", "A:Update", "B:Update", "A:Late", "B:Late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartUntilEnabled) {
  auto obj = std::make_unique<GameObject>("D");
  auto* r = obj->AddComponent<Recorder>();
  r->log = &log;
  r->tag = "D";
  r->SetEnabled(false);
  world.GetScene().AddRoot(std::move(obj));
  world.Step(2);
  // Create needs only an active object. Enable and Start also wait for the component itself to be
  // enabled.
  EXPECT_EQ(log, (Log_{"D:Create"}));
  log.clear();
  r->SetEnabled(true);
  world.Step();
  EXPECT_EQ(log, (Log_{"D:Enable", "D:Start", "D:Fixed", "D:Update", "D:Late"}));
}

TEST_F(WorldTest, HandlesReadNullOnceDestroyed) {
  GameObject* go = world.Create("H");
  auto* t = go->AddComponent<Recorder>();
  Handle<GameObject> hObj(go);
  Handle<Recorder> hComp(t);
  // A handle typed as the base class has to go null together with the one typed as the derived
  // class.
  Handle<Component> hBase(t);
  Destroy(go);
  EXPECT_TRUE(hObj) << "still there until the end of the frame";
  world.Step();
  EXPECT_FALSE(hObj);
  EXPECT_FALSE(hComp);
  EXPECT_FALSE(hBase);
  EXPECT_TRUE(hComp.IsDangling());
  // A new object reusing the slot is not reachable through the old handle.
  GameObject* other = world.Create("Other");
  EXPECT_EQ(hObj.Get(), nullptr);
  EXPECT_NE(Handle<GameObject>(other).Get(), nullptr);
}

TEST_F(WorldTest, DestroyingAComponentAlone) {
  GameObject* go = world.Create("H");
  Log_ log;
  auto* r = go->AddComponent<Recorder>();
  r->log = &log;
  r->tag = "R";
  world.Step();
  log.clear();
  Destroy(r);
  world.Step();
  // The transform isn't part of this count: GetComponent<Transform> can find it, as the lookup
  // test shows, yet an object without added components counts 0.
  EXPECT_EQ(go->ComponentCount(), 0u);
  EXPECT_EQ(log.back(), "R:Destroy");
  EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(WorldTest, LifetimeDisposablesGoWithTheComponent) {
  struct Holder : Component {
    void Hold(DisposablePtr d) { _lifetimeDisposables.Add(std::move(d)); }
  };
  GameObject* go = world.Create("H");
  int disposed = 0;
  // The test never disposes the item itself, so the count can only come from the component's own
  // list when its object is destroyed.
  go->AddComponent<Holder>()->Hold(Disposable::Create([&] { ++disposed; }));
  Destroy(go);
  world.Step();
  EXPECT_EQ(disposed, 1);
}

TEST_F(WorldTest, ComponentLookup) {
  struct IThing {
    virtual ~IThing() = default;
  };
  struct Thing : Component, IThing {};
  struct Other : Component {};
  GameObject* root = world.Create("Root");
  GameObject* mid = root->CreateChild("Mid");
  GameObject* leaf = mid->CreateChild("Leaf");
  auto* thing = root->AddComponent<Thing>();
  auto* hidden = leaf->AddComponent<Other>();
  mid->SetActive(false);
  // The search goes by interface: IThing is no Component, so the match is the Thing two levels up,
  // seen through its other base.
  EXPECT_EQ(leaf->GetComponentInParent<IThing>(true), thing);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr) << "inactive children are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), hidden);
  // Find takes a path relative to the object it is called on, while Path() starts with the root's
  // own name.
  EXPECT_EQ(root->Find("Mid/Leaf"), leaf);
  EXPECT_EQ(root->Find("Mid/Nope"), nullptr);
  EXPECT_EQ(leaf->Path(), "Root/Mid/Leaf");
  EXPECT_EQ(root->GetComponent<Transform>(), root->GetTransform());
}

}  // namespace
}  // namespace eng
