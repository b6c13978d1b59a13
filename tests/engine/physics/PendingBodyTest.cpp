// Bodies moved where nothing looks are placed in Bullet only when something can see them:
// every reader must still find them where their transforms are.
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

constexpr int kHidden = 5;  // layers no cast asks for until the end
constexpr int kHiddenTriggers = 6;
constexpr int kOther = 1;
constexpr uint32_t kHiddenMask = (1u << kHidden) | (1u << kHiddenTriggers);

class PendingBodyTest : public PhysicsTest {
 protected:
  // A kinematic box, a static sphere and a trigger box on hidden layers, walked along +x a
  // metre a frame for `frames` frames while casts look only at another layer. The trigger's
  // layer ignores the others', so no step has a reason to look at them either.
  void WalkHidden(int frames) {
    Physics::IgnoreLayerCollision(kHidden, kHiddenTriggers);
    kinematic = DynamicBox("Kinematic", Vec3(0, 0, 0));
    kinematic->GetGameObject()->SetLayer(kHidden);
    kinematic->SetKinematic(true);
    still = Sphere("Still", Vec3(0, 0, 5), 0.5f, kHidden);
    trigger = Box("Trigger", Vec3(0, 0, 10), Vec3(1.f), kHiddenTriggers);
    trigger->SetTrigger(true);
    for (int i = 1; i <= frames; ++i) {
      world.Step();
      for (Component* c : {static_cast<Component*>(kinematic), static_cast<Component*>(still), static_cast<Component*>(trigger)})
        c->GetTransform()->Translate(Vec3(1, 0, 0), true);
      RaycastHit hit;
      EXPECT_FALSE(Physics::Raycast(Vec3(-50, 0, 0), axis::Right, 100.f, layers::Bit(kOther), hit, QueryTriggers::Collide));
    }
  }

  Rigidbody* kinematic = nullptr;
  SphereCollider* still = nullptr;
  BoxCollider* trigger = nullptr;
};

TEST_F(PendingBodyTest, EveryKindOfReadFindsBodiesMovedOutOfSightWhereTheyAreNow) {
  constexpr int kFrames = 12;
  const float x = static_cast<float>(kFrames);
  struct Case {
    const char* name;
    // True when the read finds the collider at x and not at its start.
    bool (*reads)(Collider& target, const Vec3& at, uint32_t mask);
  } cases[] = {
      {"Raycast",
       [](Collider& target, const Vec3& at, uint32_t mask) {
         RaycastHit hit, old;
         const bool found = Physics::Raycast(at + Vec3(0, 5, 0), -axis::Up, 10.f, mask, hit, QueryTriggers::Collide);
         const bool stale = Physics::Raycast(Vec3(at.x - 12.f, 5.f, at.z), -axis::Up, 10.f, mask, old, QueryTriggers::Collide);
         return found && hit.Collider == &target && !stale;
       }},
      {"RaycastAll",
       [](Collider& target, const Vec3& at, uint32_t mask) {
         RaycastHit hits[4];
         const QueryCount n = Physics::RaycastAll(at + Vec3(0, 5, 0), -axis::Up, 10.f, mask, hits, QueryTriggers::Collide);
         return n.Count == 1 && hits[0].Collider == &target;
       }},
      {"SphereCast",
       [](Collider& target, const Vec3& at, uint32_t mask) {
         RaycastHit hit;
         return Physics::SphereCast(at + Vec3(0, 5, 0), 0.2f, -axis::Up, 10.f, mask, hit, QueryTriggers::Collide) &&
                hit.Collider == &target;
       }},
      {"OverlapSphere",
       [](Collider& target, const Vec3& at, uint32_t mask) {
         Collider* found[4] = {};
         const QueryCount n = Physics::OverlapSphere(at, 0.3f, found, mask, QueryTriggers::Collide);
         return n.Count == 1 && found[0] == &target;
       }},
  };
  for (const Case& c : cases) {
    for (const int target : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << c.name << " target " << target);
      WalkHidden(kFrames);
      Collider* colliders[] = {kinematic->GetComponent<Collider>(), still, trigger};
      Collider& hiddenOne = *colliders[target];
      const Vec3 at(x, 0.f, 5.f * static_cast<float>(target));
      EXPECT_TRUE(c.reads(hiddenOne, at, kHiddenMask));
      for (Collider* col : colliders) DestroyImmediate(col->GetGameObject());
    }
  }
}

TEST_F(PendingBodyTest, AMovedBodyIsSeenByItsPoseGettersAndAfterALayerChange) {
  WalkHidden(8);
  EXPECT_NEAR(kinematic->GetPosition().x, 8.f, 1e-5f);
  EXPECT_NEAR(kinematic->GetWorldCenterOfMass().x, 8.f, 1e-5f);
  // The sphere moves on, then changes to a layer the next cast asks for.
  still->GetTransform()->Translate(Vec3(1, 0, 0), true);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(-50, 0, 0), axis::Right, 100.f, layers::Bit(kOther), hit));
  still->GetGameObject()->SetLayer(kOther);
  ASSERT_TRUE(Physics::Raycast(Vec3(9, 5, 5), -axis::Up, 10.f, layers::Bit(kOther), hit));
  EXPECT_EQ(hit.Collider, still);
}

TEST_F(PendingBodyTest, ADynamicBodyArrivingMeetsAKinematicBodyWhereItIsNowAndAtRest) {
  // A platform walked 12 m while nothing could touch it, then a crate dropped onto it.
  WalkHidden(12);
  GameObject* crate = Place("Crate", Vec3(12, 1.05f, 0));
  crate->AddComponent<BoxCollider>();
  auto* body = crate->AddComponent<Rigidbody>();
  world.Step(40);
  // On the platform where it stands now (not fallen through its old place), and not flung
  // by a velocity made up from the 12 m it moved unseen.
  EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 1.f, 0.05f);
  EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 12.f, 0.05f);
  EXPECT_LT(glm::length(body->GetVelocity()), 0.2f);
  // The platform takes part again: walking it now pushes the crate along.
  for (int i = 0; i < 10; ++i) {
    kinematic->GetTransform()->Translate(Vec3(0.02f, 0, 0), true);
    world.Step();
  }
  EXPECT_GT(crate->GetTransform()->GetPosition().x, 12.05f);
}

TEST_F(PendingBodyTest, AKinematicBodyJointedToADynamicOneDragsItAlong) {
  // The hanging weight's layer does not collide with the hook's, so only the joint links them.
  Physics::IgnoreLayerCollision(kHidden, kOther);
  Rigidbody* hook = DynamicBox("Hook", Vec3(0, 10, 0), Vec3(0.2f));
  hook->GetGameObject()->SetLayer(kHidden);
  hook->SetKinematic(true);
  Rigidbody* weight = DynamicBox("Weight", Vec3(0, 9, 0), Vec3(0.2f));
  weight->GetGameObject()->SetLayer(kOther);
  weight->SetUseGravity(false);
  auto* joint = weight->GetGameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(hook);
  world.Step();
  ASSERT_TRUE(joint->IsActive());
  for (int i = 0; i < 60; ++i) {
    hook->GetTransform()->Translate(Vec3(0.05f, 0, 0), true);
    world.Step();
  }
  EXPECT_NEAR(weight->GetTransform()->GetPosition().x, 3.f, 0.1f);
  EXPECT_NEAR(weight->GetTransform()->GetPosition().y, 9.f, 0.1f);
}

}  // namespace
}  // namespace eng::test
