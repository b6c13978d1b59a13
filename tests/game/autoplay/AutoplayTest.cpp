// The built-in player's hands and eyes: a finger that never moves faster than a hand, the
// player's feel for a drag against the rifle's own rule, buttons judged by what covers
// them, and soldiers seen only when the camera could see them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/Marksman.h"
#include "game/autoplay/ScreenReader.h"
#include "game/autoplay/TargetSight.h"
#include "game/autoplay/TouchHand.h"
#include "game/core/Layers.h"
#include "game/gameplay/HeroGunDragHandler.h"
#include "game/input/DragHandler.h"
#include "game/units/BanditHead.h"
#include "game/units/UnitFacade.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

class TouchHandTest : public WorldTest {};

TEST_F(TouchHandTest, AHandTravelsAtMostFortyPixelsAFrameAndTouchesAsAFinger) {
  eng::InputSystem& input = eng::InputSystem::Get();
  std::vector<eng::InputEvent> fed;
  input.SetTap([&](const eng::InputEvent& e) { fed.push_back(e); });
  TouchHand hand(input, 3, {100, 100});
  // Lifted, it travels above the screen: 500 pixels take 13 frames and touch nothing.
  int frames = 0;
  while (!hand.MoveToward({400, 500}) && frames < 100) ++frames;
  EXPECT_EQ(frames + 1, 13);
  EXPECT_TRUE(fed.empty());
  hand.Press();
  const eng::Vec2 moved = hand.MoveBy({-300, 0});
  EXPECT_FLOAT_EQ(moved.x, -TouchHand::kMaxStep);
  hand.MoveBy({10, 5});
  hand.Release();
  input.SetTap(nullptr);
  ASSERT_EQ(fed.size(), 4u);
  EXPECT_EQ(fed[0].Type, eng::InputEventType::Finger);
  EXPECT_TRUE(fed[0].Down);
  EXPECT_EQ(fed[0].FingerId, 3);
  EXPECT_EQ(fed[0].Position, eng::Vec2(400, 500));
  EXPECT_EQ(fed[1].Type, eng::InputEventType::FingerMove);
  EXPECT_EQ(fed[1].Position, eng::Vec2(360, 500));
  EXPECT_EQ(fed[2].Position, eng::Vec2(370, 505));
  EXPECT_EQ(fed[3].Type, eng::InputEventType::Finger);
  EXPECT_FALSE(fed[3].Down);
  EXPECT_EQ(fed[3].Position, eng::Vec2(370, 505));
}

// The player's idea of a drag must be the rifle's own: PixelsPerDegree pixels of drag turn
// the aim by one degree, in the directions its angles say.
TEST(MarksmanTest, ADragOfPixelsPerDegreeTurnsTheRifleOneDegree) {
  struct Case {
    float height, sensitivity, fov;
  } cases[] = {{720, 0.32f, 60}, {720, 0.32f, 10}, {1080, 1.f, 35}, {360, 0.1f, 3}};
  for (const Case& c : cases) {
    const float ppd = Marksman::PixelsPerDegree(c.height, c.sensitivity, c.fov);
    const float k = c.sensitivity * c.fov;
    const eng::Vec3 right = HeroGunDragHandler::RotateTarget({}, DragHandler::ToDragStep({ppd, 0}, c.height), k, 0, 80, {-40, 40});
    const eng::Vec3 up = HeroGunDragHandler::RotateTarget({}, DragHandler::ToDragStep({0, ppd}, c.height), k, 0, 80, {-40, 40});
    EXPECT_NEAR(right.y, 1.f, 1e-4f) << c.height << " " << c.fov;
    EXPECT_NEAR(up.x, -1.f, 1e-4f) << "dragging up raises the aim: " << c.fov;
  }
  // Its angles read a rotation the engine's way: yaw right and pitch down are positive.
  const eng::Vec2 a = Marksman::Angles(eng::EulerToQuat({-2.f, 30.f, 0.f}) * eng::Vec3(0, 0, 1));
  EXPECT_NEAR(a.x, 30.f, 1e-3f);
  EXPECT_NEAR(a.y, -2.f, 1e-3f);
  EXPECT_EQ(Marksman::PixelsPerDegree(720, 0.f, 60), 0.f) << "no sensitivity, no drag";
}

class ScreenReaderTest : public WorldTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1280, 720);
    canvas = world.Create("Canvas");
    canvas->AddComponent<eng::Canvas>()->ReferenceResolution = {1280, 720};
    canvas->AddComponent<eng::RectTransform>()->SetFill();
  }
  eng::GameObject* Element(eng::GameObject* parent, const std::string& name, eng::Rect r) {
    eng::GameObject* go = parent->CreateChild(name);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->AnchorMin = rt->AnchorMax = {0, 0};
    rt->Pivot = {0, 0};
    rt->AnchoredPosition = {r.X, r.Y};
    rt->SizeDelta = {r.Width, r.Height};
    go->AddComponent<eng::Image>();
    return go;
  }
  eng::GameObject* canvas = nullptr;
};

