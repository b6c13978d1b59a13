#include <gtest/gtest.h>

#include <utility>

#include "engine/core/ComponentCast.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

struct IHurt {
  virtual ~IHurt() = default;
  virtual int Hurt() = 0;
};
struct IShape : virtual IHurt {
  int Hurt() override { return 1; }
};
struct Plain : Component {};
// The interface sits after Component, so its part is at a non-zero offset.
struct Target : Component, IHurt {
  int Hurt() override { return 2; }
  int id = 0;
};
// Reached through a virtual base: where the part sits depends on the whole object.
struct Agent : Component, IShape {
  int Hurt() override { return 3; }
};
struct BigAgent : Agent {
  double extra[3] = {};
  int Hurt() override { return 4; }
};

template <int N>
struct Many : Component, IHurt {
  int Hurt() override { return 100 + N; }
};
template <int... N>
void AddMany(GameObject& o, std::integer_sequence<int, N...>) {
  (o.AddComponent<Many<N>>(), ...);
}

// The remembered answer is the dynamic_cast's for every object of every class, asked in
// any order, including more classes than fit in place.
TEST_F(WorldTest, ComponentCastGivesWhatDynamicCastGives) {
  GameObject* o = world.Create("Parts");
  o->AddComponent<Plain>();
  Target* t1 = o->AddComponent<Target>();
  Target* t2 = o->AddComponent<Target>();
  o->AddComponent<Agent>();
  o->AddComponent<BigAgent>();
  AddMany(*o, std::make_integer_sequence<int, 70>{});
  for (int round = 0; round < 2; ++round) {  // first asks, then remembered answers
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      EXPECT_EQ(ComponentCast<IHurt>(c), dynamic_cast<IHurt*>(c)) << i;
      EXPECT_EQ(ComponentCast<IShape>(c), dynamic_cast<IShape*>(c)) << i;
      EXPECT_EQ(ComponentCast<Target>(c), dynamic_cast<Target*>(c)) << i;
      if (IHurt* h = ComponentCast<IHurt>(c)) {
        EXPECT_EQ(h->Hurt(), dynamic_cast<IHurt*>(c)->Hurt());
      }
    }
  }
  t2->id = 7;
  EXPECT_EQ(ComponentCast<Target>(t2)->id, 7) << "each object's own part, not the first one's";
  EXPECT_NE(ComponentCast<IHurt>(t1), ComponentCast<IHurt>(t2));
  EXPECT_EQ(ComponentCast<IHurt>(nullptr), nullptr);
}

TEST_F(WorldTest, FindInParentSkipsInactiveObjectsAndNamesTheOwner) {
  GameObject* root = world.Create("Root");
  Agent* agent = root->AddComponent<Agent>();
  GameObject* mid = root->CreateChild("Mid");
  Target* midTarget = mid->AddComponent<Target>();
  GameObject* leaf = mid->CreateChild("Leaf");
  leaf->AddComponent<Plain>();

  Component* owner = nullptr;
  EXPECT_EQ(FindInParent<IHurt>(*leaf, &owner), static_cast<IHurt*>(midTarget));
  EXPECT_EQ(owner, midTarget);
  EXPECT_EQ(FindInParent<IShape>(*leaf, &owner), static_cast<IShape*>(agent));
  EXPECT_EQ(owner, agent);
  EXPECT_EQ(FindOn<IHurt>(*leaf), nullptr);

  mid->SetActive(false);  // leaf and mid are out of the hierarchy, as GetComponentInParent sees it
  EXPECT_EQ(FindInParent<IHurt>(*leaf), leaf->GetComponentInParent<IHurt>());
  EXPECT_EQ(FindInParent<IHurt>(*leaf, nullptr, true), static_cast<IHurt*>(midTarget));
}

}  // namespace
}  // namespace eng
