/*
 * Checks casts and overlap queries against shapes whose hit distances can be worked out by hand.
 * Most tests put colliders on or near the +z axis, query along it and compare the distance, the
 * collider found or the count. A shared table of shape builders lets two of the tests repeat the
 * same checks for five kinds of shape. No test here calls world.Step, so changes of layer, pose,
 * parent or active state have to reach the queries without one.
 */
#include <array>
#include <functional>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// By parts: 0x41 is bits 0 and 6, 0x2B00 is bits 8, 9, 11 and 13, and 0x60000 is bits 17 and 18.
constexpr uint32_t kBulletMask = 0x62B41;  // layers 0, 6, 8, 9, 11, 13, 17, 18

TEST_F(PhysicsTest, BulletMaskHitsExactlyItsLayers) {
  BoxCollider* box = Box("Target", Vec3(0, 0, 5), Vec3(1.f));
  const std::array<int, 8> expected = {0, 6, 8, 9, 11, 13, 17, 18};
  std::vector<int> hitLayers;
  for (int layer = 0; layer < 32; ++layer) {
    // One box is moved through all 32 layers, so each cast also depends on the new layer having
    // reached the query. Layers go up in order, which lets the result be compared with the sorted
    // list directly.
    box->GetGameObject()->SetLayer(layer);
    RaycastHit hit;
    if (Physics::Raycast(Vec3(0.f), axis::Forward, 100.f, kBulletMask, hit)) hitLayers.push_back(layer);
  }
  EXPECT_EQ(hitLayers, std::vector<int>(expected.begin(), expected.end()));
}

// Every kind of shape, placed so that a ray along +z from the origin first meets it at
// z = 4 with the surface facing -z.
struct ShapeCase {
  const char* name;
  // Adds the collider to an object already placed at (0, 0, 5) and may move that object to bring
  // the surface to z = 4.
  std::function<Collider*(GameObject*)> make;
};
const std::vector<ShapeCase>& ShapeCases() {
  static const std::vector<ShapeCase> cases = {
      {"box", [](GameObject* go) {
         auto* c = go->AddComponent<BoxCollider>();
         c->SetSize(Vec3(2.f));
         return c;
       }},
      {"sphere", [](GameObject* go) {
         auto* c = go->AddComponent<SphereCollider>();
         c->SetRadius(1.f);
         return c;
       }},
      {"capsule", [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetRadius(1.f);
         c->SetHeight(4.f);
         c->SetAxis(CapsuleCollider::Axis::Z);  // the ray meets the end cap
         // The height includes the caps, so along z the capsule reaches 2 m either side of its
         // centre. Centred at 5 it would start at z = 3; moved on to 6 it starts at 4 like the
         // others.
         go->GetTransform()->Translate(Vec3(0, 0, 1), true);
         return c;
       }},
      {"convex", [](GameObject* go) {
         auto* c = go->AddComponent<MeshCollider>();
         // The argument is half the edge length: a cube centred at z = 5 has to reach 1 m towards
         // the origin. The mesh is set before the convex flag here, so the flag must also take
         // effect on a mesh already in place.
         c->SetMesh(CubeMesh(1.f));
         c->SetConvex(true);
         return c;
       }},
      {"mesh", [](GameObject* go) {
         auto* c = go->AddComponent<MeshCollider>();
         c->SetMesh(CubeMesh(1.f));
         return c;
       }},
  };
  return cases;
}

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndColliderForEveryShape) {
  for (const ShapeCase& sc : ShapeCases()) {
    SCOPED_TRACE(sc.name);
    GameObject* go = Place(sc.name, Vec3(0, 0, 5));
    Collider* c = sc.make(go);
    ASSERT_TRUE(c->HasShape());
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out as 4 metres, not as
    // 2 multiples of the direction, and an infinite range must work too.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), Vec3(0, 0, 2), Physics::kInfinity, layers::kAll, hit));
    EXPECT_NEAR(hit.Distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit.Point.z, 4.f, 1e-4f);
    EXPECT_NEAR(hit.Normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.Collider, c);
    EXPECT_EQ(hit.Transform, go->GetTransform());
    // The object has a collider but no Rigidbody, so the hit must carry null here.
    EXPECT_EQ(hit.Rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), axis::Forward, 3.9f, layers::kAll, hit)) << "short of the surface";
    DestroyImmediate(go);
  }
}

