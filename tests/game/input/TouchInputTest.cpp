/*
 * Drives aim areas, fire buttons and auto-rotate strips with simulated fingers and a mouse, and
 * checks the drag steps and key values that come out. The touch tests lay out their elements
 * first, then call StartInput, then Record where a history is wanted, and only then feed touches.
 * Aim steps arrive through OnDrag, button states through Key, and CurTouchType tells which kind of
 * area owns the aim touch. Rectangles are given as x, y, width and height. The last test stands
 * apart: it builds an InputManager of its own and feeds it a keyboard key.
 */
#include <gtest/gtest.h>

#include "engine/rx/Operators.h"
#include "game/input/AutoRotateSensor.h"
#include "game/input/InputManager.h"
#include "tests/game/input/InputFixture.h"

namespace game::test {
namespace {

class TouchInputTest : public InputFixture {
 protected:
  // Records every aim step and every value of the fire key.
  void Record() {
    // Record has to run after StartInput in these tests, and a drag step fed before it is missing
    // from the history.
    subs += input->OnDrag().Subscribe([this](const eng::Vec2& d) { drags.push_back(d); });
    // Subscribing to the key delivers its current value at once, so the recorded history starts
    // with a false before any touch. The expected lists below count that entry.
    subs += input->Key(EKey::Fire).Subscribe([this](const bool& v) { fire.push_back(v); });
  }
  eng::CompositeDisposable subs;
  std::vector<eng::Vec2> drags;
  std::vector<bool> fire;
};

TEST_F(TouchInputTest, DragStepsAreMeasuredInReferenceWidthsOfTheScreenHeight) {
  struct Case {
    eng::Vec2 pixels;
    float height;
    eng::Vec2 step;
  } cases[] = {
      {{0, 540}, 1080, {0, 0.28125f}},      // half the height, over 16/9
      {{1920, 0}, 1080, {1.f, 0}},          // one 16:9 width of a 1080 screen
      {{-1440, 720}, 720, {-1.125f, 0.5625f}},
      {{100, 100}, 0, {0, 0}},              // no screen: no step rather than a division by zero
  };
  for (const Case& c : cases) {
    // The step is pixels / height / (16/9) on both axes. For -1440 px on a 720 px screen that is
    // -2 / 1.7778 = -1.125, and for 720 px it is 1 / 1.7778 = 0.5625. Dividing both axes by the
    // height keeps equal finger travel equal in both directions.
    const eng::Vec2 step = DragHandler::ToDragStep(c.pixels, c.height);
    EXPECT_NEAR(step.x, c.step.x, 1e-6f) << c.pixels.x << "," << c.pixels.y << " on " << c.height;
    EXPECT_NEAR(step.y, c.step.y, 1e-6f) << c.pixels.x << "," << c.pixels.y << " on " << c.height;
  }

  // The same through a finger on an aim area: 540 px up on a 1080 px screen.
  AimArea("Aim", {0, 0, 1920, 1080});
  StartInput();
  Record();
  FingerDown(1, {960, 200});
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::Normal);
  FingerMove(1, {960, 740});
  // One move must give exactly one step; the press itself adds none.
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_NEAR(drags[0].y, 0.28125f, 1e-6f);
  EXPECT_NEAR(drags[0].x, 0.f, 1e-6f);
  FingerUp(1, {960, 740});
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::None);
}

TEST_F(TouchInputTest, ASecondFingerOnTheAimAreaNeitherDoublesTheAimNorEndsTheDrag) {
  AimArea("Aim", {0, 0, 1920, 1080});
  StartInput();
  Record();
  FingerDown(1, {500, 500});
  FingerDown(2, {1500, 500});
  FingerMove(2, {1500, 600});  // the second finger's drag is not an aim step
  EXPECT_TRUE(drags.empty());
  FingerUp(2, {1500, 600});    // nor does its lift give the touch back
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::Normal);
  // The first finger still owns the drag after the other came and went. Its 54 px rise gives 54 /
  // 1080 / (16/9) = 0.028125.
  FingerMove(1, {500, 554});
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_NEAR(drags[0].y, 54.f / 1080.f / DragHandler::kReferenceAspect, 1e-6f);
  FingerUp(1, {500, 554});
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::None);
}

