// The hero mover's acceleration limits (the vertical one by the size of the difference)
// and the upright rule that holds even while the mover is disabled.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/prototype/Configs.h"
#include "game/prototype/StickmanMover.h"
#include "tests/support/TestWorld.h"

namespace game::proto {
namespace {

// Checks the mover's limits first as plain arithmetic, then on a real body in a physics world. The
// static limiter takes a velocity difference and a time step and returns an acceleration, so it is
// tested without a world. The fixture then puts a capsule body on a flat ground box and steps the
// world, to see that the mover keeps it upright and brings it to its set speed and heading.
TEST(MoverLimits, EachAxisIsLimitedAndTheVerticalOneByTheDifferencesSize) {
  MoverConfig c;
  c.Friction = 10.f;
  c.Acceleration = 20.f;
  c.Deceleration = 40.f;
  const float dt = 0.02f;
  struct Case {
    const char* what;
    eng::Vec3 d, expected;
  };
  // The wanted acceleration is difference / dt, cut to the limit. A difference of 6 wants 6 / 0.02
  // = 300 and gets 20, while 0.1 wants only 5 and passes whole. Vertically the limit is half the
  // difference itself: 2 wants 100 and gets 1.
  const Case cases[] = {
      {"forward: acceleration", {0, 0, 6}, {0, 0, 20}},
      {"braking: deceleration", {0, 0, -6}, {0, 0, -40}},
      {"sideways: friction", {-3, 0, 0}, {-10, 0, 0}},
      {"small differences are met in one step", {0.1f, 0, 0.1f}, {5, 0, 5}},
      {"rising body: pulled down by at most half the difference", {0, -2, 0}, {0, -1, 0}},
      {"sinking body: pushed up by at most half the difference", {0, 2, 0}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const eng::Vec3 a = StickmanMover::LimitedAcceleration(k.d, dt, c);
    EXPECT_NEAR(a.x, k.expected.x, 1e-4f);
    EXPECT_NEAR(a.y, k.expected.y, 1e-4f);
    EXPECT_NEAR(a.z, k.expected.z, 1e-4f);
  }
}

class MoverTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::GameObject* ground = world.Create("Ground");
    // The box is 1 thick, so a centre at -0.5 puts its top at height 0, just under the body's
    // start at 0.05.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
    body = world.Create("Body");
    body->GetTransform()->SetPosition({0, 0.05f, 0});
    body->AddComponent<eng::Rigidbody>()->SetMass(70);
    auto* capsule = body->AddComponent<eng::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    mover = body->AddComponent<StickmanMover>();
    mover->SetConfig(config);
    world.Step();
  }
  MoverConfig config;
  eng::GameObject* body = nullptr;
  StickmanMover* mover = nullptr;
};

TEST_F(MoverTest, TiltAndRollAreRemovedEveryStepEvenWhileDisabled) {
  mover->Disable();
  // Tilt 25 and roll -15 must go, while the yaw of 40 must survive.
  body->GetTransform()->SetEulerAngles({25, 40, -15});
  world.Step(2);
  const eng::Vec3 e = body->GetTransform()->GetEulerAngles();
  // An angle may come back as 359.8 instead of -0.2. The remainder by 360 folds both to -0.2, so
  // they count as close to zero.
  EXPECT_NEAR(std::abs(std::remainder(e.x, 360.f)), 0.f, 0.5f);
  EXPECT_NEAR(std::abs(std::remainder(e.z, 360.f)), 0.f, 0.5f);
  EXPECT_NEAR(e.y, 40.f, 0.5f);
}

TEST_F(MoverTest, TheBodyReachesTheTargetSpeedAndFacesItsWay) {
  mover->SetMotionVector({-1, 0, 0});
  world.Step(90);
  EXPECT_NEAR(mover->Velocity().x, -config.MoveSpeed, 0.3f);
  // A forward x below -0.95 means facing within about 18 degrees of the direction of motion.
  EXPECT_LT(body->GetTransform()->Forward().x, -0.95f);
  EXPECT_LT(std::abs(mover->Velocity().y), 0.2f) << "no push up from the vertical limit";
}

}  // namespace
}  // namespace game::proto
