// Shipped models against the rig they are made for, skinning math on the CPU path, model
// instances (with and without a rig, from scene files) and what the renderer builds for them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/ObjectFileWriter.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/ValueJson.h"
#include "engine/model/GltfReader.h"
#include "engine/model/ModelComponents.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Skinning.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Prefix for the paths below: the rig file, the model folder and the roots given to the model and
// animation libraries. The macro has to be a string literal defined by the build.
const std::string kContent = LONGSHOT_CONTENT_DIR;

// Compares component by component, so a failure names the axis that is off. It uses EXPECT, so the
// calling test runs on and can report further mismatches.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Reads and parses the rig file anew on each call, so tests share no rig object. The parse errors
// stay in a local list, and a caller learns of a failure only from the returned pointer.
RigPtr HumanoidRig() {
  std::ifstream in(kContent + "/anim/rigs/humanoid.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> errors;
  return ParseRig(ss.str(), "humanoid.json", errors);
}

// Rest position of a bone in the rig's space, found by carrying the bone's origin up through its
// parents until a negative parent index ends the walk. At each level the rotation comes before the
// offset. A child at (0, 1, 0) under a parent turned 90 degrees about z becomes (-1, 0, 0), and
// then the parent's own position is added.
Vec3 RigWorld(const RigDescription& rig, int bone) {
  Vec3 p{0.f};
  for (int i = bone; i >= 0; i = rig.Bones[static_cast<size_t>(i)].Parent)
    p = rig.Bones[static_cast<size_t>(i)].Rotation * p + rig.Bones[static_cast<size_t>(i)].Position;
  return p;
}

// The same walk for model nodes, which also carry a scale. Each level scales first, then rotates,
// then moves; another order would give wrong positions wherever a scaled or turned node has
// children.
Vec3 NodeWorld(const ModelAsset& m, int node) {
  Vec3 p{0.f};
  for (int i = node; i >= 0; i = m.Nodes[static_cast<size_t>(i)].Parent)
    p = m.Nodes[static_cast<size_t>(i)].Rotation * (p * m.Nodes[static_cast<size_t>(i)].Scale) + m.Nodes[static_cast<size_t>(i)].Position;
  return p;
}

// Goes through the models on disk instead of a fixed list, so a newly added .glb file is checked
// without touching the test. The ASSERTs end the whole test at the first model that fails them,
// while the EXPECTs let the loop carry on.
TEST(ShippedModels, EveryModelLoadsFiniteAndCharactersBindToTheHumanoidRig) {
  const RigPtr rig = HumanoidRig();
  ASSERT_TRUE(rig);
  int models = 0, characters = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent + "/models")) {
    if (entry.path().extension() != ".glb") continue;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    std::vector<std::string> errors;
    const ModelPtr m = LoadGltfFile(path, errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0]);
    ++models;
    size_t triangles = 0;
    for (const ModelMesh& mesh : m->Meshes)
      for (const ModelPrimitive& p : mesh.Primitives) {
        triangles += p.Geometry->TriangleCount();
        const Bounds& b = p.Geometry->GetBounds();
        // One check covers six numbers: a NaN or an infinity in any of them survives the
        // additions, and infinities of opposite sign give NaN.
        EXPECT_TRUE(std::isfinite(b.Min.x + b.Min.y + b.Min.z + b.Max.x + b.Max.y + b.Max.z));
        for (const MeshVertex& v : p.Geometry->Vertices) EXPECT_NEAR(glm::length(v.Normal), 1.f, 1e-3f);
      }
    EXPECT_GT(triangles, 10u);
    for (const ModelSkin& skin : m->Skins) {
      // Counts skins and not files, so a model with two skins would add two to the total checked
      // at the end.
      ++characters;
      // Together with the name lookup below, this catches a skin that leaves rig bones out as well
      // as one that has joints the rig does not know. Joint order may differ from bone order,
      // because bones are matched by name.
      ASSERT_EQ(skin.Joints.size(), rig->Bones.size());
      for (size_t j = 0; j < skin.Joints.size(); ++j) {
        const ModelNode& node = m->Nodes[static_cast<size_t>(skin.Joints[j])];
        const int bone = rig->FindBone(node.Name);
        ASSERT_GE(bone, 0) << node.Name << " is not a bone of the rig";
        // At rest the joint sits where the rig puts its bone, and its inverse bind undoes that.
        const Vec3 world = NodeWorld(*m, skin.Joints[j]);
        // Only positions are compared, here and in the inverse bind check. A joint with the right
        // place but another orientation would pass both.
        ExpectNear(world, RigWorld(*rig, bone));
        ExpectNear(Vec3(skin.Data->InverseBind[j] * Vec4(world, 1.f)), Vec3(0.f));
      }
    }
  }
  // A lower bound, so that models can be added freely while a wrong or nearly empty folder still
  // fails instead of passing with nothing checked. The character count below is exact and has to
  // change with the content.
  EXPECT_GE(models, 20);
  EXPECT_EQ(characters, 4);  // two soldiers, the prototype's hero and enemy
}

