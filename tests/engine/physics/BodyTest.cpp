/*
 * Runs rigid bodies in a small stepped world and compares their velocities, poses and logged
 * errors with values worked out by hand. Tests build their objects through the fixture, advance
 * time with world.Step and read the outcome back from the Rigidbody, its Transform or a query.
 * world.Step counts frames of 0.02 s while physics.StepCount counts fixed steps, so the two part
 * ways once the time scale or the fixed step changes. Tests that change either one derive their
 * expected step counts from simulated time.
 */
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

TEST_F(PhysicsTest, ABodyFallsUnderGravityAndOnlyWithIt) {
  Rigidbody* falling = DynamicBox("Falling", Vec3(0, 100, 0));
  Rigidbody* floating = DynamicBox("Floating", Vec3(10, 100, 0));
  floating->SetUseGravity(false);
  // After n steps the drop is g * dt^2 * n(n + 1) / 2: for 50 steps of 0.02 s that is 5.00 m
  // against the exact 4.905 m, a gap the 0.15 m tolerance has to cover.
  world.Step(50);  // one second
  EXPECT_EQ(physics.StepCount(), 50);
  // Semi-implicit Euler lands a little below the exact 100 - g/2.
  EXPECT_NEAR(falling->GetTransform()->GetPosition().y, 100.f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(falling->GetVelocity().y, -9.81f, 0.01f);
  EXPECT_FLOAT_EQ(floating->GetTransform()->GetPosition().y, 100.f);
}

TEST_F(PhysicsTest, StepsFollowTheFixedStepAndTimeScaleAndPausingKeepsState) {
  Rigidbody* rb = DynamicBox("Falling", Vec3(0, 100, 0));
  world.Step(10);
  const int64_t before = physics.StepCount();
  const Vec3 velocity = rb->GetVelocity();
  const Vec3 position = rb->GetTransform()->GetPosition();
  // At scale 0 the frames still run but no simulated time builds up, so velocity and pose are
  // compared exactly, without a tolerance.
  Time::SetTimeScale(0.f);
  world.Step(30);
  EXPECT_EQ(physics.StepCount(), before);
  EXPECT_EQ(rb->GetVelocity(), velocity);
  EXPECT_EQ(rb->GetTransform()->GetPosition(), position);
  Time::SetTimeScale(0.5f);
  // 20 frames at half scale make 0.2 s of simulated time: 10 fixed steps, adding 9.81 * 0.2 to the
  // fall speed.
  world.Step(20);
  EXPECT_EQ(physics.StepCount(), before + 10);
  EXPECT_NEAR(rb->GetVelocity().y, velocity.y - 9.81f * 0.2f, 1e-3f);
  Time::SetTimeScale(1.f);
  // 10 frames now cover 0.2 s in steps of 0.01 s, which is 20 more and brings the total to before
  // + 30.
  Time::SetFixedDeltaTime(0.01f);
  world.Step(10);
  EXPECT_EQ(physics.StepCount(), before + 30);
  Time::SetFixedDeltaTime(0.f);
  world.Step(5);
  EXPECT_EQ(physics.StepCount(), before + 30);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformThenFallsWhenMadeDynamic) {
  Rigidbody* rb = DynamicBox("Bone", Vec3(0, 10, 0));
  rb->SetKinematic(true);
  world.Step(10);
  EXPECT_FLOAT_EQ(rb->GetTransform()->GetPosition().y, 10.f);
  rb->GetTransform()->SetPosition(Vec3(5, 10, 0));
  RaycastHit hit;
  // No step runs between the move and this cast, so queries must see the new pose at once. The box
  // reaches 0.5 m below its centre at y = 10, hence 9.5.
  ASSERT_TRUE(Physics::Raycast(Vec3(5, 0, 0), axis::Up, 20.f, layers::kAll, hit));
  EXPECT_EQ(hit.Rigidbody, rb);
  EXPECT_NEAR(hit.Distance, 9.5f, 1e-4f);
  // Covering 2 m in one step amounts to 100 m/s. None of that may remain when the body turns
  // dynamic, or it would fly up instead of falling.
  rb->MovePosition(Vec3(5, 12, 0));
  world.Step();
  EXPECT_NEAR(rb->GetTransform()->GetPosition().y, 12.f, 1e-5f);
  rb->SetKinematic(false);
  EXPECT_EQ(rb->GetVelocity(), Vec3(0.f));
  world.Step(25);
  EXPECT_LT(rb->GetTransform()->GetPosition().y, 12.f - 0.5f * 9.81f * 0.25f + 0.1f);
  EXPECT_NEAR(rb->GetTransform()->GetPosition().x, 5.f, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step: 0.04,
    // 0.08, 2 and 4 m/s in this order.
    ForceMode mode;
    float expectedDv;  // for a vector of 4 on a 2 kg body over one 0.02 s step
  } cases[] = {{ForceMode::Force, 4.f / 2.f * kStep},
               {ForceMode::Acceleration, 4.f * kStep},
               {ForceMode::Impulse, 4.f / 2.f},
               {ForceMode::VelocityChange, 4.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* rb = DynamicBox("Body", Vec3(0, 50, 0));
    rb->SetUseGravity(false);
    rb->SetMass(2.f);
    world.Step();
    rb->AddForce(Vec3(4, 0, 0), c.mode);
    world.Step();
    EXPECT_NEAR(rb->GetVelocity().x, c.expectedDv, 1e-4f);
    // In local axes: the body is turned a quarter about y, so local +x is world -z.
    rb->SetVelocity(Vec3(0.f));
    rb->GetTransform()->SetRotation(AngleAxis(90.f, axis::Up));
    rb->AddRelativeForce(Vec3(4, 0, 0), c.mode);
    world.Step();
    EXPECT_NEAR(rb->GetVelocity().z, -c.expectedDv, 1e-4f);
    // The next case places its body at the same spot, so this one has to go first or the two would
    // overlap.
    DestroyImmediate(rb->GetGameObject());
  }
}

TEST_F(PhysicsTest, TorqueAtAPointSpinsAndAngularVelocityIsCapped) {
  Rigidbody* rb = DynamicBox("Body", Vec3(0, 50, 0));
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0.f);
  // The lever arm from the centre is (1, 0, 0), and its cross product with the impulse (0, 0, 1)
  // is (0, -1, 0), hence the spin about -y.
  rb->AddForceAtPosition(Vec3(0, 0, 1), Vec3(1, 50, 0), ForceMode::Impulse);
  world.Step();
  EXPECT_NEAR(rb->GetVelocity().z, 1.f, 1e-4f);
  EXPECT_LT(rb->GetAngularVelocity().y, -1.f) << "pushed +z on its +x side turns it about -y";
  rb->SetMaxAngularVelocity(90.f);
  // 1000 rad/s is far above the limit of 90, so the step has to clamp it. With angular drag at
  // zero the result can be compared with the limit itself.
  rb->AddTorque(Vec3(0, 1000, 0), ForceMode::VelocityChange);
  world.Step();
  EXPECT_NEAR(glm::length(rb->GetAngularVelocity()), 90.f, 0.5f);
}

TEST_F(PhysicsTest, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
  // With strength 10 and radius 5 these give 9, 5, 1 and, beyond the radius, 0 rather than -1.
  // Distance runs to the body's centre: taken to the near face of the 0.2 m box, the first would
  // give 9.2.
  const float distances[] = {0.5f, 2.5f, 4.5f, 5.5f};
  std::vector<Rigidbody*> bodies;
  for (float d : distances) {
    Rigidbody* rb = DynamicBox("Body", Vec3(d, 50, 10.f * float(bodies.size())), Vec3(0.2f));
    rb->SetUseGravity(false);
    rb->SetMass(3.f);
    bodies.push_back(rb);
  }
  world.Step();
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vec3 centre(0, 50, 10.f * float(i));
    bodies[i]->AddExplosionForce(10.f, centre, 5.f, 0.f, ForceMode::VelocityChange);
    const float expected = distances[i] < 5.f ? 10.f * (1.f - distances[i] / 5.f) : 0.f;
    EXPECT_NEAR(bodies[i]->GetVelocity().x, expected, 1e-4f) << distances[i];
    EXPECT_NEAR(bodies[i]->GetVelocity().y, 0.f, 1e-5f);
  }
  // Lowering the centre throws upwards as well.
  bodies[1]->SetVelocity(Vec3(0.f));
  // Only the direction uses the centre lowered by 2.5 m: (2.5, 2.5) normalised, so y is about
  // 3.54. The strength still follows the true distance of 2.5 m, which keeps the speed at 5.
  bodies[1]->AddExplosionForce(10.f, Vec3(0, 50, 10), 5.f, 2.5f, ForceMode::VelocityChange);
  EXPECT_GT(bodies[1]->GetVelocity().y, 3.f);
  EXPECT_NEAR(glm::length(bodies[1]->GetVelocity()), 5.f, 1e-3f);
}