TEST_F(TouchInputTest, ASecondAreaCannotClaimATouchAnotherOwns) {
  // The two areas meet at x = 960, so finger 1 at x = 100 lands on the first and finger 2 at x =
  // 1500 on the second. Different touch types make a wrongly granted claim visible in
  // CurTouchType.
  AimArea("Normal", {0, 0, 960, 1080}, ETouchType::Normal);
  AimArea("Zoom", {960, 0, 960, 1080}, ETouchType::Zoom);
  StartInput();
  Record();
  FingerDown(1, {100, 100});
  FingerDown(2, {1500, 100});
  FingerMove(2, {1500, 300});
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::Normal);
  EXPECT_TRUE(drags.empty());
  FingerUp(1, {100, 100});
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::None);
  FingerMove(2, {1500, 400});  // the touch is free, but this finger never claimed it
  EXPECT_TRUE(drags.empty());
}

TEST_F(TouchInputTest, DisablingTheOwningAreaGivesTheTouchBack) {
  DragHandler* area = AimArea("Aim", {0, 0, 1920, 1080});
  StartInput();
  FingerDown(1, {100, 100});
  ASSERT_EQ(input->CurTouchType().Value(), ETouchType::Normal);
  // No finger is lifted here, so the release has to come from the area being disabled. Otherwise
  // the touch would stay owned by an area that can no longer end it.
  area->GetGameObject()->SetActive(false);
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::None);
}

TEST_F(TouchInputTest, TwoFingersAimWithOneAndHoldFireWithTheOther) {
  AimArea("Aim", {0, 0, 1920, 1080});
  Button("Fire", {1600, 100, 200, 200}, EKey::Fire);  // made after the area: on top of it
  StartInput();
  Record();
  FingerDown(1, {400, 500});
  FingerDown(2, {1700, 200});
  EXPECT_TRUE(Key(EKey::Fire));
  // Each of these two moves covers 192 px, a step of 192 / 1080 / (16/9) = 0.1.
  FingerMove(1, {592, 500});
  FingerMove(1, {784, 500});
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_NEAR(drags[0].x, 192.f / 1080.f / DragHandler::kReferenceAspect, 1e-6f);
  EXPECT_TRUE(Key(EKey::Fire)) << "aiming does not let go of the fire button";
  FingerUp(2, {1700, 200});
  EXPECT_FALSE(Key(EKey::Fire));
  EXPECT_EQ(input->CurTouchType().Value(), ETouchType::Normal) << "lifting the fire finger leaves the aim alone";
  FingerMove(1, {800, 500});
  EXPECT_EQ(drags.size(), 3u);
  // The list holds the value at subscription, the press and the lift. The aim moves in between
  // must add nothing, not even a repeated true.
  EXPECT_EQ(fire, (std::vector<bool>{false, true, false}));
}

TEST_F(TouchInputTest, FireButtonHeldByAnyFingerAndReleasedBySlidingOff) {
  // The button covers x 800 to 1000 and y 400 to 600, so both fingers start inside it and x = 1500
  // is well outside.
  MobileButton* button = Button("Fire", {800, 400, 200, 200}, EKey::Fire);
  StartInput();
  FingerDown(1, {850, 450});
  FingerDown(2, {950, 550});
  FingerUp(1, {850, 450});
  EXPECT_TRUE(Key(EKey::Fire)) << "the second finger still holds it";
  FingerMove(2, {1500, 550});  // slides off
  EXPECT_FALSE(Key(EKey::Fire));
  FingerMove(2, {900, 500});  // and back on
  EXPECT_TRUE(Key(EKey::Fire));
  FingerUp(2, {900, 500});
  EXPECT_FALSE(Key(EKey::Fire));

  // With this flag set, only a press that begins on the button and the lift of that same finger
  // change the key. Finger 3 tests sliding on, finger 4 sliding off. The flag is changed while no
  // finger is down, so no hold from the first half carries over.
  button->DontHandleEnterAndExit = true;
  FingerDown(3, {1500, 500});
  FingerMove(3, {900, 500});
  EXPECT_FALSE(Key(EKey::Fire)) << "sliding on does not press";
  FingerUp(3, {900, 500});
  FingerDown(4, {900, 500});
  FingerMove(4, {1500, 500});
  EXPECT_TRUE(Key(EKey::Fire)) << "sliding off does not release";
  FingerUp(4, {1500, 500});
  EXPECT_FALSE(Key(EKey::Fire));
}