// Each part must be a node of its own, hung directly under the named bone and carrying a mesh.
// That is what lets other code find a part by name, hide it, or have it follow the bone without
// skinning.
TEST(ShippedModels, SoldiersHaveTheirPartsAsNodesOnTheRightBones) {
  for (const auto& [file, hat] : {std::pair{"soldier", "Helmet"}, std::pair{"soldier_leader", "Cap"}}) {
    SCOPED_TRACE(file);
    std::vector<std::string> errors;
    const ModelPtr m = LoadGltfFile(kContent + "/models/characters/" + file + ".glb", errors);
    ASSERT_TRUE(m);
    for (const auto& [part, bone] : {std::pair{"Head", "head"}, std::pair{hat, "head"}, std::pair{"Vest", "spine_02"}, std::pair{"Rifle", "hand_r"}}) {
      const int i = m->FindNode(part);
      ASSERT_GE(i, 0) << part;
      const ModelNode& n = m->Nodes[static_cast<size_t>(i)];
      ASSERT_GE(n.Parent, 0);
      EXPECT_EQ(m->Nodes[static_cast<size_t>(n.Parent)].Name, bone) << part;
      EXPECT_GE(n.MeshIndex, 0) << part;
    }
    // Tall as a man, feet on the ground.
    float top = 0.f, bottom = 10.f;
    for (const ModelNode& n : m->Nodes) {
      if (n.MeshIndex < 0) continue;
      // Skinned vertices are placed by their joints and not by the node that holds the mesh, so
      // their bounds already count from the model's origin. A rigid part needs its node's position
      // added. The node's index is looked up by name, which relies on names being distinct.
      const Vec3 origin = n.SkinIndex >= 0 ? Vec3(0.f) : NodeWorld(*m, m->FindNode(n.Name));
      for (const ModelPrimitive& p : m->Meshes[static_cast<size_t>(n.MeshIndex)].Primitives) {
        top = std::max(top, origin.y + p.Geometry->GetBounds().Max.y);
        bottom = std::min(bottom, origin.y + p.Geometry->GetBounds().Min.y);
      }
    }
    // Accepts a height from 1.80 to 1.92, which leaves room for the helmet and the cap to differ.
    EXPECT_NEAR(top, 1.86f, 0.06f);
    EXPECT_NEAR(bottom, 0.f, 0.02f);
  }
}

// Two bones, the second a metre above the first, under an object away from the origin.
class SkinningTest : public test::RenderTest {
 protected:
  // Builds the smallest skin that can show a mistake in the chain: a parent, a child with an
  // offset, and an owner at x = 5, so that world space and the character's own space never give
  // the same numbers.
  SkinningTest() {
    character = world.Create("Character");
    character->GetTransform()->SetLocalPosition({5.f, 0.f, 0.f});
    root = character->CreateChild("root");
    tip = root->CreateChild("tip");
    tip->GetTransform()->SetLocalPosition({0.f, 1.f, 0.f});
    auto skin = std::make_shared<MeshSkin>();
    skin->JointNames = {"root", "tip"};
    // Each matrix undoes its bone's rest place in the character's space. The root rests at the
    // origin and needs the identity; the tip rests one metre up and needs a move one metre down.
    skin->InverseBind = {Mat4(1.f), glm::translate(Mat4(1.f), Vec3(0.f, -1.f, 0.f))};
    auto mesh = std::make_shared<Mesh>();
    // A corner on the tip, one on the root, one shared half and half.
    mesh->Vertices = {{{1.f, 1.f, 0.f}}, {{0.f, 0.5f, 0.f}}, {{1.f, 1.f, 0.f}}};
    // Each entry holds four joint indices and four weights, and the weights of a vertex sum to 1.
    // The first and third vertices share a position and differ only in weights, so any gap between
    // them once posed comes from the blend.
    mesh->Skin = {{{1, 0, 0, 0}, {1.f, 0.f, 0.f, 0.f}}, {{0, 0, 0, 0}, {1.f, 0.f, 0.f, 0.f}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0.f, 0.f}}};
    mesh->Indices = {0, 1, 2};
    mesh->RecalculateBounds();
    renderer = character->AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSkin(skin);
    // The order must match JointNames and InverseBind above, because the joint indices in the mesh
    // count into all of these lists: 0 is the root and 1 is the tip.
    renderer->SetBones({root->GetTransform(), tip->GetTransform()});
  }

  // Runs the CPU path: the renderer appends its bone matrices and SkinPositions blends the mesh
  // with them. The palette starts empty, so joint 0 is its first entry. Results are in the
  // character's own space, without the 5 metre offset.
  std::vector<Vec3> Posed() const {
    std::vector<Mat4> palette;
    renderer->AppendPalette(palette);
    std::vector<Vec3> out;
    SkinPositions(*renderer->GetMesh(), palette, out);
    return out;
  }

  GameObject *character, *root, *tip;
  SkinnedMeshRenderer* renderer;
};