// A bullet moves to each hit point and casts again from there: it must never meet the
// collider it stands on (or in) again, and must come out of the far side.
TEST_F(PhysicsTest, RayFromAHitPointOrFromInsideMovesOnThroughEveryShape) {
  for (const ShapeCase& sc : ShapeCases()) {
    SCOPED_TRACE(sc.name);
    GameObject* go = Place(sc.name, Vec3(0, 0, 5));
    Collider* c = sc.make(go);
    BoxCollider* behind = Box("Behind", Vec3(0, 0, 20), Vec3(1.f));
    Vec3 pos(0.f);
    std::vector<Collider*> hits;
    // The walk goes 1.3, 2.6, 3.9, then hits at 4.0 after 0.1 m. From there it has to pass through
    // the shape and on to the second box, whose face at 19.5 it meets in the 16th pass; 20 passes
    // leave a few to come out behind it. For the triangle mesh this also means that the far wall,
    // met from inside, is not reported.
    for (int frame = 0; frame < 20; ++frame) {
      RaycastHit hit;
      float step = 1.3f;
      if (Physics::Raycast(pos, axis::Forward, step, layers::kAll, hit)) {
        hits.push_back(hit.Collider);
        step = hit.Distance;
      }
      pos += axis::Forward * step;
    }
    // Comparing the whole list catches a repeated hit on the same collider as well as a missed
    // one.
    EXPECT_EQ(hits, (std::vector<Collider*>{c, behind}));
    RaycastHit hit;
    // Half a metre from this point stays inside each of the shapes, so a hit could only come from
    // reporting the shape the ray starts in.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 5), Vec3(0.3f, 0.2f, 1.f), 0.5f, layers::kAll, hit)) << "from the centre";
    DestroyImmediate(go);
    DestroyImmediate(behind->GetGameObject());
  }
}

TEST_F(PhysicsTest, SwitchedOffOrDeactivatedCollidersLeaveCastsAtOnce) {
  GameObject* parent = Place("Parent", Vec3(0.f));
  BoxCollider* box = Box("Wall", Vec3(0, 0, 5), Vec3(1.f));
  box->GetGameObject()->SetParent(parent);
  RaycastHit hit;
  // Each call casts afresh, so the same line can be asked again after every switch.
  const auto hits = [&] { return Physics::Raycast(Vec3(0.f), axis::Forward, 10.f, layers::kAll, hit); };
  ASSERT_TRUE(hits());
  box->SetEnabled(false);
  EXPECT_FALSE(hits());
  box->SetEnabled(true);
  EXPECT_TRUE(hits());
  box->GetGameObject()->SetActive(false);
  EXPECT_FALSE(hits());
  box->GetGameObject()->SetActive(true);
  // The box itself is active again by now, so the miss below can only come from its inactive
  // parent.
  parent->SetActive(false);
  EXPECT_FALSE(hits());
  Collider* buffer[4];
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 5), 1.f, buffer, layers::kAll).Count, 0);
  parent->SetActive(true);
  EXPECT_TRUE(hits());
  EXPECT_EQ(physics.StepCount(), 0) << "all of it without a step";
}

