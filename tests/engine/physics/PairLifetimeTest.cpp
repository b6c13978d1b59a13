// Contact and trigger pairs across the life of their colliders: an occupant that goes away
// leaves its trigger once, and a collider made where a destroyed one was is a new occupant.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// A weightless 1 m box; the order of its components decides which freed slots it takes.
Collider* FloatingBox(TestWorld& world, const char* name, const Vec3& pos, bool colliderFirst = false) {
  GameObject* go = world.Create(name);
  go->GetTransform()->SetPosition(pos);
  Collider* box = colliderFirst ? go->AddComponent<BoxCollider>() : nullptr;
  go->AddComponent<Rigidbody>()->SetUseGravity(false);
  return box ? box : go->AddComponent<BoxCollider>();
}

TEST_F(PhysicsTest, AnOccupantThatGoesAwayLeavesItsTriggerOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> leave;
  };
  const std::vector<Case> cases = {
      {"destroyed", [](GameObject& o) { Destroy(&o); }},
      {"destroyed at once", [](GameObject& o) { DestroyImmediate(&o); }},
      {"deactivated", [](GameObject& o) { o.SetActive(false); }},
      {"collider disabled", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BoxCollider* zone = Box("Zone", Vec3(0.f), Vec3(4.f));
    zone->SetTrigger(true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<PhysicsRecorder>();
    Collider* occupant = FloatingBox(world, "Occupant", Vec3(0.f));
    world.Step(3);
    ASSERT_EQ(zoneLog->TriggerEnters, 1);
    k.leave(*occupant->GetGameObject());
    world.Step(5);
    EXPECT_EQ(zoneLog->TriggerExits, 1);
    EXPECT_EQ(zoneLog->TriggerEnters, 1);
    DestroyImmediate(zone->GetGameObject());
    for (size_t i = world.GetScene().RootCount(); i-- > 0;) DestroyImmediate(world.GetScene().GetRoot(i));
    world.Step();
  }
}

TEST_F(PhysicsTest, AColliderInADestroyedOnesSlotIsANewOccupant) {
  BoxCollider* zone = Box("Zone", Vec3(0.f), Vec3(4.f));
  zone->SetTrigger(true);
  auto* zoneLog = zone->GetGameObject()->AddComponent<PhysicsRecorder>();
  Collider* first = FloatingBox(world, "First", Vec3(0.f));
  world.Step(3);
  ASSERT_EQ(zoneLog->TriggerEnters, 1);
  const uint32_t firstSlot = first->InstanceId();
  DestroyImmediate(first->GetGameObject());
  // Freed slots are taken back newest first, so the collider goes first to get its old one.
  Collider* second = FloatingBox(world, "Second", Vec3(0.f), true);
  ASSERT_EQ(second->InstanceId(), firstSlot) << "the case needs the slot reused";
  world.Step(3);
  EXPECT_EQ(zoneLog->TriggerExits, 1) << "the first occupant left";
  ASSERT_EQ(zoneLog->TriggerEnters, 2) << "the second one came in";
  EXPECT_EQ(zoneLog->Others[1], second);
  second->GetTransform()->SetPosition(Vec3(0, 50, 0));
  world.Step(3);
  EXPECT_EQ(zoneLog->TriggerExits, 2);
  EXPECT_EQ(zoneLog->TriggerEnters, 2);
}

}  // namespace
}  // namespace eng::test