// At rest, bone and inverse bind cancel out. The first vertex (1, 1, 0) becomes (1, 0, 0) relative
// to the tip, and the tip's place one metre up brings it back to (1, 1, 0).
TEST_F(SkinningTest, AtRestTheVerticesStayWhereTheMeshHasThem) {
  const std::vector<Vec3> p = Posed();
  ExpectNear(p[0], {1.f, 1.f, 0.f});
  ExpectNear(p[1], {0.f, 0.5f, 0.f});
  ExpectNear(p[2], {1.f, 1.f, 0.f});
}

// The blended vertex averages the results of its two bones: half of (1, 1, 0) from the unmoved
// root plus half of (0, 2, 0) from the tip gives (0.5, 1.5, 0).
TEST_F(SkinningTest, ABoneTurned90DegreesSwingsItsVerticesAroundIt) {
  tip->GetTransform()->SetLocalRotation(AngleAxis(90.f, axis::Forward));
  const std::vector<Vec3> p = Posed();
  // A metre to the tip's right, turned a quarter about z, is a metre above it.
  ExpectNear(p[0], {0.f, 2.f, 0.f});
  ExpectNear(p[1], {0.f, 0.5f, 0.f});     // on the root: unmoved
  ExpectNear(p[2], {0.5f, 1.5f, 0.f});    // halfway between the two poses
  // Moving the whole character moves nothing in its own space.
  character->GetTransform()->SetLocalPosition({-3.f, 2.f, 7.f});
  ExpectNear(Posed()[0], {0.f, 2.f, 0.f});
}

// The tip's own local rotation is untouched here, so its vertex can only move if the palette goes
// through the parent. Turned about the root, (1, 1, 0) lands at (-1, 1, 0).
TEST_F(SkinningTest, TheRootBoneTurnedCarriesTheChildAndItsVertices) {
  root->GetTransform()->SetLocalRotation(AngleAxis(90.f, axis::Forward));
  const std::vector<Vec3> p = Posed();
  ExpectNear(p[0], {-1.f, 1.f, 0.f});  // tip now at (-1, 0, 0), its vertex a metre above
  ExpectNear(p[1], {-0.5f, 0.f, 0.f});
}

TEST_F(SkinningTest, TheFramePaletteMatchesTheCpuPathAndBoundsFollowTheBones) {
  AddCamera({5.f, 1.f, -10.f});
  tip->GetTransform()->SetLocalRotation(AngleAxis(90.f, axis::Forward));
  // The frame is put together during the step, so the bone has to be turned before it. A pose set
  // afterwards would not be in LastFrame.
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  EXPECT_EQ(Renderer().Stats().SkinnedRenderers, 1);
  ASSERT_EQ(f.Bones.size(), 2u);
  ASSERT_EQ(Renderer().Stats().Bones, 2);
  const CameraPass& pass = f.Cameras[0];
  ASSERT_EQ(pass.OpaqueBatches.Count, 1u);
  const MeshBatch& b = f.Batches[pass.OpaqueBatches.First];
  EXPECT_TRUE(b.Skinned);
  // Rebuilds by hand what is drawn: the instance's matrix, times the blend of the vertex's bones,
  // times the vertex. InstanceBones gives the place in the shared bone array where this instance's
  // palette starts, and joint indices count from there. The posed (0, 2, 0) plus the character's 5
  // metres gives (5, 2, 0).
  const Mat4 world = f.Instances[b.FirstInstance] * SkinMatrix(renderer->GetMesh()->Skin[0], &f.Bones[f.InstanceBones[b.FirstInstance]]);
  ExpectNear(Vec3(world * Vec4(1.f, 1.f, 0.f, 1.f)), {5.f, 2.f, 0.f});
  // Lying down (the root turned flat) the box still holds both bones.
  root->GetTransform()->SetLocalRotation(AngleAxis(90.f, axis::Right));
  // No step runs between turning the root and this call, so the bounds must take in the new pose
  // when asked and not wait for the next frame.
  const Bounds& wb = renderer->WorldBounds();
  for (const GameObject* bone : {root, tip}) {
    const Vec3 p = bone->GetTransform()->GetPosition();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(wb.Min, p)) && glm::all(glm::lessThanEqual(p, wb.Max)));
  }
}

