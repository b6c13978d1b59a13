// The touch controls of the shipped "Main" scene over the hero rig of the shipped first
// level, through the real scopes: fingers and the mouse fed to the engine's input system.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Installers.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroGunRotor.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/IZoomController.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/core/ShippedGame.h"

namespace game::test {
namespace {

class ShippedControlsTest : public ShippedGame {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1280, 720);
    StartGame();
    ASSERT_NE(Level(), nullptr);
    Main()->Resolve<IUiNavigator>()->SetState(EUiState::Gameplay);
    // The sniper's fire button shows only while zoomed; shown by hand here, as the first
    // tutorial does, so a finger can hold it before the scope comes up.
    Level()->Resolve<IUiGameplayController>()->ShowHideFireButton(true);
    world.Step(30);
  }
  // The centre of a named object of "Main" on the screen.
  eng::Vec2 CentreOf(const std::string& name) {
    std::vector<eng::RectTransform*> rects;
    world.GetEngine().Scenes().GetSceneByName("Main")->FindAll<eng::RectTransform>(rects, true);
    for (eng::RectTransform* r : rects)
      if (r->GetGameObject()->GetName() == name) return r->ScreenRect().Center();
    ADD_FAILURE() << name;
    return {0, 0};
  }
  eng::Transform* GunPivot() {
    eng::Scene* level = world.GetEngine().Scenes().GetSceneByName(Main()->Resolve<IScenesManager>()->GetLevelSceneName());
    return level->FindOne<HeroGunRotor>(true)->GetTransform();
  }
  eng::InputSystem& In() { return eng::InputSystem::Get(); }
  bool Fire() { return Main()->Resolve<IInput>()->Key(EKey::Fire).Value(); }
};

TEST_F(ShippedControlsTest, OneFingerAimsWhileTheOtherHoldsFireAndTheSliderZooms) {
  auto* brain = Main()->Resolve<eng::CameraBrain>();
  auto* cameras = Level()->Resolve<ICameraController>();
  EXPECT_EQ(brain->ActiveCamera(), cameras->GameplayCamera());
  EXPECT_FALSE(brain->IsBlending()) << "the blend is over well within the first second of play";

  int shots = 0;
  auto sub = Level()->Resolve<IGameplayInput>()->OnFire().Subscribe([&](const eng::Unit&) { ++shots; });
  const float yaw = GunPivot()->GetEulerAngles().y;
  const eng::Vec2 fire = CentreOf("Fire Button");
  In().FeedFinger(1, {300, 360}, true);
  world.Step();
  In().FeedFinger(2, fire, true);
  for (int i = 1; i <= 10; ++i) {
    In().FeedFingerMove(1, {300.f + 10.f * i, 360});
    world.Step();
  }
  EXPECT_TRUE(Fire());
  world.Step(20);
  EXPECT_GT(GunPivot()->GetEulerAngles().y, yaw + 1.f) << "dragging right turns right";
  In().FeedFinger(2, fire, false);
  world.Step();
  EXPECT_FALSE(Fire());
  EXPECT_EQ(shots, 1) << "the lift of the fire finger is the shot";
  In().FeedFinger(1, {400, 360}, false);
  world.Step();

  // The mouse drags the zoom slider to the top: the scope comes up and the view narrows.
  auto* zoom = Main()->Resolve<IZoomController>();
  const float normalFov = eng::Camera::Main()->GetFieldOfView();
  const eng::Vec2 slider = CentreOf("Zoom Slider");
  In().FeedMouseMove({slider.x, slider.y - 150.f}, {0, 0});
  world.Step();
  In().FeedMouseButton(eng::MouseButton::Left, true);
  world.Step();
  In().FeedMouseMove({slider.x, slider.y + 400.f}, {0, 0});
  world.Step();
  In().FeedMouseButton(eng::MouseButton::Left, false);
  world.Step(40);
  EXPECT_TRUE(zoom->IsZoom().Value());
  EXPECT_FLOAT_EQ(zoom->Zoom_t(), 1.f);
  EXPECT_LT(eng::Camera::Main()->GetFieldOfView(), normalFov / 2.f);

  // Passing over the fire button with no button held presses nothing.
  for (float dx : {-200.f, 0.f, 200.f}) {
    In().FeedMouseMove({fire.x + dx, fire.y}, {0, 0});
    world.Step();
    EXPECT_FALSE(Fire());
  }
  EXPECT_EQ(shots, 1);
}

// The road of one shot through the shipped rig: the scope goes up with the slider, the
// fire finger lifts, and a bullet of the level's own pool leaves through the scope.
TEST_F(ShippedControlsTest, AShotThroughTheScopeSpendsACartridgeAndSendsAPooledBullet) {
  auto* heroState = Level()->Resolve<HeroState>();
  auto* pool = Level()->Resolve<HeroBulletsPool>();
  ASSERT_NE(pool->Group(), nullptr);
  ASSERT_NE(pool->Group()->GetParent(), nullptr);
  EXPECT_EQ(pool->Group()->GetParent()->GetName(), "Pools");
  EXPECT_EQ(pool->NumTotal(), static_cast<size_t>(LevelContextInstaller::kBulletPoolSize));
  std::vector<Bullet*> shots;
  auto sub = Level()->Resolve<LevelEvents>()->OnHeroShot.Subscribe([&](Bullet* const& b) { shots.push_back(b); });

  const eng::Vec2 fire = CentreOf("Fire Button");
  In().FeedFinger(2, fire, true);
  world.Step();
  In().FeedFinger(2, fire, false);
  world.Step();
  EXPECT_TRUE(shots.empty()) << "no shot leaves with the scope down";

  const eng::Vec2 slider = CentreOf("Zoom Slider");
  In().FeedMouseMove({slider.x, slider.y - 150.f}, {0, 0});
  world.Step();
  In().FeedMouseButton(eng::MouseButton::Left, true);
  world.Step();
  In().FeedMouseMove({slider.x, slider.y + 400.f}, {0, 0});
  world.Step();
  In().FeedMouseButton(eng::MouseButton::Left, false);
  world.Step(40);
  ASSERT_TRUE(Main()->Resolve<IZoomController>()->IsZoom().Value());

  const int before = heroState->BulletsCur.Value();
  In().FeedFinger(2, fire, true);
  world.Step();
  In().FeedFinger(2, fire, false);
  world.Step();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(heroState->BulletsCur.Value(), before - 1);
  ASSERT_NE(shots[0], nullptr);
  EXPECT_EQ(shots[0]->Type(), EBulletType::AntiEnemy);
  EXPECT_EQ(shots[0]->Damage(), Level()->Resolve<IGcWeapon>()->GetDamage());
  EXPECT_GT(shots[0]->CoveredDist(), 0.f) << "it is flying";
  const eng::Vec3 view = eng::Camera::Main()->GetTransform()->Forward();
  EXPECT_GT(glm::dot(shots[0]->Direction(), view), 0.999f) << "it leaves through the middle of the scope";
}

}  // namespace
}  // namespace game::test
