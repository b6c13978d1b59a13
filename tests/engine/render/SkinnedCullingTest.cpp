#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// A body of two parts on one two-bone chain (one palette between them); the second part's
// mesh is larger, so its box around the bones is wider.
class SkinnedCulling : public RenderTest {
 protected:
  SkinnedCulling() {
    AddCamera({0.f, 1.f, -10.f});
    body = world.Create("Body");
    root = body->CreateChild("root");
    tip = root->CreateChild("tip");
    tip->GetTransform()->SetLocalPosition({0.f, 1.f, 0.f});
    skin = std::make_shared<MeshSkin>();
    skin->JointNames = {"root", "tip"};
    skin->InverseBind = {Mat4(1.f), glm::translate(Mat4(1.f), Vec3(0.f, -1.f, 0.f))};
    parts[0] = AddPart(body, 0.25f, {root, tip});
    parts[1] = AddPart(body, 1.f, {root, tip});
  }

  SkinnedMeshRenderer* AddPart(GameObject* owner, float halfSize, const std::vector<GameObject*>& bones) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Vertices = {{{-halfSize, 0.f, 0.f}}, {{halfSize, 1.f, 0.f}}, {{0.f, 1.f, halfSize}}};
    mesh->Skin = {{{0, 0, 0, 0}, {1.f, 0.f, 0.f, 0.f}}, {{1, 0, 0, 0}, {1.f, 0.f, 0.f, 0.f}}, {{1, 0, 0, 0}, {1.f, 0.f, 0.f, 0.f}}};
    mesh->Indices = {0, 1, 2};
    mesh->RecalculateBounds();
    auto* r = owner->AddComponent<SkinnedMeshRenderer>();
    r->SetMesh(mesh);
    r->SetSkin(skin);
    std::vector<Transform*> transforms;
    for (GameObject* b : bones) transforms.push_back(b->GetTransform());
    r->SetBones(transforms);
    return r;
  }

  // The bones' box widened by the part's largest half extent.
  static void ExpectBoundsAroundBones(SkinnedMeshRenderer* r, const std::vector<Vec3>& bones) {
    Vec3 lo = bones[0], hi = bones[0];
    for (const Vec3& p : bones) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const Vec3 e = r->GetMesh()->GetBounds().Extents();
    const float pad = std::max({e.x, e.y, e.z});
    const Bounds& b = r->WorldBounds();
    EXPECT_LT(glm::distance(b.Min, lo - Vec3(pad)), 1e-5f);
    EXPECT_LT(glm::distance(b.Max, hi + Vec3(pad)), 1e-5f);
  }

  GameObject *body, *root, *tip;
  std::shared_ptr<MeshSkin> skin;
  SkinnedMeshRenderer* parts[2];
};

TEST_F(SkinnedCulling, PartsOfOneBodyShareAPaletteAndEachBoxFollowsTheBones) {
  world.Step();
  EXPECT_EQ(parts[0]->PaletteBase(), parts[1]->PaletteBase());
  EXPECT_EQ(Renderer().Stats().Bones, 2);
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, 2);

  // The tip swung far up and the body walked out of view, then back: each frame's culling
  // sees where the bones are now.
  struct Step {
    Vec3 bodyAt, tipAt;
    int visible;
  };
  for (const Step& s : {Step{{0, 0, 0}, {0, 6, 0}, 2}, Step{{60, 0, 0}, {0, 6, 0}, 0}, Step{{2, 0, 0}, {0, 1, 0}, 2}}) {
    body->GetTransform()->SetLocalPosition(s.bodyAt);
    tip->GetTransform()->SetLocalPosition(s.tipAt);
    world.Step();
    EXPECT_EQ(Renderer().Stats().VisibleRenderers, s.visible) << s.bodyAt.x;
    for (SkinnedMeshRenderer* r : parts) ExpectBoundsAroundBones(r, {root->GetTransform()->GetPosition(), tip->GetTransform()->GetPosition()});
  }
  // Asked between frames (after a move), the box is brought up to date too.
  tip->GetTransform()->SetLocalPosition({0.f, -4.f, 0.f});
  for (SkinnedMeshRenderer* r : parts) ExpectBoundsAroundBones(r, {root->GetTransform()->GetPosition(), tip->GetTransform()->GetPosition()});
}

TEST_F(SkinnedCulling, BodiesOnBonesOfTheirOwnShareOnlyOnceEveryBoneIsGone) {
  GameObject* other = world.Create("Other");
  GameObject* otherRoot = other->CreateChild("root");
  GameObject* otherTip = otherRoot->CreateChild("tip");
  SkinnedMeshRenderer* stranger = AddPart(other, 0.25f, {otherRoot, otherTip});
  world.Step();
  EXPECT_FALSE(stranger->SharesPaletteWith(*parts[0]));
  EXPECT_EQ(Renderer().Stats().Bones, 4);

  // With every bone destroyed both hold their joints at bind pose: the same palette.
  for (GameObject* bone : {root, otherRoot}) Destroy(bone);
  world.Step();  // destroyed at the frame's end
  world.Step();
  EXPECT_TRUE(stranger->SharesPaletteWith(*parts[0]));
  EXPECT_EQ(Renderer().Stats().Bones, 2);
  // No bones left to box: the mesh's own box where the body stands.
  const Bounds& b = parts[1]->WorldBounds();
  const Bounds& mesh = parts[1]->GetMesh()->GetBounds();
  EXPECT_LT(glm::distance(b.Min, mesh.Min), 1e-5f);
  EXPECT_LT(glm::distance(b.Max, mesh.Max), 1e-5f);
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, 3);
}

}  // namespace
}  // namespace eng::test
