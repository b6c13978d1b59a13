// The "Controls" maps and the mouse-and-keyboard control: the movement vector, the right
// button's drag and cursor lock, firing on press only, and which maps start enabled.
#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "game/prototype/InputManager.h"
#include "game/prototype/MouseAndKeyboardControl.h"
#include "tests/support/TestWorld.h"

namespace game::proto {
namespace {

// Feeds key, button and mouse events to the shared input system, steps the world by a frame, then
// checks what the control made of them. SetUp subscribes to the control's streams and turns them
// into three counters and a list of deltas, while the movement vector is read straight from its
// property. Feeding alone is not enough: the tests step the world before they look at a result. A
// fed key or button stays down until its release is fed.
class PrototypeInputTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    input.Initialize();
    control.Initialize();
    subs.Add(control.Fire().Subscribe([this](const eng::Unit&) { ++fired; }));
    subs.Add(control.RMB_Pressed().Subscribe([this](const eng::Unit&) { ++pressed; }));
    subs.Add(control.RMB_Released().Subscribe([this](const eng::Unit&) { ++released; }));
    subs.Add(control.RMB_DeltaChanged().Subscribe([this](const eng::Vec2& d) { deltas.push_back(d); }));
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they are dropped before the control that raises them
    // is disposed.
    subs.Dispose();
    control.Dispose();
  }
  eng::InputSystem& In() { return eng::InputSystem::Get(); }
  eng::Vec2 Move() const { return control.MoveDirection().Value(); }

  InputManager input;
  // Built from input, which therefore has to stay declared above it: members are constructed in
  // order of declaration.
  MouseAndKeyboardControl control{input};
  eng::CompositeDisposable subs;
  int fired = 0, pressed = 0, released = 0;
  std::vector<eng::Vec2> deltas;
};

TEST_F(PrototypeInputTest, OnlyTheMouseAndKeyboardMapsStartEnabled) {
  EXPECT_TRUE(input.Mouse().IsEnabled());
  EXPECT_TRUE(input.Keyboard().IsEnabled());
  EXPECT_FALSE(input.Touch().IsEnabled());
  EXPECT_FALSE(input.DevCheats().IsEnabled());
}

TEST_F(PrototypeInputTest, MovementKeysAddUpAndOppositesCancel) {
  In().FeedKey(eng::Key::W, true);
  In().FeedKey(eng::Key::D, true);
  world.Step();
  EXPECT_EQ(Move(), eng::Vec2(1, 1)) << "not normalised";
  In().FeedKey(eng::Key::W, false);
  world.Step();
  EXPECT_EQ(Move(), eng::Vec2(1, 0));
  In().FeedKey(eng::Key::A, true);
  world.Step();
  EXPECT_EQ(Move(), eng::Vec2(0, 0)) << "A and D held together cancel";
  // S goes down and D comes up within one frame. A is still held from the step before, so A and S
  // remain and give (-1, -1).
  In().FeedKey(eng::Key::S, true);
  In().FeedKey(eng::Key::D, false);
  world.Step();
  EXPECT_EQ(Move(), eng::Vec2(-1, -1));
}

TEST_F(PrototypeInputTest, TheRightButtonPressArrivesAFrameLaterAndDeltasFlowFromThePress) {
  In().FeedMouseMove({200, 100}, {0, 0});
  world.Step();
  In().FeedMouseButton(eng::MouseButton::Right, true);
  // Fed in the same frame as the press: the position kept for the lock is this one, not the
  // earlier (200, 100).
  In().FeedMouseMove({205, 98}, {5, -2});
  world.Step();
  EXPECT_EQ(pressed, 0) << "the press is raised on the next frame";
  EXPECT_TRUE(In().IsCursorLocked());
  EXPECT_FALSE(In().IsCursorVisible());
  EXPECT_EQ(control.MousePosBeforeLock(), eng::Vec2(205, 98));
  ASSERT_FALSE(deltas.empty()) << "the delta of the press frame itself is forwarded";
  EXPECT_EQ(deltas[0], eng::Vec2(5, -2));
  world.Step();
  EXPECT_EQ(pressed, 1);
  In().FeedMouseButton(eng::MouseButton::Right, false);
  world.Step();
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(In().IsCursorLocked());
  EXPECT_TRUE(In().IsCursorVisible());
  // Empties what the drag collected, so that a delta found below can only come from the move after
  // the release.
  deltas.clear();
  In().FeedMouseMove({240, 90}, {35, -8});
  world.Step();
  EXPECT_TRUE(deltas.empty()) << "no drag, no deltas";
}

TEST_F(PrototypeInputTest, TheLeftButtonFiresOnPressOnlyAndZOnEachPress) {
  In().FeedMouseButton(eng::MouseButton::Left, true);
  world.Step();
  EXPECT_EQ(fired, 1);
  In().FeedMouseButton(eng::MouseButton::Left, false);
  world.Step();
  EXPECT_EQ(fired, 1) << "the release does not fire";
  // Each press needs its own release and frames in between. Three presses on top of the one left
  // click make 4.
  for (int i = 0; i < 3; ++i) {
    In().FeedKey(eng::Key::Z, true);
    world.Step();
    In().FeedKey(eng::Key::Z, false);
    world.Step();
  }
  EXPECT_EQ(fired, 4);
}

}  // namespace
}  // namespace game::proto
