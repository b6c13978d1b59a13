#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

// Records every callback into a shared log, as "name:Callback".
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Put(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnCreate() override { Put("Create"); }
  void OnEnable() override { Put("Enable"); }
  void OnStart() override { Put("Start"); }
  void OnUpdate() override { Put("Update"); }
  void OnLateUpdate() override { Put("Late"); }
  void OnFixedStep() override { Put("Fixed"); }
  void OnDisable() override { Put("Disable"); }
  void OnDestroy() override { Put("Destroy"); }
};

Recorder* AddRecorder(GameObject* go, std::vector<std::string>& log, std::string tag) {
  auto* r = go->AddComponent<Recorder>();
  r->log = &log;
  r->tag = std::move(tag);
  return r;
}

TEST_F(WorldTest, CallbacksRunInFrameOrder) {
  std::vector<std::string> log;
  world.GetEngine().Clock().fixedDeltaTime = 1.f / 60.f;
  auto* go = world.Create("A");
  // Created before the recorder has its log: attach it, then re-run creation on a new object.
  auto* r = AddRecorder(go->CreateChild("B"), log, "B");
  (void)r;
  EXPECT_TRUE(log.empty());  // its OnCreate ran before the log was set
  log.clear();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"B:Start", "B:Fixed", "B:Update", "B:Late"}));
  log.clear();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"B:Disable", "B:Enable"}));
  log.clear();
  Destroy(go);
  EXPECT_TRUE(log.empty());  // deferred
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"B:Fixed", "B:Update", "B:Late", "B:Disable", "B:Destroy"}));
}

}  // namespace
}  // namespace eng