TEST_F(SkinningTest, AMeshNamingJointsPastItsSkinIsDrawnRigidNotOutOfRange) {
  AddCamera({5.f, 1.f, -10.f});
  // Works on a copy so that the mesh made by the fixture stays intact. Joint 7 points past a
  // palette of two bones, and one such index is enough for the whole mesh to be drawn without
  // skinning.
  auto bad = std::make_shared<Mesh>(*renderer->GetMesh());
  bad->Skin[0].Joints[0] = 7;
  renderer->SetMesh(bad);
  world.Step();
  EXPECT_EQ(Renderer().Stats().SkinnedRenderers, 0);
  const RenderFrame& f = Renderer().LastFrame();
  ASSERT_EQ(f.Cameras[0].OpaqueBatches.Count, 1u);
  EXPECT_FALSE(f.Batches[f.Cameras[0].OpaqueBatches.First].Skinned);
}

class ModelInstanceTest : public test::RenderTest {
 protected:
  ModelInstanceTest() {
    // Must come before the first Spawn, because model names such as "characters/soldier" are
    // resolved under this root.
    world.GetEngine().GetSubsystem<ModelLibrary>().SetRoot(kContent);
    AddSun();
    AddCamera({0.f, 1.f, -6.f});
  }
  // The rig has to be on the object before the ModelInstance gets its model, since the model binds
  // to bones it finds there and otherwise makes its own. The object is active, so the model is
  // built by the time this returns, without a step.
  ModelInstance* Spawn(const Vec3& at, bool withRig = false) {
    GameObject* go = world.Create("Soldier");
    go->GetTransform()->SetLocalPosition(at);
    if (withRig) InstantiateRig(*HumanoidRig(), *go);
    auto* m = go->AddComponent<ModelInstance>();
    m->SetModel("characters/soldier");
    return m;
  }
};

TEST_F(ModelInstanceTest, BuildsItsOwnBonesWhenThereIsNoRigAndTheyAreTheRigsBones) {
  ModelInstance* m = Spawn({0.f, 0.f, 0.f});
  ASSERT_TRUE(m->IsBuilt());
  // BoundJoints counts joints matched to bones that were there beforehand. Bones the model made
  // for itself do not count, so it is 0 here although the skeleton is complete.
  EXPECT_EQ(m->BoundJoints(), 0u);
  const RigBones* bones = m->GetGameObject()->GetComponent<RigBones>();
  ASSERT_TRUE(bones);
  EXPECT_EQ(bones->BoneCount(), HumanoidRig()->Bones.size());
  ASSERT_TRUE(bones->FindBone("hand_r"));
  // The soldier stands at the origin without a turn, so world positions can be compared directly
  // with rest positions in the rig's space.
  ExpectNear(bones->FindBone("hand_r")->GetPosition(), RigWorld(*HumanoidRig(), HumanoidRig()->FindBone("hand_r")));
  EXPECT_EQ(m->FindNode("Rifle")->GetParent(), bones->FindBone("hand_r")->GetGameObject());
}

TEST_F(ModelInstanceTest, BindsToARigThatIsAlreadyThereAndHangsPartsOnItsBones) {
  ModelInstance* m = Spawn({0.f, 0.f, 0.f}, true);
  EXPECT_EQ(m->BoundJoints(), HumanoidRig()->Bones.size());
  const RigBones* bones = m->GetGameObject()->GetComponent<RigBones>();
  EXPECT_EQ(bones->BoneCount(), HumanoidRig()->Bones.size());  // none added
  GameObject* head = bones->FindBone("head")->GetGameObject();
  // A node named like a rig bone must resolve to the rig's own object. A second "head" would leave
  // the helmet behind when the rig is animated.
  EXPECT_EQ(m->FindNode("head"), head);
  EXPECT_EQ(m->FindNode("Helmet")->GetParent(), head);
  // Turning the rig's head turns the helmet with it.
  const Vec3 before = m->FindNode("Helmet")->GetTransform()->TransformPoint({0.f, 1.8f, 0.1f});
  head->GetTransform()->SetLocalRotation(AngleAxis(40.f, axis::Up));
  EXPECT_GT(glm::distance(before, m->FindNode("Helmet")->GetTransform()->TransformPoint({0.f, 1.8f, 0.1f})), 0.03f);
  // The game hides the helmet by its node.
  m->FindNode("Helmet")->SetActive(false);
  world.Step();
  // FindRenderer must still return the renderer of the hidden helmet, as its mesh is what the
  // batches are searched for. There is only one soldier in the world, so no other instance can
  // bring that mesh into the frame.
  for (size_t i = 0; i < Renderer().LastFrame().Batches.size(); ++i)
    EXPECT_NE(Renderer().LastFrame().Batches[i].MeshPtr, m->FindRenderer("Helmet")->GetMesh().get());
}