TEST_F(PhysicsTest, MovingAStaticColliderMovesItForCastsWithoutAStep) {
  BoxCollider* box = Box("Wall", Vec3(0, 0, 5), Vec3(1.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.f), axis::Forward, 10.f, layers::kAll, hit));
  box->GetTransform()->SetPosition(Vec3(3, 0, 5));
  EXPECT_FALSE(Physics::Raycast(Vec3(0.f), axis::Forward, 10.f, layers::kAll, hit));
  ASSERT_TRUE(Physics::Raycast(Vec3(3, 0, 0), axis::Forward, 10.f, layers::kAll, hit));
  // The box is 1 m deep around z = 5, so its near face is at 4.5. Scaled by 3 in depth it reaches
  // 1.5 m forward, which gives the 3.5 further down.
  EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
  box->GetTransform()->SetLocalScale(Vec3(1, 1, 3));  // now 3 m deep
  ASSERT_TRUE(Physics::Raycast(Vec3(3, 0, 0), axis::Forward, 10.f, layers::kAll, hit));
  EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
}

// Moves reach a collider through its parents too, however the moves and reads interleave.
TEST_F(PhysicsTest, MovingAParentMovesItsCollidersForCasts) {
  GameObject* parent = Place("Parent", Vec3(0.f));
  BoxCollider* box = Box("Wall", Vec3(0, 0, 5), Vec3(1.f));
  box->GetGameObject()->SetParent(parent);
  RaycastHit hit;
  const auto hitsAtX = [&](float x) { return Physics::Raycast(Vec3(x, 0, 0), axis::Forward, 10.f, layers::kAll, hit); };
  ASSERT_TRUE(hitsAtX(0.f));
  parent->GetTransform()->SetPosition(Vec3(2, 0, 0));
  EXPECT_TRUE(hitsAtX(2.f));
  (void)parent->GetTransform()->GetPosition();  // the parent alone is brought up to date
  // Two moves in a row with no cast between them: the wall must end up at the last position, and
  // the earlier read of the parent must not make its child look up to date.
  parent->GetTransform()->SetPosition(Vec3(4, 0, 0));
  parent->GetTransform()->SetPosition(Vec3(6, 0, 0));
  EXPECT_FALSE(hitsAtX(2.f));
  EXPECT_FALSE(hitsAtX(4.f));
  EXPECT_TRUE(hitsAtX(6.f));
  parent->GetTransform()->SetRotation(AngleAxis(90.f, axis::Up));  // the wall swings to +x of the parent
  EXPECT_FALSE(hitsAtX(6.f));
  // The quarter turn takes the wall's local offset (0, 0, 5) to (5, 0, 0), so with the parent at x
  // = 6 it stands at (11, 0, 0). The ray starts 5 m in front of it.
  EXPECT_TRUE(Physics::Raycast(Vec3(11, 0, -5), axis::Forward, 10.f, layers::kAll, hit));
  DestroyImmediate(box->GetGameObject());  // destroyed while its move is still queued
  parent->GetTransform()->SetPosition(Vec3(0.f));
  EXPECT_FALSE(hitsAtX(0.f));
}

