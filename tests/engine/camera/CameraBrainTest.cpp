#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

class CameraBrainTest : public WorldTest {
 protected:
  VirtualCamera* MakeCam(const char* name, int priority, Vec3 pos, float fov = 60.f) {
    GameObject* go = world.Create(name);
    go->GetTransform()->SetPosition(pos);
    auto* c = go->AddComponent<VirtualCamera>();
    c->SetPriority(priority);
    c->SetFieldOfView(fov);
    return c;
  }
  CameraBrain* MakeBrain(float blend) {
    auto* b = world.Create("Main Camera")->AddComponent<CameraBrain>();
    b->BlendTime = blend;
    b->SetLensOutput([this](float fov) { lens = fov; });
    return b;
  }
  float lens = 0.f;
};

TEST_F(CameraBrainTest, HighestPriorityWinsWithAnEasedBlend) {
  VirtualCamera* a = MakeCam("A", 10, {0, 0, 0}, 60.f);
  VirtualCamera* b = MakeCam("B", 5, {10, 0, 0}, 20.f);
  CameraBrain* brain = MakeBrain(1.f);
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), a);
  EXPECT_FALSE(brain->IsBlending()) << "the first choice cuts";
  EXPECT_FLOAT_EQ(lens, 60.f);

  b->SetPriority(20);
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  world.Step(29);  // about half of the blend
  const float x = brain->GetTransform()->GetPosition().x;
  EXPECT_GT(x, 3.5f);
  EXPECT_LT(x, 6.5f);
  EXPECT_GT(lens, 20.f);
  EXPECT_LT(lens, 60.f);
  world.Step(32);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(brain->GetTransform()->GetPosition().x, 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(lens, 20.f);
}

TEST_F(CameraBrainTest, OutsideCameraTakesOverAndHandsBack) {
  VirtualCamera* gameplay = MakeCam("Gameplay", 100, {0, 1, 0});
  VirtualCamera* outside = MakeCam("Outside", 50, {0, 5, 0});
  CameraBrain* brain = MakeBrain(0.f);
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), gameplay);
  outside->SetPriority(100);  // a tie goes to the one raised last
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), outside);
  EXPECT_FALSE(brain->IsBlending()) << "blend time 0 cuts";
  outside->SetPriority(50);
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), gameplay);
  gameplay->GetGameObject()->SetActive(false);  // a camera that is not live is never chosen
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), outside);
}

TEST_F(CameraBrainTest, BlendRunsOnRealTimeWhileTheGameIsFrozen) {
  MakeCam("A", 10, {0, 0, 0});
  VirtualCamera* b = MakeCam("B", 5, {10, 0, 0});
  CameraBrain* brain = MakeBrain(0.5f);
  world.Step();
  Time::SetTimeScale(0.f);
  b->SetPriority(20);
  world.Step(40);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(brain->GetTransform()->GetPosition().x, 10.f, 1e-4f);
}

TEST_F(CameraBrainTest, FramingAndOrbitalStages) {
  GameObject* target = world.Create("Target");
  target->GetTransform()->SetPosition({0, 0, 50});
  VirtualCamera* framing = MakeCam("Framing", 10, {0, 0, 0});
  framing->SetBody(CameraBody::Framing);
  framing->SetFollow(target->GetTransform());
  framing->CameraDistance = 5.f;
  CameraBrain* brain = MakeBrain(0.f);
  world.Step();
  // Centred: the camera stands 5 m behind the target along its own forward.
  EXPECT_NEAR(glm::length(brain->GetTransform()->GetPosition() - Vec3(0, 0, 45)), 0.f, 1e-4f);
  framing->ScreenX = 0.75f;  // target right of centre: the camera moves left
  world.Step();
  EXPECT_LT(brain->GetTransform()->GetPosition().x, -1.f);

  VirtualCamera* orbit = MakeCam("Orbit", 20, {0, 0, 0});
  orbit->SetBody(CameraBody::Orbital);
  orbit->SetFollow(target->GetTransform());
  orbit->OrbitOffset = {0, 0, -10};
  orbit->HeadingAxis = 90.f;  // a quarter turn right: from behind the target to its left (-X)
  world.Step();
  const Vec3 p = brain->GetTransform()->GetPosition();
  EXPECT_NEAR(p.x, -10.f, 1e-3f);
  EXPECT_NEAR(p.z, 50.f, 1e-3f);
  const Vec3 fwd = brain->GetTransform()->Forward();
  EXPECT_NEAR(fwd.x, 1.f, 1e-3f) << "looks at the target";
}

TEST_F(CameraBrainTest, NoiseShakesOnlyWithGain) {
  VirtualCamera* a = MakeCam("A", 10, {0, 0, 0});
  CameraBrain* brain = MakeBrain(0.f);
  world.Step(5);
  const Quat calm = brain->GetTransform()->GetRotation();
  EXPECT_LT(Angle(calm, Quat(1, 0, 0, 0)), 1e-3f);
  a->AmplitudeGain = 2.f;
  world.Step(7);
  EXPECT_GT(Angle(brain->GetTransform()->GetRotation(), calm), 0.05f);
}

// A showcase: a second real camera drawing into a texture, with its own brain and a
// virtual camera of far higher priority on its channel. The main view never switches to
// it, and the main camera stays the one the game reads, even though the showcase camera
// has the lower depth.
TEST_F(CameraBrainTest, ShowcaseChannelNeverTakesTheMainView) {
  VirtualCamera* gameplay = MakeCam("Gameplay", 10, {0, 1, 0});
  VirtualCamera* showcase = MakeCam("Showcase VCam", 1000, {0, -500, -2});
  showcase->Channel = 1;
  CameraBrain* brain = MakeBrain(0.f);
  auto* mainCamera = brain->GetGameObject()->AddComponent<Camera>();
  GameObject* rig = world.Create("Showcase Camera");
  auto* showcaseCamera = rig->AddComponent<Camera>();
  showcaseCamera->SetTargetTexture(std::make_shared<RenderTexture>(64, 32));
  showcaseCamera->SetDepth(-5.f);
  auto* showcaseBrain = rig->AddComponent<CameraBrain>();
  showcaseBrain->Channel = 1;
  showcaseBrain->BlendTime = 0.f;
  for (int frame = 0; frame < 10; ++frame) {
    world.Step();
    ASSERT_EQ(brain->ActiveCamera(), gameplay) << "frame " << frame;
    ASSERT_EQ(Camera::Main(), mainCamera) << "frame " << frame;
  }
  EXPECT_NEAR(brain->GetTransform()->GetPosition().y, 1.f, 1e-4f);
  EXPECT_EQ(showcaseBrain->ActiveCamera(), showcase);
  EXPECT_NEAR(rig->GetTransform()->GetPosition().y, -500.f, 1e-4f);
  // With the showcase's camera off, the main brain still ignores its virtual camera.
  gameplay->GetGameObject()->SetActive(false);
  world.Step();
  EXPECT_EQ(brain->ActiveCamera(), gameplay) << "nothing of its channel is live: it keeps its last output";
  EXPECT_NEAR(brain->GetTransform()->GetPosition().y, 1.f, 1e-4f);
}

}  // namespace
}  // namespace eng