TEST_F(ModelInstanceTest, ANamedRigIsBuiltFirstSoTheJointsGetItsBoneShapes) {
  // The rig is looked up by name in this library, which has a root of its own beside the model
  // library's.
  world.GetEngine().GetSubsystem<AnimationLibrary>().SetRoot(kContent);
  struct Case {
    const char* rig;
    size_t bound;
    bool shapes;
  } cases[] = {{"humanoid", HumanoidRig()->Bones.size(), true}, {"no_such_rig", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rig);
    GameObject* go = world.Create("Soldier");
    // Held inactive so that both names are set before the build. On an active object the model
    // could be built before its rig was known.
    go->SetActive(false);
    auto* m = go->AddComponent<ModelInstance>();
    m->SetRig(c.rig);
    m->SetModel("characters/soldier");
    go->SetActive(true);
    ASSERT_TRUE(m->IsBuilt());
    EXPECT_EQ(m->BoundJoints(), c.bound);
    const RigBones* bones = go->GetComponent<RigBones>();
    ASSERT_TRUE(bones);
    EXPECT_EQ(bones->BoneCount(), HumanoidRig()->Bones.size()) << "one bone a joint either way";
    EXPECT_EQ(bones->FindBone("head")->GetGameObject()->GetComponent<BoneShape>() != nullptr, c.shapes);
    EXPECT_EQ(m->FindNode("Helmet")->GetParent(), bones->FindBone("head")->GetGameObject());
  }
}

TEST_F(ModelInstanceTest, ManySoldiersDrawInTheCallsOfOneAndEachKeepsItsOwnPalette) {
  Spawn({0.f, 0.f, 0.f});
  world.Step();
  const int oneCalls = Renderer().Stats().DrawCalls;
  const int oneSkinned = Renderer().Stats().SkinnedRenderers;
  EXPECT_GT(oneSkinned, 0);
  // The body's primitives (one a material) share the one palette of its bones.
  EXPECT_GT(oneSkinned, 1);
  // Several skinned renderers but only one skeleton's worth of bones: renderers of one soldier
  // point at the same palette instead of each adding a copy.
  EXPECT_EQ(Renderer().Stats().Bones, static_cast<int>(HumanoidRig()->Bones.size()));
  // Adds nine soldiers in two rows: i = 1 stands at x = -1, z = 0 and i = 9 at x = 2, z = 2. All
  // must stay in the camera's view, since the exact multiples below fail if even one is culled.
  for (int i = 1; i < 10; ++i) Spawn({static_cast<float>(i % 5) - 2.f, 0.f, static_cast<float>(i / 5) * 2.f});
  world.Step();
  EXPECT_EQ(Renderer().Stats().DrawCalls, oneCalls);
  EXPECT_EQ(Renderer().Stats().SkinnedRenderers, oneSkinned * 10);
  EXPECT_EQ(Renderer().Stats().Bones, 10 * static_cast<int>(HumanoidRig()->Bones.size()));
  const RenderFrame& f = Renderer().LastFrame();
  const CameraPass& pass = f.Cameras[0];
  bool sawSkinned = false;
  for (uint32_t i = pass.OpaqueBatches.First; i < pass.OpaqueBatches.First + pass.OpaqueBatches.Count; ++i) {
    const MeshBatch& b = f.Batches[i];
    if (!b.Skinned) continue;
    sawSkinned = true;
    EXPECT_EQ(b.InstanceCount, 10u);
    // Gathers the palette starts of the batch's instances in a set, which drops duplicates. Ten
    // different starts mean that no two soldiers in the batch share a pose.
    std::set<uint32_t> starts(f.InstanceBones.begin() + b.FirstInstance, f.InstanceBones.begin() + b.FirstInstance + b.InstanceCount);
    EXPECT_EQ(starts.size(), 10u);
  }
  EXPECT_TRUE(sawSkinned);
  // Shadows are skinned too.
  bool skinnedShadow = false;
  for (uint32_t i = pass.ShadowBatches.First; i < pass.ShadowBatches.First + pass.ShadowBatches.Count; ++i) skinnedShadow |= f.Batches[i].Skinned;
  EXPECT_TRUE(skinnedShadow);
}