TEST_F(TouchInputTest, AFingerThatSlidOnAndLiftsOverTheButtonReleasesIt) {
  AimArea("Aim", {0, 0, 1920, 1080});
  Button("Fire", {800, 400, 200, 200}, EKey::Fire);
  StartInput();
  Record();
  FingerDown(1, {300, 500});  // pressed on the aim area, which then owns its release
  FingerMove(1, {900, 500});
  EXPECT_TRUE(Key(EKey::Fire));
  FingerUp(1, {900, 500});
  EXPECT_FALSE(Key(EKey::Fire));
}

TEST_F(TouchInputTest, TheMouseHoveringOverTheFireButtonNeverPressesIt) {
  AimArea("Aim", {0, 0, 1920, 1080});
  Button("Fire", {800, 400, 200, 200}, EKey::Fire);
  StartInput();
  Record();
  // The path enters the button at 850, leaves it at 1500, enters again at 900 and leaves at 100,
  // with no mouse button down. Only the value from subscribing may be recorded.
  for (float x : {100.f, 850.f, 900.f, 950.f, 1500.f, 900.f, 100.f}) MouseMove({x, 500});
  EXPECT_EQ(fire, (std::vector<bool>{false})) << "hovering in and out is not a press";
  // The mouse plays a finger: a click on the button holds it until the button comes up.
  MouseMove({900, 500});
  MouseButton(true);
  EXPECT_TRUE(Key(EKey::Fire));
  MouseButton(false);
  EXPECT_FALSE(Key(EKey::Fire));
  // Held down elsewhere and dragged over, it presses and lets go like a finger.
  MouseMove({300, 500});
  MouseButton(true);
  MouseMove({900, 500});
  EXPECT_TRUE(Key(EKey::Fire));
  MouseMove({1500, 500});
  EXPECT_FALSE(Key(EKey::Fire));
  MouseButton(false);
  // After the initial false come the click (true, false) and the drag across (true, false).
  // Letting the mouse button up at x = 1500 adds nothing, because sliding off had already released
  // the key.
  EXPECT_EQ(fire, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(TouchInputTest, KeysFollowTheirSensorsAndDisabledButtonsReportReleased) {
  MobileButton* left = Button("Left", {0, 0, 100, 1080}, EKey::AutoRotateLeft);
  MobileButton* fireA = Button("Fire A", {800, 400, 200, 200}, EKey::Fire);
  Button("Fire B", {1200, 400, 200, 200}, EKey::Fire);
  StartInput();
  for (EKey k : kAllKeys) EXPECT_FALSE(Key(k));
  // Three keys are expected although the buttons here name only two, so the count does not follow
  // the sensors.
  EXPECT_EQ(input->Keys().size(), 3u);
  FingerDown(1, {50, 500});
  EXPECT_TRUE(Key(EKey::AutoRotateLeft));
  EXPECT_FALSE(Key(EKey::Fire));
  // The finger is still down when the button is disabled. Both the key and the button's own count
  // of holders must drop, or the key would stay pressed with nothing left to release it.
  left->GetGameObject()->SetActive(false);
  EXPECT_FALSE(Key(EKey::AutoRotateLeft));
  EXPECT_EQ(left->HeldCount(), 0u);
  // Two buttons under one key: the last change wins.
  FingerDown(2, {900, 500});
  FingerDown(3, {1300, 500});
  // Fire B's release writes false over the true that Fire A set. Fire A's own state stays true,
  // which shows that the key is not an OR of its buttons.
  FingerUp(3, {1300, 500});
  EXPECT_FALSE(Key(EKey::Fire));
  EXPECT_TRUE(fireA->State.Value());
}

TEST_F(TouchInputTest, AutoRotateStripTakesItsShareOfTheCanvasWidthAndFadesWhileHeld) {
  eng::GameObject* strip = Element("Left Strip", {0, 0, 10, 1080});
  auto* group = strip->AddComponent<eng::CanvasGroup>();
  auto* sensor = strip->AddComponent<AutoRotateSensor>();
  sensor->Key = EKey::AutoRotateLeft;
  sensor->Group = group;
  sensor->TweenDuration = 0.5f;
  sensors.push_back(sensor);
  cameraConfig.AutoRotationWidth = 0.1f;
  // The injection is queued in pending instead of done here; the width and alpha checks right
  // after StartInput rely on it having happened by then.
  pending.push_back([this, sensor] { scope.Inject(*sensor); });
  StartInput();
  auto* rect = strip->GetComponent<eng::RectTransform>();
  // The strip was made 10 wide; 0.1 of the 1920 canvas gives 192, and the later 0.25 gives 480.
  EXPECT_FLOAT_EQ(rect->SizeDelta.x, 192.f);
  EXPECT_FLOAT_EQ(rect->SizeDelta.y, 1080.f) << "the height stays";
  EXPECT_FLOAT_EQ(group->Alpha, 0.f);
  cameraConfig.AutoRotationWidth = 0.25f;
  // The new width is a plain assignment, so the change has to be announced for the sensor to
  // resize.
  cameraConfig.OnChanged.Execute();
  EXPECT_FLOAT_EQ(rect->SizeDelta.x, 480.f);
  FingerDown(1, {20, 500});
  EXPECT_TRUE(Key(EKey::AutoRotateLeft));
  world.Step(40);
  EXPECT_FLOAT_EQ(group->Alpha, 1.f);
  FingerUp(1, {20, 500});
  // Ten steps must end inside the 0.5 fade and the 30 after them must carry it past its end. A
  // different TweenDuration or step length would need other counts.
  world.Step(10);
  EXPECT_GT(group->Alpha, 0.f);
  EXPECT_LT(group->Alpha, 1.f);
  world.Step(30);
  EXPECT_FLOAT_EQ(group->Alpha, 0.f);
}

TEST_F(TouchInputTest, ExtendedAimZoneStartsTheAreaAt17PercentOnceRemoteSettingsAreReady) {
  FakeRemoteConfig remote;
  // The settings start as not ready, with the option already on, so the first anchor check proves
  // that the area waits for readiness and not merely for the flag.
  remote.ready.SetValue(false);
  remote.ExtendedAimZoneOn = true;
  scope.BindInstance<IRemoteConfig>(remote);
  DragHandler* area = AimArea("Aim", {400, 0, 1520, 1080});
  StartInput();
  auto* rect = area->GetGameObject()->GetComponent<eng::RectTransform>();
  EXPECT_EQ(rect->AnchorMin, eng::Vec2(0, 0)) << "not before the settings are in";
  remote.ready.SetValue(true);
  EXPECT_EQ(rect->AnchorMin, eng::Vec2(0.17f, 0));
  // The area was placed at x = 400. Its offset has to be cleared along with the anchor change, or
  // the old position would be added to the new anchor.
  EXPECT_EQ(rect->AnchoredPosition, eng::Vec2(0, 0));
}

TEST_F(TouchInputTest, DevCheatsMapIsBuiltAndEnabled) {
  InputManager manager;
  EXPECT_EQ(manager.DevCheats(), nullptr);
  manager.Initialize();
  eng::InputActionMap* map = manager.DevCheats();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Name(), "Dev Cheats");
  EXPECT_TRUE(map->IsEnabled());
  eng::InputAction* win = map->FindAction("Win");
  ASSERT_NE(win, nullptr);
  int performed = 0;
  auto sub = win->Performed().Subscribe([&](const eng::InputAction::Context&) { ++performed; });
  In().FeedKey(eng::Key::F1, true);
  world.Step();
  // Pressing and releasing the key make one performed event together, not one for each edge.
  In().FeedKey(eng::Key::F1, false);
  world.Step();
  EXPECT_EQ(performed, 1);
}

}  // namespace
}  // namespace game::test