TEST_F(PhysicsTest, SleepWakeAndDrag) {
  Rigidbody* rb = DynamicBox("Body", Vec3(0, 50, 0));
  rb->SetUseGravity(false);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->SetDrag(1.f);
  rb->SetVelocity(Vec3(10, 0, 0));
  // Fifty steps bring 10 down to about 3.715. Continuous decay would give 3.679, outside the
  // tolerance, so the check pins down the per-step formula.
  world.Step(50);
  // v' = v / (1 + drag dt) per step.
  EXPECT_NEAR(rb->GetVelocity().x, 10.f * std::pow(1.f / (1.f + kStep), 50.f), 0.01f);
}

TEST_F(PhysicsTest, InterpolatedBodiesMoveEveryFrameBetweenSteps) {
  Time::SetFixedDeltaTime(0.05f);  // a step every two or three frames
  Rigidbody* smooth = DynamicBox("Smooth", Vec3(0, 50, 0));
  Rigidbody* plain = DynamicBox("Plain", Vec3(0, 50, 10));
  smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
  for (Rigidbody* rb : {smooth, plain}) {
    rb->SetUseGravity(false);
    rb->SetDrag(0.f);
    rb->SetVelocity(Vec3(10, 0, 0));
  }
  world.Step(10);
  float lastSmooth = smooth->GetTransform()->GetPosition().x, lastPlain = plain->GetTransform()->GetPosition().x;
  int plainHeld = 0;
  // These 12 frames span 0.24 s, room for about 5 steps of 0.05 s, so the plain body stands still
  // in about 7 of them; asking for 4 leaves slack.
  for (int i = 0; i < 12; ++i) {
    world.Step();
    const float xs = smooth->GetTransform()->GetPosition().x, xp = plain->GetTransform()->GetPosition().x;
    EXPECT_GT(xs, lastSmooth) << "frame " << i;
    EXPECT_LE(xs, xp + 1e-4f) << "never ahead of the stepped pose";
    if (xp == lastPlain) ++plainHeld;
    lastSmooth = xs;
    lastPlain = xp;
  }
  EXPECT_GE(plainHeld, 4) << "without interpolation the pose only changes on steps";
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyThatRestsOnTheGround) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  GameObject* root = Place("Table", Vec3(0, 2, 0));
  auto* rb = root->AddComponent<Rigidbody>();
  for (float x : {-1.f, 1.f}) {
    GameObject* leg = root->CreateChild("Leg");
    leg->GetTransform()->SetLocalPosition(Vec3(x, 0, 0));
    leg->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
  }
  // The two bodies are the ground and the table: the legs join the Rigidbody on their root instead
  // of making bodies of their own.
  EXPECT_EQ(physics.BodyCount(), 2);
  EXPECT_NEAR(rb->GetWorldCenterOfMass().x, 0.f, 1e-5f);
  world.Step(150);
  // The ground's top is at y = 0 and the legs are 0.5 m cubes level with the root, so the root
  // rests at 0.25.
  EXPECT_NEAR(root->GetTransform()->GetPosition().y, 0.25f, 0.03f);
  EXPECT_NEAR(root->Find("Leg")->GetTransform()->GetPosition().x, -1.f, 0.02f);
  EXPECT_NEAR(glm::length(rb->GetVelocity()), 0.f, 0.05f);
}

TEST_F(PhysicsTest, ConvexHullFailureIsLoggedAndLeavesNoCollider) {
  // Neither mesh can enclose a volume: one has five points all at y = 0, the other just three
  // points, while a hull needs four that do not share a plane.
  auto flat = std::make_shared<CollisionMesh>();
  flat->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}};
  flat->Indices = {0, 1, 2, 1, 3, 2};
  auto tiny = std::make_shared<CollisionMesh>();
  tiny->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (const auto& mesh : {flat, tiny}) {
    LogCapture log;
    GameObject* go = Place("Shard", Vec3(0, 0, 5));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* c = go->AddComponent<MeshCollider>();
    c->SetConvex(true);
    c->SetMesh(mesh);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Physics: 'Shard': cannot make a convex collider"));
    EXPECT_FALSE(c->HasShape());
    EXPECT_FALSE(c->IsInWorld());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 0.f, 0.f), axis::Forward, 10.f, layers::kAll, hit));
    Collider* out[2];
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.5f, 0, 5.5f), 1.f, out, layers::kAll).Count, 0);
    EXPECT_EQ(physics.ColliderCount(), 0);
    world.Step();  // the body goes on without it
    DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace eng::test