TEST_F(PhysicsTest, RaycastAllIsSortedOnePerColliderAndKeepsTheNearestWhenShort) {
  // The boxes are made in an order that differs from their distance, so a result in creation order
  // would fail.
  BoxCollider* far = Box("Far", Vec3(0, 0, 9), Vec3(1.f));
  BoxCollider* near = Box("Near", Vec3(0, 0, 3), Vec3(1.f));
  auto* mesh = Place("Mesh", Vec3(0, 0, 6))->AddComponent<MeshCollider>();
  mesh->SetMesh(CubeMesh());
  RaycastHit hits[8];
  const QueryCount all = Physics::RaycastAll(Vec3(0.f), axis::Forward, 20.f, layers::kAll, hits);
  // The ray enters and leaves the closed cube mesh, yet that counts as one hit, the nearer one at
  // 6 - 0.5 = 5.5.
  ASSERT_EQ(all.Count, 3);
  EXPECT_FALSE(all.Partial);
  EXPECT_EQ(hits[0].Collider, near);
  EXPECT_EQ(hits[1].Collider, mesh);
  EXPECT_EQ(hits[2].Collider, far);
  EXPECT_NEAR(hits[1].Distance, 5.5f, 1e-4f);
  RaycastHit two[2];
  // The far box was made first, so a query that simply stopped after the first two colliders it
  // came across could keep the wrong ones.
  const QueryCount short2 = Physics::RaycastAll(Vec3(0.f), axis::Forward, 20.f, layers::kAll, std::span<RaycastHit>(two));
  ASSERT_EQ(short2.Count, 2);
  EXPECT_TRUE(short2.Partial) << "three colliders on the ray, two kept";
  EXPECT_EQ(two[0].Collider, near);
  EXPECT_EQ(two[1].Collider, mesh);
  // Exactly full is complete; no buffer at all is partial when anything is hit.
  RaycastHit three[3];
  const QueryCount exact = Physics::RaycastAll(Vec3(0.f), axis::Forward, 20.f, layers::kAll, std::span<RaycastHit>(three));
  EXPECT_EQ(exact.Count, 3);
  EXPECT_FALSE(exact.Partial);
  const QueryCount none = Physics::RaycastAll(Vec3(0.f), axis::Forward, 20.f, layers::kAll, std::span<RaycastHit>());
  EXPECT_EQ(none.Count, 0);
  EXPECT_TRUE(none.Partial);
  // An empty buffer alone does not make a result partial: with nothing on the ray, nothing was
  // left out.
  const QueryCount miss = Physics::RaycastAll(Vec3(5.f, 0, 0), axis::Forward, 20.f, layers::kAll, std::span<RaycastHit>());
  EXPECT_FALSE(miss.Partial);
}

TEST_F(PhysicsTest, LinecastEndsAtItsEndAndTriggersNeedAsking) {
  BoxCollider* wall = Box("Wall", Vec3(0, 0, 5), Vec3(1.f));
  BoxCollider* zone = Box("Zone", Vec3(0, 0, 2), Vec3(1.f));
  zone->SetTrigger(true);
  RaycastHit hit;
  // The wall's near face is at z = 4.5, so a line ending at 4.4 stops short and one ending at 4.6
  // goes in. The trigger, from 1.5 to 2.5, lies on both lines and is skipped unless asked for.
  EXPECT_FALSE(Physics::Linecast(Vec3(0.f), Vec3(0, 0, 4.4f), layers::kAll, hit));
  ASSERT_TRUE(Physics::Linecast(Vec3(0.f), Vec3(0, 0, 4.6f), layers::kAll, hit));
  EXPECT_EQ(hit.Collider, wall);
  ASSERT_TRUE(Physics::Linecast(Vec3(0.f), Vec3(0, 0, 4.6f), layers::kAll, hit, QueryTriggers::Collide));
  EXPECT_EQ(hit.Collider, zone);
}