TEST_F(ModelInstanceTest, ARendererSwapsItsMaterialAloneAtRunTime) {
  ModelInstance* a = Spawn({-1.f, 0.f, 0.f});
  ModelInstance* b = Spawn({1.f, 0.f, 0.f});
  MeshRenderer* bodyA = a->FindRenderer("Body");
  MeshRenderer* bodyB = b->FindRenderer("Body");
  ASSERT_TRUE(bodyA && bodyB);
  const std::shared_ptr<Material> shared = bodyB->GetMaterial();
  EXPECT_EQ(bodyA->GetMaterial(), shared);
  auto red = std::make_shared<Material>("Lit");
  red->SetMainColor({1.f, 0.f, 0.f, 1.f});
  // Points this one renderer at another material. Setting the colour on the shared material would
  // have turned both soldiers red.
  bodyA->SetMaterial(red);
  world.Step();
  EXPECT_EQ(bodyB->GetMaterial(), shared);
  const RenderFrame& f = Renderer().LastFrame();
  int withRed = 0, withShared = 0;
  for (uint32_t i = f.Cameras[0].OpaqueBatches.First; i < f.Cameras[0].OpaqueBatches.First + f.Cameras[0].OpaqueBatches.Count; ++i) {
    if (f.Batches[i].MeshPtr != bodyA->GetMesh().get()) continue;
    // Adds up instances and not batches, since one batch can hold several soldiers. Both bodies
    // use the same mesh, so without the swap this would count two with the shared material and
    // none with the red one.
    withRed += f.Batches[i].MaterialPtr == red.get() ? static_cast<int>(f.Batches[i].InstanceCount) : 0;
    withShared += f.Batches[i].MaterialPtr == shared.get() ? static_cast<int>(f.Batches[i].InstanceCount) : 0;
  }
  EXPECT_EQ(withRed, 1);
  EXPECT_EQ(withShared, 1);
}

TEST_F(ModelInstanceTest, ACopyOfABuiltSoldierTakesItsCopiedPartsOverInsteadOfBuildingMore) {
  // Both ways of getting bones are tried, because a copy must recognise its copied parts whether
  // the bones came from a rig or from the model itself.
  for (const bool withRig : {false, true}) {
    SCOPED_TRACE(withRig ? "on a rig" : "own bones");
    ModelInstance* original = Spawn({0.f, 0.f, 0.f}, withRig);
    world.Step();
    const int skinnedOne = Renderer().Stats().SkinnedRenderers;
    // The quaternion is the identity, with w given first. Two metres to the side keeps the copy
    // apart from the original but still in view for the renderer count.
    GameObject* copy = Instantiate(*original->GetGameObject(), Vec3(2.f, 0.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
    world.Step();
    std::vector<MeshRenderer*> a, b;
    original->GetGameObject()->GetComponentsInChildren<MeshRenderer>(a, true);
    copy->GetComponentsInChildren<MeshRenderer>(b, true);
    // Counts inactive renderers as well, so parts built a second time would show up even if they
    // were hidden.
    EXPECT_EQ(a.size(), b.size());
    ModelInstance* m = copy->GetComponent<ModelInstance>();
    ASSERT_TRUE(m->IsBuilt());
    EXPECT_EQ(m->RendererCount(), original->RendererCount());
    // For a soldier with bones of its own this is 0 on both sides: the copy finds bones at hand,
    // yet they must not be reported as a rig it was bound to.
    EXPECT_EQ(m->BoundJoints(), original->BoundJoints());
    GameObject* helmet = m->FindNode("Helmet");
    ASSERT_TRUE(helmet);
    EXPECT_NE(helmet, original->FindNode("Helmet"));
    EXPECT_TRUE(helmet->GetTransform()->IsChildOf(copy->GetTransform()));
    // The copy's body follows the copy's bones.
    auto* body = dynamic_cast<SkinnedMeshRenderer*>(m->FindRenderer("Body"));
    ASSERT_TRUE(body);
    for (size_t i = 0; i < body->BoneCount(); ++i) EXPECT_TRUE(body->GetBone(i)->IsChildOf(copy->GetTransform()));
    EXPECT_EQ(Renderer().Stats().SkinnedRenderers, 2 * skinnedOne);
    // Clears the world and steps once, so that the next round's count for a single soldier starts
    // from nothing.
    Destroy(copy);
    Destroy(original->GetGameObject());
    world.Step();
  }
}

TEST_F(ModelInstanceTest, ASceneFileNamesItsModelAndAnUnknownNameIsAnErrorNotACrash) {
  ComponentRegistry registry;
  // The loader makes components by type name, so the registry must know "ModelInstance" before the
  // document is run.
  RegisterModelComponents(registry);
  const std::string text = R"({"objects": [
    {"name": "Guard", "transform": {"position": [0, 0, 3]}, "components": [{"type": "ModelInstance", "fields": {"model": "characters/soldier"}}]},
    {"name": "Ghost", "components": [{"type": "ModelInstance", "fields": {"model": "characters/nobody"}}]}]})";
  Value doc;
  JsonParseError error;
  ASSERT_TRUE(ParseJson(text, "inline.json", doc, error));
  // No prefab library is passed, which is enough because the document names no prefabs.
  ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, "inline.json", registry, nullptr);
  loader.SetScene(&world.GetScene());
  loader.SetDocument(std::move(doc));
  loader.RunAll();
  // The load counts as successful even with the unknown model. The Ghost object and its component
  // exist, and the bad name shows only in an instance that is not built and has no renderers.
  ASSERT_TRUE(loader.Ok());
  world.Step();
  GameObject* guard = world.GetScene().Find("Guard");
  ASSERT_TRUE(guard);
  ModelInstance* m = guard->GetComponent<ModelInstance>();
  ASSERT_TRUE(m && m->IsBuilt());
  EXPECT_TRUE(m->FindNode("Helmet"));
  ModelInstance* ghost = world.GetScene().Find("Ghost")->GetComponent<ModelInstance>();
  EXPECT_FALSE(ghost->IsBuilt());
  EXPECT_EQ(ghost->RendererCount(), 0u);
}

