/*
 * Checks what Instantiate carries over from a template that was never placed in a scene. Patrol
 * has references to an outside object, to a component in the template and, inside a list of
 * records, to a child's transform. The copy must point at its own parts for the inner ones and at
 * the same object for the outer one, while the template stays as it was. The second test covers
 * the flags, the layer and the given position.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

struct Waypoint {
  Handle<Transform> Point;
  float Wait = 0;
  void Describe(Fields& f) {
    f.Field("point", Point);
    f.Field("wait", Wait);
  }
};

struct Patrol : Component {
  float speed = 1;
  Handle<GameObject> target;     // inside or outside the template
  Handle<Patrol> buddy;          // a component inside the template
  std::vector<Waypoint> route;   // references nested in a list of records
  int runtimeOnly = 0;           // not described: a copy starts from the default
  // Copying sees only the fields passed here. A new reference field left out would come out of a
  // copy at its default, as runtimeOnly does.
  void Describe(Fields& f) override {
    f.Field("speed", speed);
    f.Field("target", target);
    f.Field("buddy", buddy);
    f.Field("route", route);
  }
};

TEST_F(WorldTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = world.Create("Outside");
  auto tmpl = std::make_unique<GameObject>("Soldier");
  GameObject* head = tmpl->CreateChild("Head");
  GameObject* wp = tmpl->CreateChild("Waypoint");
  wp->GetTransform()->SetLocalPosition({0, 0, 5});
  // p and other are plain pointers into the template, valid for as long as tmpl owns it.
  auto* p = tmpl->AddComponent<Patrol>();
  auto* other = head->AddComponent<Patrol>();
  p->speed = 3.5f;
  p->target = outside;
  p->buddy = other;
  p->route = {{wp->GetTransform(), 2.f}};
  p->runtimeOnly = 42;
  // The child refers to its own object, so its copy must point at the copied Head and not at this
  // one.
  other->target = head;

  GameObject* copy = Instantiate(*tmpl, nullptr);
  ASSERT_NE(copy, nullptr);
  auto* cp = copy->GetComponent<Patrol>();
  auto* cother = copy->Find("Head")->GetComponent<Patrol>();
  ASSERT_TRUE(cp && cother);
  EXPECT_NE(cp, p);
  EXPECT_FLOAT_EQ(cp->speed, 3.5f);
  EXPECT_EQ(cp->target.Get(), outside) << "outside references stay";
  EXPECT_EQ(cp->buddy.Get(), cother) << "inside references follow the copy";
  EXPECT_EQ(cother->target.Get(), copy->Find("Head"));
  ASSERT_EQ(cp->route.size(), 1u);
  EXPECT_EQ(cp->route[0].Point.Get(), copy->Find("Waypoint")->GetTransform());
  EXPECT_FLOAT_EQ(cp->route[0].Wait, 2.f);
  // 42 in the template, yet 0 here: the copy is built fresh and then given the described fields.
  EXPECT_EQ(cp->runtimeOnly, 0);
  EXPECT_FLOAT_EQ(copy->Find("Waypoint")->GetTransform()->GetLocalPosition().z, 5.f);
  // The template itself is untouched and never went live.
  EXPECT_EQ(p->buddy.Get(), other);
  EXPECT_FALSE(tmpl->IsActiveInHierarchy());
}

TEST_F(WorldTest, CopyKeepsActiveAndEnabledFlags) {
  auto tmpl = std::make_unique<GameObject>("T");
  tmpl->CreateChild("Off")->SetActive(false);
  tmpl->AddComponent<Patrol>()->SetEnabled(false);
  tmpl->SetLayer(8);
  GameObject* copy = Instantiate(*tmpl, {1, 2, 3}, Quat(1, 0, 0, 0));
  EXPECT_FALSE(copy->Find("Off")->IsActiveSelf());
  EXPECT_FALSE(copy->GetComponent<Patrol>()->IsEnabled());
  EXPECT_EQ(copy->GetLayer(), 8);
  // The position passed in replaces the template's own, and y = 2 comes from {1, 2, 3}.
  EXPECT_FLOAT_EQ(copy->GetTransform()->GetPosition().y, 2.f);
}

}  // namespace
}  // namespace eng