TEST_F(PhysicsTest, OverlapSphereFillsAFixedBufferWithMaskedColliders) {
  // Eight columns by five rows, 1 m apart. The corners are about 4.03 m from the origin, so all 40
  // lie well within the 8 m sphere; with the edge box that makes 41 on layer 11.
  for (int i = 0; i < 40; ++i) Sphere("Crate", Vec3(float(i % 8) - 3.5f, 0.f, float(i / 8) - 2.f), 0.2f, 11);
  BoxCollider* other = Box("OtherLayer", Vec3(0, 1, 0), Vec3(1.f), 3);
  BoxCollider* edge = Box("Edge", Vec3(0, 0, 8.45f), Vec3(1.f), 11);  // its near face, at 7.95, is just inside
  std::array<Collider*, 30> buffer{};
  const QueryCount first30 = Physics::OverlapSphere(Vec3(0.f), 8.f, buffer, layers::Bit(11));
  EXPECT_EQ(first30.Count, 30);
  EXPECT_TRUE(first30.Partial) << "41 touch";
  std::array<Collider*, 64> big{};
  const QueryCount every = Physics::OverlapSphere(Vec3(0.f), 8.f, big, layers::Bit(11));
  const int n = every.Count;
  EXPECT_EQ(n, 41);
  EXPECT_FALSE(every.Partial);
  std::array<Collider*, 41> exact{};
  EXPECT_FALSE(Physics::OverlapSphere(Vec3(0.f), 8.f, exact, layers::Bit(11)).Partial) << "exactly full is complete";
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.f), 8.f, std::span<Collider*>(), layers::Bit(11)).Partial);
  // Only the first n entries were filled in, so the search stops there. The box on layer 3 lies
  // within the sphere as well and is kept out by the mask alone.
  EXPECT_NE(std::find(big.begin(), big.begin() + n, edge), big.begin() + n);
  EXPECT_EQ(std::find(big.begin(), big.begin() + n, other), big.begin() + n);
  // The far face is at 8.45 + 0.5 = 8.95. From z = 9 a radius of 0.04 reaches back to 8.96 and
  // misses, while 0.06 reaches 8.94 and touches.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 9.f), 0.04f, big, layers::Bit(11)).Count, 0) << "0.01 m past the far face";
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 9.f), 0.06f, big, layers::Bit(11)).Count, 1);
}

TEST_F(PhysicsTest, OverlapSphereSeesConvexHullsAndCompoundChildren) {
  auto* hull = Place("Shard", Vec3(5, 0, 0))->AddComponent<MeshCollider>();
  hull->SetMesh(CubeMesh());
  hull->SetConvex(true);
  Rigidbody* rb = DynamicBox("Body", Vec3(-5, 0, 0));
  GameObject* arm = rb->GetGameObject()->CreateChild("Arm");
  arm->GetTransform()->SetLocalPosition(Vec3(0, 3, 0));
  arm->SetLayer(5);
  auto* armBox = arm->AddComponent<BoxCollider>();
  std::array<Collider*, 8> out{};
  // The hull's top is at y = 0.5 and the sphere reaches down to 0.4, so they overlap by 0.1 m
  // although the sphere's centre is outside.
  ASSERT_EQ(Physics::OverlapSphere(Vec3(5, 0.9f, 0), 0.5f, out, layers::kAll).Count, 1);
  EXPECT_EQ(out[0], hull);
  ASSERT_EQ(Physics::OverlapSphere(Vec3(-5, 3, 0), 0.2f, out, layers::Bit(5)).Count, 1);
  EXPECT_EQ(out[0], armBox);
  EXPECT_EQ(armBox->GetAttachedRigidbody(), rb);
  // The arm belongs to a body whose own object is on layer 0, but a child collider is filtered by
  // its own layer, so the same sphere finds nothing with this mask.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(-5, 3, 0), 0.2f, out, layers::Bit(0)).Count, 0);
}

TEST_F(PhysicsTest, SphereCastMeetsWhatTheRayWouldMiss) {
  Sphere("Ball", Vec3(0.8f, 0, 6), 0.5f);
  RaycastHit hit;
  // The ball spans x from 0.3 to 1.3, so a thin ray along x = 0 passes it by.
  EXPECT_FALSE(Physics::Raycast(Vec3(0.f), axis::Forward, 20.f, layers::kAll, hit));
  // The surfaces touch when the centres are 0.5 + 0.5 = 1 m apart. With 0.8 m sideways that leaves
  // 0.6 m along z, so the cast travels about 6 - 0.6 = 5.4 m.
  ASSERT_TRUE(Physics::SphereCast(Vec3(0.f), 0.5f, axis::Forward, 20.f, layers::kAll, hit));
  EXPECT_GT(hit.Distance, 5.f);
  EXPECT_LT(hit.Distance, 6.f);
}

}  // namespace
}  // namespace eng::test
