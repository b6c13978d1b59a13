/*
 * Drives InputSystem with fed keys, buttons and fingers, and checks both its own per-frame state
 * and the action maps built on top of it. Input is fed first and becomes visible in the next
 * world.Step(), where a Tick hook or an action listener picks it up. An asset read from JSON
 * reacts only after UpdateEachFrame has tied it to the engine and the map in question has been
 * enabled. The definition tests stop at FromJson and compare the errors it collects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

// The raw string needs the json delimiter because "Press(behavior=1)" contains a parenthesis
// followed by a quote, which would end a plain raw string early. Fire has two bindings, and both
// the press and the release action listen to W, so the tests can tell bindings and interactions
// apart.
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
  // A is a real press fed beside the repeat of W, which shows that the frame does report new
  // presses.
  In().FeedKey(Key::A, true);
  // Each flag starts at the opposite of what is expected, so the test fails if the hook does not
  // run.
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
  std::vector<ContentError> errors;
  auto asset = InputActionAsset::FromJson(kControls, "controls.json", errors);
  ASSERT_TRUE(asset) << JoinErrors(errors);
  // The maps start disabled, so tying the asset to the frame is not enough to make its actions
  // fire.
  asset->UpdateEachFrame(world.GetEngine(), In());
  auto* keyboard = asset->FindMap("Keyboard");
  auto* mouse = asset->FindMap("Mouse");
  std::vector<std::string> log;
  auto d1 = keyboard->FindAction("Fire")->Performed().Subscribe([&](auto&) { log.push_back("fire"); });
  auto d2 = keyboard->FindAction("Fire")->Canceled().Subscribe([&](auto&) { log.push_back("fire-cancel"); });
  auto d3 = keyboard->FindAction("MoveForwardPress")->Performed().Subscribe([&](auto&) { log.push_back("w+"); });
  auto d4 = keyboard->FindAction("MoveForwardRelease")->Performed().Subscribe([&](auto&) { log.push_back("w-"); });
  // The cast drops the decimals, so a delta of 7.0 is logged as "d7".
  auto d5 = mouse->FindAction("MRB_Delta")->Performed().Subscribe([&](auto& c) { log.push_back("d" + std::to_string(int(c.ReadVector2().x))); });

  In().FeedKey(Key::W, true);  // map still disabled: nothing
  world.Step();
  EXPECT_TRUE(log.empty());
  keyboard->Enable();
  In().FeedKey(Key::W, false);  // a release whose press was not seen still reports
  In().FeedKey(Key::Z, true);
  world.Step();
  // W was fed before Z, yet "fire" comes first: the log follows the order of the actions in
  // kControls, not the order of the input. MoveForwardPress stays silent, since W only came up.
  EXPECT_EQ(log, (std::vector<std::string>{"fire", "w-"}));
  log.clear();
  In().FeedKey(Key::Z, false);
  In().FeedMouseButton(MouseButton::Left, true);
  In().FeedMouseMove({10, 10}, {5, 0});  // mouse map disabled: no delta
  world.Step();
  // Z goes up and the left button goes down in the same frame. Fire reports the cancel from one
  // binding and then the press from the other, instead of treating the two as one unbroken hold.
  EXPECT_EQ(log, (std::vector<std::string>{"fire-cancel", "fire"}));
  log.clear();
  mouse->Enable();
  In().FeedMouseMove({20, 10}, {7, 0});
  world.Step();
  // The second step has no mouse movement, so the delta falls from 7 to 0 and the listener hears
  // "d0".
  world.Step();  // delta back to zero is a change too
  EXPECT_EQ(log, (std::vector<std::string>{"d7", "d0"}));
  log.clear();
  // Only the Performed listener goes. The Canceled listener d2 stays, so the release below still
  // reaches the log.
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
      {"{", "bad.json: line 1"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "<Keyboard>/nokey"}]}]}]})",
       "bad.json: maps[0].actions[0].bindings[0].path: unknown control"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Stick"}]}]})", "bad.json: maps[0].actions[0].type: expected"},
      {R"json({"maps": [{"name": "M", "actions": [{"name": "A", "interactions": "Hold"}]}]})json",
       "bad.json: maps[0].actions[0].interactions: unknown interaction"},
      {R"({"name": "Controls"})", "bad.json: maps: missing"},
      {R"({"maps": [{"actions": []}]})", "bad.json: maps[0].name: missing"},
      {R"({"maps": [{"name": 3}]})", "bad.json: maps[0].name: expected a string"},
  };
  for (const auto& c : cases) {
    // A fresh list for each case keeps an earlier error from satisfying a later fragment.
    std::vector<ContentError> errors;
    EXPECT_FALSE(InputActionAsset::FromJson(c.json, "bad.json", errors));
    EXPECT_NE(JoinErrors(errors).find(c.fragment), std::string::npos) << JoinErrors(errors);
  }
}

// One pass reports every fault of a file, each at its own path, and reading alone hooks
// nothing into the frame.
TEST_F(InputTest, EveryErrorOfADefinitionIsReported) {
  // Six faults in all. The first action has three of them, so a bad type must not stop the reader
  // from looking at the bindings, and the fault in the second map shows that it goes on past the
  // first.
  constexpr const char* kBad = R"json({"maps": [
    {"name": "Keyboard", "actions": [
      {"name": "Fire", "type": "Stick", "bindings": [{"path": "<Keyboard>/nokey"}, {"path": "<Keyboard>/z", "interactions": "Hold"}]},
      {"type": "Button", "colour": "red"}
    ]},
    {"name": "Mouse", "actions": [{"name": "Look", "bindings": [{}]}]}
  ]})json";
  std::vector<ContentError> errors;
  EXPECT_FALSE(InputActionAsset::FromJson(kBad, "controls.json", errors));
  std::vector<std::string> lines;
  for (const auto& e : errors) lines.push_back(e.ToString());
  // Sorting keeps the test independent of the order in which the reader finds the faults.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "controls.json: maps[0].actions[0].bindings[0].path: unknown control \"<Keyboard>/nokey\"",
                       "controls.json: maps[0].actions[0].bindings[1].interactions: unknown interaction \"Hold\"",
                       "controls.json: maps[0].actions[0].type: expected \"Button\", \"PassThrough\" or \"Value\", got \"Stick\"",
                       "controls.json: maps[0].actions[1].colour: unknown field",
                       "controls.json: maps[0].actions[1].name: missing",
                       "controls.json: maps[1].actions[0].bindings[0].path: missing",
                   }));

  const size_t hooksBefore = world.GetEngine().HookCount(FramePhase::Input);
  errors.clear();
  auto good = InputActionAsset::FromJson(kControls, "controls.json", errors);
  ASSERT_TRUE(good) << JoinErrors(errors);
  EXPECT_EQ(world.GetEngine().HookCount(FramePhase::Input), hooksBefore) << "reading a definition must not hook into the frame";
}

// Each subscription to an action's streams is gone once disposed: an action that outlives
// many listeners keeps none of the dead ones, and a live one still hears.
TEST_F(InputTest, DisposedSubscribersAreDropped) {
  std::vector<ContentError> errors;
  auto asset = InputActionAsset::FromJson(kControls, "controls.json", errors);
  ASSERT_TRUE(asset) << JoinErrors(errors);
  asset->UpdateEachFrame(world.GetEngine(), In());
  asset->FindMap("Keyboard")->Enable();
  InputAction* fire = asset->FindMap("Keyboard")->FindAction("Fire");
  int heard = 0;
  auto live = fire->Performed().Subscribe([&](const InputAction::Context&) { ++heard; });
  for (int i = 0; i < 500; ++i) {
    // Each turn adds and drops one listener on both streams, 1000 in total. If dead ones were
    // kept, the count below would be far above the single live listener.
    fire->Performed().Subscribe([](const InputAction::Context&) {})->Dispose();
    fire->Canceled().Subscribe([](const InputAction::Context&) {})->Dispose();
  }
  EXPECT_EQ(fire->SubscriberCount(), 1u);
  // Disposed from inside a delivery: dropped once the delivery unwinds.
  DisposablePtr self;
  // The handle is declared before it is assigned because the listener captures it by reference. It
  // is filled by the time the key press delivers the event.
  self = fire->Performed().Subscribe([&](const InputAction::Context&) { self->Dispose(); });
  In().FeedKey(Key::Z, true);
  world.Step();
  // The live listener hears the press although another one leaves during the same delivery.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(fire->SubscriberCount(), 1u);
}

TEST_F(InputTest, FingersArePointersOfTheirOwn) {
  In().FeedFinger(7, {100, 200}, true);
  In().FeedFinger(9, {300, 50}, true);
  std::vector<Pointer> seen;
  world.GetEngine().AddHook(FramePhase::Tick, [&] {
    // Copies the pointers out during the frame, so the checks can run after Step has returned.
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
  // The delta is the move since the last frame: 110 - 100 and 260 - 200.
  EXPECT_EQ(seen[0].Delta, Vec2(10, 60));
  EXPECT_FALSE(seen[0].Pressed);
  // A lifted finger stays in the list for one more frame, so that its release can be seen.
  EXPECT_TRUE(seen[1].Released);
  world.Step();
  EXPECT_EQ(seen.size(), 1u) << "a lifted finger is gone the frame after";
}

}  // namespace
}  // namespace eng