// A thermal view draws bodies with a camera of their own: the built objects can sit on a
// layer apart from the owner's, and a camera that leaves it out draws none of the body.
TEST_F(ModelInstanceTest, AnAuthoredLayerPutsEveryBuiltObjectOnItAndCamerasCullByIt) {
  ComponentRegistry registry;
  RegisterModelComponents(registry);
  // Two cases in one scene: "Warm" gives the component a layer and leaves its object on the
  // default 0, while "Plain" sets only the object's layer, which the built parts then take over.
  const std::string text = R"({"objects": [
    {"name": "Warm", "transform": {"position": [0, 0, 3]}, "components": [{"type": "ModelInstance", "fields": {"model": "characters/soldier", "layer": 20}}]},
    {"name": "Plain", "layer": 3, "transform": {"position": [1, 0, 3]}, "components": [{"type": "ModelInstance", "fields": {"model": "characters/soldier"}}]}]})";
  Value doc;
  JsonParseError error;
  ASSERT_TRUE(ParseJson(text, "inline.json", doc, error));
  ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, "inline.json", registry, nullptr);
  loader.SetScene(&world.GetScene());
  loader.SetDocument(std::move(doc));
  loader.RunAll();
  ASSERT_TRUE(loader.Ok());
  world.Step();
  for (const auto& [name, layer] : {std::pair{"Warm", 20}, std::pair{"Plain", 3}}) {
    const ModelInstance* m = world.GetScene().Find(name)->GetComponent<ModelInstance>();
    ASSERT_TRUE(m && m->IsBuilt() && m->RendererCount() > 0) << name;
    // The name is a plain character pointer, so one side is made a std::string to compare the text
    // and not the addresses.
    EXPECT_EQ(m->GetGameObject()->GetLayer(), name == std::string("Warm") ? 0 : 3) << "the owner keeps its layer";
    for (size_t i = 0; i < m->RendererCount(); ++i) EXPECT_EQ(m->GetRenderer(i)->GetGameObject()->GetLayer(), layer) << name;
    EXPECT_EQ(m->FindNode("Helmet")->GetLayer(), layer) << name;
  }
  // Taken with the camera's first mask, when both soldiers are drawn, as the base for the
  // difference below.
  const int everything = Renderer().Stats().VisibleRenderers;
  // Clears bit 20 and keeps the other 31, so only layer 20 drops out. The visible count must then
  // fall by exactly the number of Warm's renderers.
  Camera::Main()->SetCullingMask(~(1u << 20));
  world.Step();
  const auto* warm = world.GetScene().Find("Warm")->GetComponent<ModelInstance>();
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, everything - static_cast<int>(warm->RendererCount()));
}

TEST_F(ModelInstanceTest, APrefabNamingItsModelGivesEveryInstanceItsOwnParts) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("longshot_models_" + std::to_string(::getpid()));
  fs::create_directories(root / "prefabs");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the library reads it.
  std::ofstream(root / "prefabs" / "Guard.json")
      << R"({"object": {"name": "Guard", "components": [{"type": "ModelInstance", "fields": {"model": "characters/soldier_leader"}}]}})";
  ComponentRegistry registry;
  RegisterModelComponents(registry);
  PrefabLibrary prefabs(root.string(), registry);
  Value doc;
  JsonParseError error;
  ASSERT_TRUE(ParseJson(R"({"objects": [{"prefab": "Guard", "name": "A"}, {"prefab": "Guard", "name": "B", "transform": {"position": [2, 0, 0]}}]})",
                        "guards.json", doc, error));
  ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, "guards.json", registry, &prefabs);
  loader.SetScene(&world.GetScene());
  loader.SetDocument(std::move(doc));
  loader.RunAll();
  ASSERT_TRUE(loader.Ok());
  world.Step();
  // The files can go once the scene is loaded. The Get call below has to answer from the template
  // the library already holds.
  fs::remove_all(root);
  // The template stays detached and unbuilt; each copy builds its own.
  EXPECT_FALSE(prefabs.Get("Guard")->GetComponent<ModelInstance>()->IsBuilt());
  GameObject* a = world.GetScene().Find("A");
  GameObject* b = world.GetScene().Find("B");
  ASSERT_TRUE(a && b);
  ModelInstance* ma = a->GetComponent<ModelInstance>();
  ModelInstance* mb = b->GetComponent<ModelInstance>();
  ASSERT_TRUE(ma->IsBuilt() && mb->IsBuilt());
  ASSERT_TRUE(ma->FindNode("Cap") && mb->FindNode("Cap"));
  EXPECT_TRUE(ma->FindNode("Cap")->GetTransform()->IsChildOf(a->GetTransform()));
  EXPECT_TRUE(mb->FindNode("Cap")->GetTransform()->IsChildOf(b->GetTransform()));
  EXPECT_EQ(ma->RendererCount(), mb->RendererCount());
}

