/*
 * Runs small scenes for a fixed number of steps and compares what the recorder components counted
 * with what the motion should have caused. A recorder is added before the first step, so its
 * totals cover the whole scene, and since nothing resets them a later check in the same test sees
 * the sum so far. Trigger callbacks are checked for a body passing through and for a collider
 * switched off inside; collision callbacks are checked from both sides of one contact. The last
 * test turns a pair of layers off and on again.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

TEST_F(PhysicsTest, ABodyPassingThroughATriggerEntersOnceAndExitsOnce) {
  BoxCollider* zone = Box("Zone", Vec3(0, 5, 0), Vec3(4, 2, 4));
  zone->SetTrigger(true);
  auto* zoneLog = zone->GetGameObject()->AddComponent<PhysicsRecorder>();
  // The zone spans y 4 to 6 and the box's underside starts at 9.75, so the body begins outside and
  // the enter must come from movement.
  Rigidbody* rb = DynamicBox("Falling", Vec3(0, 10, 0), Vec3(0.5f));
  auto* bodyLog = rb->GetGameObject()->AddComponent<PhysicsRecorder>();
  world.Step(120);  // falls through the zone and far below
  ASSERT_LT(rb->GetTransform()->GetPosition().y, 0.f);
  EXPECT_EQ(zoneLog->TriggerEnters, 1);
  EXPECT_EQ(zoneLog->TriggerExits, 1);
  EXPECT_EQ(bodyLog->TriggerEnters, 1);
  EXPECT_EQ(bodyLog->TriggerExits, 1);
  ASSERT_EQ(zoneLog->Others.size(), 1u);
  EXPECT_EQ(zoneLog->Others[0], rb->GetComponent<Collider>());
  EXPECT_EQ(bodyLog->Others[0], zone);
  EXPECT_EQ(zoneLog->CollisionEnters + bodyLog->CollisionEnters, 0) << "triggers never collide";
}

TEST_F(PhysicsTest, SwitchingOffAColliderInsideATriggerExitsOnce) {
  BoxCollider* zone = Box("Zone", Vec3(0.f), Vec3(4.f));
  zone->SetTrigger(true);
  auto* zoneLog = zone->GetGameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody* rb = DynamicBox("Inside", Vec3(0.f), Vec3(0.5f));
  // Without gravity the box stays at the zone's centre, which leaves the disabled collider as the
  // only reason for an exit.
  rb->SetUseGravity(false);
  world.Step(3);
  EXPECT_EQ(zoneLog->TriggerEnters, 1);
  rb->GetComponent<Collider>()->SetEnabled(false);
  world.Step(3);
  EXPECT_EQ(zoneLog->TriggerExits, 1);
  EXPECT_EQ(zoneLog->TriggerEnters, 1);
}

TEST_F(PhysicsTest, CollisionEnterCarriesContactsAndTheOtherSide) {
  BoxCollider* ground = Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  auto* groundLog = ground->GetGameObject()->AddComponent<PhysicsRecorder>();
  // The crate's underside starts at 0.5 and the ground's top is at 0, so it has to fall before the
  // one enter is reported.
  Rigidbody* rb = DynamicBox("Crate", Vec3(0, 1, 0));
  auto* crateLog = rb->GetGameObject()->AddComponent<PhysicsRecorder>();
  world.Step(100);
  EXPECT_EQ(crateLog->CollisionEnters, 1);
  EXPECT_EQ(groundLog->CollisionEnters, 1);
  EXPECT_EQ(crateLog->CollisionExits, 0);
  ASSERT_FALSE(crateLog->Contacts.empty());
  EXPECT_EQ(crateLog->Others[0], ground);
  // The ground has no Rigidbody, so the crate is told of a null body, while the ground is told of
  // the crate's.
  EXPECT_EQ(crateLog->OtherBody, nullptr);
  EXPECT_EQ(groundLog->OtherBody, rb);
  for (const ContactPoint& p : crateLog->Contacts) {
    EXPECT_GT(p.Normal.y, 0.99f) << "from the ground towards the crate";
    EXPECT_NEAR(p.Point.y, 0.f, 0.05f);
    EXPECT_EQ(p.OtherCollider, ground);
  }
  // Both sides receive the same contact with the normal turned round, each seeing it point towards
  // itself.
  EXPECT_LT(groundLog->Contacts[0].Normal.y, -0.99f);
  // Lifted off: one exit.
  rb->GetTransform()->SetPosition(Vec3(0, 5, 0));
  world.Step(2);
  EXPECT_EQ(crateLog->CollisionExits, 1);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherCollideNorTrigger) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));  // layer 0
  BoxCollider* zone = Box("Zone", Vec3(0, -3, 0), Vec3(4, 1, 4));
  zone->SetTrigger(true);
  auto* zoneLog = zone->GetGameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody* ghost = DynamicBox("Ghost", Vec3(0, 1, 0));
  ghost->GetGameObject()->SetLayer(12);
  // Set as (12, 0) and read back as (0, 12): the order of the two layers must not matter.
  Physics::IgnoreLayerCollision(12, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 12));
  world.Step(60);
  EXPECT_LT(ghost->GetTransform()->GetPosition().y, -5.f) << "fell through the ground";
  EXPECT_EQ(zoneLog->TriggerEnters, 0);
  // Casts use masks, not the matrix.
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Vec3(0, 10, 0), -axis::Up, 20.f, layers::Bit(0), hit));
  Physics::IgnoreLayerCollision(12, 0, false);
  // x = 3 is still over the ground, which reaches from -10 to 10, and a 1 m crate resting on y = 0
  // has its centre at 0.5.
  Rigidbody* crate = DynamicBox("Crate", Vec3(3, 1, 0));
  crate->GetGameObject()->SetLayer(12);
  world.Step(60);
  EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.05f) << "rests once the layers touch again";
}

}  // namespace
}  // namespace eng::test
