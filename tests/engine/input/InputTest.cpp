#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

constexpr const char* kControls = R"json({
  "name": "Controls",
  "maps": [
    {"name": "Keyboard", "actions": [
      {"name": "Fire", "type": "Button", "bindings": [{"path": "<Keyboard>/z"}, {"path": "<Mouse>/leftButton", "interactions": "Press"}]},
      {"name": "MoveForwardPress", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Keyboard>/w"}]},
      {"name": "MoveForwardRelease", "type": "Button", "interactions": "Press(behavior=1)", "bindings": [{"path": "<Keyboard>/w"}]}
    ]},
    {"name": "Mouse", "actions": [
      {"name": "MRB_Delta", "type": "PassThrough", "bindings": [{"path": "<Mouse>/delta"}]},
      {"name": "MRB_Press", "type": "Button", "interactions": "Press", "bindings": [{"path": "<Mouse>/rightButton"}]}
    ]}
  ]})json";

class InputTest : public WorldTest {
 protected:
  InputSystem& In() { return InputSystem::Get(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndRepeatIsDropped) {
  In().FeedKey(Key::W, true);
  world.Step();
  // Flags are cleared at the end of the frame; read them during the next one.
  In().FeedKey(Key::W, true, /*isRepeat=*/true);
  In().FeedKey(Key::A, true);
  bool wDown = true, aDown = false, wHeld = false;
  world.GetEngine().AddHook(FramePhase::Tick, [&] {
    wDown = In().GetKeyDown(Key::W);
    aDown = In().GetKeyDown(Key::A);
    wHeld = In().GetKey(Key::W);
  });
  world.Step();
  EXPECT_FALSE(wDown) << "auto-repeat is not a new press";
  EXPECT_TRUE(aDown);
  EXPECT_TRUE(wHeld);
}

TEST_F(InputTest, ActionsReportPressReleaseAndValues) {
  std::string error;
  auto asset = InputActionAsset::FromJson(kControls, error);
  ASSERT_TRUE(asset) << error;
  auto* keyboard = asset->FindMap("Keyboard");
  auto* mouse = asset->FindMap("Mouse");
  std::vector<std::string> log;
  auto d1 = keyboard->FindAction("Fire")->OnPerformed([&](auto&) { log.push_back("fire"); });
  auto d2 = keyboard->FindAction("Fire")->OnCanceled([&](auto&) { log.push_back("fire-cancel"); });
  auto d3 = keyboard->FindAction("MoveForwardPress")->OnPerformed([&](auto&) { log.push_back("w+"); });
  auto d4 = keyboard->FindAction("MoveForwardRelease")->OnPerformed([&](auto&) { log.push_back("w-"); });
  auto d5 = mouse->FindAction("MRB_Delta")->OnPerformed([&](auto& c) { log.push_back("d" + std::to_string(int(c.ReadVector2().x))); });

  In().FeedKey(Key::W, true);  // map still disabled: nothing
  world.Step();
  EXPECT_TRUE(log.empty());
  keyboard->Enable();
  In().FeedKey(Key::W, false);  // a release whose press was not seen still reports
  In().FeedKey(Key::Z, true);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fire", "w-"}));
  log.clear();
  In().FeedKey(Key::Z, false);
  In().FeedMouseButton(MouseButton::Left, true);
  In().FeedMouseMove({10, 10}, {5, 0});  // mouse map disabled: no delta
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fire-cancel", "fire"}));
  log.clear();
  mouse->Enable();
  In().FeedMouseMove({20, 10}, {7, 0});
  world.Step();
  world.Step();  // delta back to zero is a change too
  EXPECT_EQ(log, (std::vector<std::string>{"d7", "d0"}));
  log.clear();
  d1->Dispose();
  In().FeedMouseButton(MouseButton::Left, false);
  In().FeedMouseButton(MouseButton::Left, true);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fire-cancel"})) << "disposed listener hears nothing";
}

TEST_F(InputTest, BadDefinitionsNameThePath) {
  struct Case {
    const char* json;
    const char* fragment;
  } cases[] = {
      {"{", "malformed"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "<Keyboard>/nokey"}]}]}]})",
       "maps[0].actions[0].bindings[0].path: unknown control"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Stick"}]}]})", "maps[0].actions[0].type"},
      {R"json({"maps": [{"name": "M", "actions": [{"name": "A", "interactions": "Hold"}]}]})json", "unknown interaction"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputActionAsset::FromJson(c.json, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST_F(InputTest, FingersArePointersOfTheirOwn) {
  In().FeedFinger(7, {100, 200}, true);
  In().FeedFinger(9, {300, 50}, true);
  std::vector<Pointer> seen;
  world.GetEngine().AddHook(FramePhase::Tick, [&] {
    seen.assign(In().Pointers().begin(), In().Pointers().end());
  });
  world.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Id, 7);
  EXPECT_TRUE(seen[0].Pressed);
  In().FeedFingerMove(7, {110, 260});
  In().FeedFinger(9, {300, 50}, false);
  world.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Delta, Vec2(10, 60));
  EXPECT_FALSE(seen[0].Pressed);
  EXPECT_TRUE(seen[1].Released);
  world.Step();
  EXPECT_EQ(seen.size(), 1u) << "a lifted finger is gone the frame after";
}

}  // namespace
}  // namespace eng