TEST_F(ModelInstanceTest, ABuiltSoldierWrittenToAFileAndReadBackDrawsLikeTheOriginal) {
  ComponentRegistry registry;
  RegisterModelComponents(registry);
  // A built soldier carries renderers and bones beside its ModelInstance. The writer and the
  // loader need all of these types registered to carry the object through the file.
  RegisterRenderComponents(registry);
  RegisterAnimComponents(registry);
  ModelInstance* original = Spawn({0.f, 0.f, 0.f});
  world.Step();
  const int skinned = Renderer().Stats().SkinnedRenderers, calls = Renderer().Stats().DrawCalls;
  const size_t renderers = original->RendererCount();
  // Kept only to compare addresses after the original is gone; nothing is read through it.
  const Material* uniform = original->FindRenderer("Body")->GetMaterial().get();
  ObjectFileWriter writer(registry);
  Value doc = writer.WriteScene(std::vector<const GameObject*>{original->GetGameObject()});
  // The message is evaluated only when the check fails, so reading the first error never touches
  // an empty list.
  ASSERT_TRUE(writer.Errors().empty()) << writer.Errors()[0];
  // The original must be gone before the load. Otherwise Find could return it, and the renderer
  // counts would include two soldiers.
  Destroy(original->GetGameObject());
  world.Step();
  ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, "written.json", registry, nullptr);
  loader.SetScene(&world.GetScene());
  loader.SetDocument(std::move(doc));
  loader.RunAll();
  ASSERT_TRUE(loader.Ok()) << loader.Errors()[0].Message;
  world.Step();
  GameObject* back = world.GetScene().Find("Soldier");
  ASSERT_TRUE(back);
  ModelInstance* m = back->GetComponent<ModelInstance>();
  ASSERT_TRUE(m->IsBuilt());
  EXPECT_EQ(m->RendererCount(), renderers);
  std::vector<MeshRenderer*> all;
  back->GetComponentsInChildren<MeshRenderer>(all, true);
  EXPECT_EQ(all.size(), renderers);  // the written parts were taken over, not built again
  // The same material object must come back and not an equal copy, since separate materials would
  // split soldiers into more draw calls.
  EXPECT_EQ(m->FindRenderer("Body")->GetMaterial().get(), uniform);
  EXPECT_EQ(Renderer().Stats().SkinnedRenderers, skinned);
  EXPECT_EQ(Renderer().Stats().DrawCalls, calls);
}

TEST(MeshLifetime, CopiesGetTheirOwnIdsAndDeadMeshesAreReportedOnce) {
  // The switch and the list of retired ids belong to the class and not to one mesh. The first take
  // below empties the list, so ids left from elsewhere cannot disturb the checks.
  Mesh::SetRetireTracking(true);
  std::vector<uint32_t> retired;
  Mesh::TakeRetiredIds(retired);
  uint32_t gone = 0, kept = 0;
  {
    Mesh a;
    gone = a.Id();
  }
  auto live = std::make_unique<Mesh>();
  kept = live->Id();
  // A move hands the id on, so whatever is stored under that id stays valid for the new object. A
  // copy can change on its own and therefore needs a new id.
  Mesh moved(std::move(*live));
  EXPECT_EQ(moved.Id(), kept);
  live.reset();  // the husk goes; the id it handed on must not be reported
  Mesh copy(moved);
  EXPECT_NE(copy.Id(), moved.Id());
  // A change keeps the object but raises its version, which lets a holder of derived data notice
  // that it is out of date.
  const uint32_t version = moved.Version();
  moved.MarkChanged();
  EXPECT_GT(moved.Version(), version);
  Mesh::TakeRetiredIds(retired);
  EXPECT_NE(std::find(retired.begin(), retired.end(), gone), retired.end());
  EXPECT_EQ(std::find(retired.begin(), retired.end(), kept), retired.end());
  // Each take replaces the list's contents and clears the record. The list still held the retired
  // id a moment ago and must now come back empty.
  Mesh::TakeRetiredIds(retired);
  EXPECT_TRUE(retired.empty());
  // Switched off again because the setting would outlast this test.
  Mesh::SetRetireTracking(false);
}

}  // namespace
}  // namespace eng