TEST_F(ScreenReaderTest, AButtonIsTouchableOnlyWhenATouchAtItsCentreWouldReachIt) {
  eng::GameObject* panel = Element(canvas, "Panel", {0, 0, 1280, 720});
  eng::GameObject* start = Element(panel, "Start", {500, 100, 200, 80});
  Element(start, "Start Label", {0, 0, 200, 80});  // a child under the touch still counts
  auto* button = start->AddComponent<eng::Button>();
  eng::GameObject* cover = Element(canvas, "Cover", {450, 50, 400, 200});
  cover->SetActive(false);
  world.Step();
  ScreenReader screen(world.GetEngine(), "Test");
  ASSERT_TRUE(screen.Refresh());
  const auto rect = screen.Touchable("Start");
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->Center(), eng::Vec2(600, 140));
  EXPECT_FALSE(screen.Touchable("Nowhere"));

  cover->SetActive(true);  // a panel over it
  EXPECT_FALSE(screen.Touchable("Start"));
  EXPECT_TRUE(screen.RectOf("Start")) << "still on screen, only covered";
  cover->SetActive(false);
  button->Interactable = false;
  EXPECT_FALSE(screen.Touchable("Start"));
  button->Interactable = true;
  panel->AddComponent<eng::CanvasGroup>()->Alpha = 0.f;
  EXPECT_FALSE(screen.IsShown("Start"));
  EXPECT_FALSE(screen.Touchable("Start"));
}

// A unit that takes no damage: only where it stands matters here.
struct StandingUnit final : UnitFacade {
  void TakeDamage(const eng::RaycastHit&, int) override {}
};

class TargetSightTest : public WorldTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1280, 720);
    eng::GameObject* eye = world.Create("Camera");
    eye->GetTransform()->SetPosition({0, 1.6f, 0});
    camera = eye->AddComponent<eng::Camera>();
    camera->SetFieldOfView(20.f);
  }
  // A soldier standing at z metres ahead of the camera, x to the side.
  UnitFacade* Soldier(const std::string& name, float x, float z) {
    eng::GameObject* root = world.Create(name);
    root->GetTransform()->SetPosition({x, 0, z});
    auto* unit = root->AddComponent<StandingUnit>();
    eng::GameObject* head = root->CreateChild(name + " Head");
    head->GetTransform()->SetLocalPosition({0, 1.6f, 0});
    head->SetLayer(Layers::Enemies);
    head->AddComponent<eng::SphereCollider>()->SetRadius(0.13f);
    head->AddComponent<BanditHead>();
    heads.push_back(head);
    return unit;
  }
  eng::GameObject* Wall(float z) {
    eng::GameObject* wall = world.Create("Wall");
    wall->GetTransform()->SetPosition({0, 1.5f, z});
    wall->AddComponent<eng::BoxCollider>()->SetSize({1, 3, 0.3f});
    return wall;
  }
  eng::Camera* camera = nullptr;
  std::vector<eng::GameObject*> heads;
};

TEST_F(TargetSightTest, TheNearestSoldierInViewAndNotBehindCoverIsTheOneSeen) {
  UnitFacade* near = Soldier("Near", 0.5f, 30);
  UnitFacade* far = Soldier("Far", -1.f, 60);
  Soldier("Behind", 0, -20);
  Soldier("Aside", 40, 30);  // far outside a 20-degree view
  Soldier("Counted Out", 0.2f, 20)->SetDontCountMe(true);
  world.Step();
  TargetSight sight(world.GetEngine());
  ASSERT_TRUE(sight.Refresh());
  auto seen = sight.Nearest(*camera);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Unit, near);
  EXPECT_NEAR(seen->Distance, std::hypot(0.5f, 30.f), 0.01f);
  // A 0.13 m head at 30 m through a 20-degree view of a 720-pixel screen.
  const float expectedRadius = 0.13f / 30.f / std::tan(10.f * eng::kPi / 180.f) * 360.f;
  EXPECT_NEAR(seen->HeadRadiusPx, expectedRadius, 0.2f);
  EXPECT_GT(seen->Screen.x, 640.f) << "half a metre to the right";

  // Cover between the camera and the near one (a metre wide, 15 m out, a little right):
  // the far one is the nearest seen.
  eng::GameObject* wall = Wall(15);
  wall->GetTransform()->SetPosition({0.4f, 1.5f, 15});
  world.Step();
  seen = sight.Nearest(*camera);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Unit, far);
  EXPECT_FALSE(sight.Find(*camera, near));

  // Both down: their heads leave the live enemies' layer.
  eng::DestroyImmediate(wall);
  heads[0]->SetLayer(Layers::EnemiesDead);
  heads[1]->SetLayer(Layers::EnemiesDead);
  world.Step();
  EXPECT_FALSE(sight.Nearest(*camera));
  EXPECT_TRUE(sight.AnyStanding()) << "the ones out of view still stand";
}

}  // namespace
}  // namespace game
