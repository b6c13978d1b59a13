/*
 * Checks what the renderer decides to draw, read from the last frame's lists and statistics and
 * not from pixels. Each test fills a world with cameras and objects, steps it once to build the
 * frame, then inspects it. A camera pass holds ranges into the frame's shared arrays: opaque and
 * transparent ranges select instance batches, while decals, particles and trails select sprite
 * batches. Changes to objects take effect at the next step, so tests step again before looking.
 */
#include <gtest/gtest.h>

#include "engine/render/Decal.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// Visible renderers of the last frame's only camera, counted from the built draw list.
uint32_t InstancesIn(const RenderFrame& f, Range r) {
  // One batch can draw many instances, so the number of batches alone would not give the number of
  // objects.
  uint32_t n = 0;
  for (uint32_t i = r.First; i < r.First + r.Count; ++i) n += f.Batches[i].InstanceCount;
  return n;
}

TEST_F(RenderTest, CullingMaskDropsLayersTheCameraDoesNotSee) {
  Camera* cam = AddCamera({0, 1, -10});
  AddShape({0, 0, 0}, PrimitiveType::Box, nullptr, 0);
  AddShape({1, 0, 0}, PrimitiveType::Box, nullptr, 3);
  AddShape({2, 0, 0}, PrimitiveType::Sphere, nullptr, 3);
  AddShape({-2, 0, 0}, PrimitiveType::Box, nullptr, 31);

  struct Case {
    uint32_t mask;
    int visible;
  };
  // Bit n of the mask stands for layer n. With objects on layers 0, 3, 3 and 31, the mask without
  // bit 3 leaves two, and bit 31 alone leaves one.
  for (const Case& c : {Case{0xffffffffu, 4}, Case{1u << 3, 2}, Case{~(1u << 3), 2}, Case{1u << 31, 1}, Case{0u, 0}}) {
    cam->SetCullingMask(c.mask);
    world.Step();
    EXPECT_EQ(Renderer().Stats().VisibleRenderers, c.visible) << std::hex << c.mask;
    EXPECT_EQ(InstancesIn(Renderer().LastFrame(), Renderer().LastFrame().Cameras[0].OpaqueBatches), static_cast<uint32_t>(c.visible));
  }
}

TEST_F(RenderTest, FrustumCullingKeepsOnlyWhatIsInView) {
  AddCamera({0, 0, 0}, {0, 0, 0}, 60.f)->SetClipPlanes(0.1f, 100.f);
  AddShape({0, 0, 10});    // ahead
  AddShape({0, 0, -10});   // behind
  AddShape({50, 0, 10});   // far right of a 60 degree view
  AddShape({0, 0, 150});   // past the far plane
  MeshRenderer* edge = AddShape({0, 0, 10});
  // The field of view is vertical, so the half width at 10 m is 10 * tan(30) * 1280 / 720 = 10.26
  // m. The centre lies outside it, and culling by centre alone would lose this box.
  edge->GetTransform()->SetLocalPosition({10.5f, 0, 10});  // straddles the right edge (10.26 m): kept
  world.Step();
  // The box straight ahead and the one on the edge.
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, 2);
  // Moving an object into view is seen on the next frame (cached bounds follow the transform).
  edge->GetTransform()->SetLocalPosition({0, 0, -50});
  world.Step();
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, 1);
}

TEST_F(RenderTest, ThreeHundredObjectsWithShadowsStayUnderTheDrawCallBudget) {
  AddCamera({0, 70, -140}, {28, 0, 0}, 60.f)->SetClipPlanes(0.3f, 500.f);
  AddSun();
  // A level's worth of props: five shapes in six materials, spread over 120 x 120 m.
  std::shared_ptr<Material> materials[6];
  for (int i = 0; i < 6; ++i) {
    materials[i] = std::make_shared<Material>("Lit");
    materials[i]->SetMainColor({0.1f * i, 0.5f, 0.5f, 1.f});
  }
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone};
  // 5 and 6 share no factor, so 300 objects run through all 30 shape and material pairs, ten times
  // each.
  for (int i = 0; i < 300; ++i)
    AddShape({static_cast<float>(i % 20) * 6.f - 60.f, 0.5f, static_cast<float>(i / 20) * 8.f - 60.f}, shapes[i % 5], materials[i % 6]);
  world.Step();
  const RenderStats& s = Renderer().Stats();
  EXPECT_EQ(s.VisibleRenderers, 300);
  EXPECT_GT(s.ShadowDrawCalls, 0);
  EXPECT_GT(s.ShadowCasters, 0);
  EXPECT_LT(s.DrawCalls, 150);
  // 30 mesh-material pairs, 5 shadow meshes and the sky: batching is as tight as it gets.
  EXPECT_EQ(s.DrawCalls, 30 + s.ShadowDrawCalls + 1);
  // Shadow draws do not split by material, so there is at most one for each of the five meshes.
  EXPECT_LE(s.ShadowDrawCalls, 5);

  // Every object its own material breaks batching, and the count shows it.
  for (int i = 0; i < 300; ++i) {
    // Batches split by material object, not by content: these are all alike and still cannot be
    // drawn together.
    auto m = std::make_shared<Material>("Lit");
    AddShape({0, 0.5f, 0}, PrimitiveType::Box, m);
  }
  world.Step();
  // A lower bound, since the first 300 props are still in the world and add their own draws.
  EXPECT_GE(Renderer().Stats().DrawCalls, 300);
}

TEST_F(RenderTest, RenderersThatAuthorOnlyShaderAndColourShareAMaterial) {
  AddCamera({0, 0, -10});
  // Created without a material, as is the next one, so both must end up with the same default
  // object.
  MeshRenderer* a = AddShape({0, 0, 0});
  MeshRenderer* b = AddShape({2, 0, 0});
  MeshRenderer* c = AddShape({-2, 0, 0});
  c->SetMaterial(Renderer().SharedMaterial("Unlit", {1, 0, 0, 1}));
  EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
  EXPECT_NE(a->GetMaterial(), c->GetMaterial());
  world.Step();
  // One batch for the two default boxes and one for the "Unlit" box.
  EXPECT_EQ(Renderer().LastFrame().Cameras[0].OpaqueBatches.Count, 2u);
}

TEST_F(RenderTest, TransparentObjectsDrawAfterOpaqueFarthestFirst) {
  AddCamera({0, 0, 0});
  auto glass = std::make_shared<Material>("Transparent");
  glass->SetFloat("_Alpha", 0.5f);
  // Added in mixed order, so neither creation order nor its reverse would pass the check below.
  for (const float z : {20.f, 5.f, 40.f, 10.f}) AddShape({0, 0, z}, PrimitiveType::Quad, glass);
  AddShape({0, 0, 30});
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  const CameraPass& pass = f.Cameras[0];
  ASSERT_EQ(pass.OpaqueBatches.Count, 1u);
  ASSERT_EQ(InstancesIn(f, pass.TransparentBatches), 4u);
  std::vector<float> order;
  for (uint32_t i = pass.TransparentBatches.First; i < pass.TransparentBatches.First + pass.TransparentBatches.Count; ++i)
    for (uint32_t k = 0; k < f.Batches[i].InstanceCount; ++k) order.push_back(f.Instances[f.Batches[i].FirstInstance + k][3].z);
  // Column 3 of an instance matrix is its position, and the camera sits at the origin looking
  // along +z, so z is the distance.
  EXPECT_EQ(order, (std::vector<float>{40.f, 20.f, 10.f, 5.f}));
  EXPECT_GT(pass.TransparentBatches.First, pass.OpaqueBatches.First);
}

TEST_F(RenderTest, ShadowCastersFollowTheLightAndTheirFlag) {
  AddCamera({0, 5, -20}, {10, 0, 0});
  Light* sun = AddSun();
  MeshRenderer* a = AddShape({0, 0.5f, 0});
  AddShape({3, 0.5f, 0}, PrimitiveType::Sphere);
  auto glass = std::make_shared<Material>("Transparent");
  AddShape({-3, 0.5f, 0}, PrimitiveType::Box, glass);  // transparent: casts nothing
  world.Step();
  EXPECT_EQ(Renderer().Stats().ShadowCasters, 2);
  // The box and the sphere are different meshes, so each caster needs its own shadow draw.
  EXPECT_EQ(Renderer().Stats().ShadowDrawCalls, 2);
  a->CastShadows = false;
  world.Step();
  EXPECT_EQ(Renderer().Stats().ShadowCasters, 1);
  sun->Shadows = false;
  world.Step();
  EXPECT_EQ(Renderer().Stats().ShadowDrawCalls, 0);
  // With the only light's shadows off, the camera pass must also be marked as having none.
  EXPECT_FALSE(Renderer().LastFrame().Cameras[0].Shadows);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  // Created first but given the higher depth, so the order below must come from depth and not from
  // creation.
  Camera* scope = AddCamera({0, 0, 0}, {0, 0, 0}, 5.f);
  scope->SetDepth(5.f);
  scope->SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
  scope->SetClear(CameraClear::SolidColor);
  Camera* main = AddCamera({0, 0, 0});
  main->SetDepth(0.f);
  AddShape({0, 0, 10});
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  ASSERT_EQ(f.Cameras.size(), 2u);
  EXPECT_EQ(f.Cameras[0].PixelRect, (Rect{0, 0, 1280, 720}));
  // Viewports are fractions of the screen: half of 1280 x 720 is 640 x 360, for both the offset
  // and the size.
  EXPECT_EQ(f.Cameras[1].PixelRect, (Rect{640, 360, 640, 360}));
  // A solid clear draws no sky, so this camera adds just one draw, its box.
  EXPECT_EQ(f.Cameras[1].Clear, CameraClear::SolidColor);
  // Sky for the main camera, the box in each.
  EXPECT_EQ(Renderer().Stats().DrawCalls, 3);
  // A disabled camera draws nothing.
  main->GetGameObject()->SetActive(false);
  world.Step();
  EXPECT_EQ(Renderer().LastFrame().Cameras.size(), 1u);
}

TEST_F(RenderTest, DecalsBatchByTextureAndParticlesDrawPerSystem) {
  AddCamera({0, 1, -5});
  // These twelve set no texture and so share a batch; the scorch mark has its own texture and
  // makes the second one.
  for (int i = 0; i < 12; ++i) {
    auto* d = world.Create("Hole")->AddComponent<Decal>();
    d->PlaceOn({i * 0.3f - 1.5f, 1.f, 2.f}, {0, 0, -1});
  }
  auto scorch = std::make_shared<Texture>(4, 4);
  auto* burnt = world.Create("Scorch")->AddComponent<Decal>();
  burnt->SetTexture(scorch);
  burnt->PlaceOn({0, 0, 0}, {0, 1, 0});
  for (int i = 0; i < 2; ++i) {
    auto* ps = world.Create("Smoke")->AddComponent<ParticleSystem>();
    // Set after the component was added to an active object but before the first step, which is
    // soon enough for a burst at time 0.
    ps->Bursts = {{0.f, 20}};
    ps->EmissionRate = 0.f;
    ps->GetTransform()->SetLocalPosition({i * 2.f, 0, 3});
  }
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  const CameraPass& pass = f.Cameras[0];
  EXPECT_EQ(pass.Decals.Count, 2u);
  EXPECT_EQ(pass.Particles.Count, 2u);
  EXPECT_EQ(Renderer().Stats().Particles, 40);
  uint32_t decalVertices = 0;
  for (uint32_t i = pass.Decals.First; i < pass.Decals.First + pass.Decals.Count; ++i) decalVertices += f.Sprites[i].VertexCount;
  // 12 holes and one scorch mark, each a quad of two triangles.
  EXPECT_EQ(decalVertices, 13u * 6u);
  // The sky, two decal batches and one draw for each particle system.
  EXPECT_EQ(Renderer().Stats().DrawCalls, 1 + 2 + 2);
}

TEST_F(RenderTest, DecalSitsOnTheSurfaceFacingTheNormal) {
  auto* d = world.Create("Hole")->AddComponent<Decal>();
  d->IgnoreLayers = (1u << 8) | (1u << 9);
  // A slanted normal, so an orientation that only handles the main axes would fail.
  const Vec3 normal = glm::normalize(Vec3(1, 1, 0));
  d->PlaceOn({2, 3, 4}, normal);
  EXPECT_GT(glm::dot(d->GetTransform()->Up(), normal), 0.9999f);
  // Height above the surface, measured along the normal. It must be positive, so the decal does
  // not lie in the same plane as the surface, yet too small to see.
  const float lift = glm::dot(d->GetTransform()->GetPosition() - Vec3(2, 3, 4), normal);
  EXPECT_GT(lift, 0.f);
  EXPECT_LT(lift, 0.02f);
  EXPECT_TRUE(d->AcceptsLayer(0));
  EXPECT_FALSE(d->AcceptsLayer(8));
  EXPECT_FALSE(d->AcceptsLayer(9));
  EXPECT_TRUE(d->AcceptsLayer(10));
}

// A mark asked onto an ignored layer (a soldier, glass) is not drawn there; placed again on
// an accepted surface it is drawn once, however often it was placed.
TEST_F(RenderTest, DecalRefusesIgnoredSurfacesWhenPlaced) {
  AddCamera({0, 1, -5});
  auto* d = world.Create("Hole")->AddComponent<Decal>();
  d->IgnoreLayers = 1u << 8;
  const Vec3 before = d->GetTransform()->GetPosition();
  // The last argument is the layer of the surface hit; 8 is the ignored one.
  EXPECT_FALSE(d->PlaceOnSurface({0, 1, 2}, {0, 0, -1}, 8));
  EXPECT_TRUE(d->IsHidden());
  EXPECT_EQ(d->GetTransform()->GetPosition(), before);
  world.Step();
  EXPECT_EQ(Renderer().LastFrame().Cameras[0].Decals.Count, 0u);
  // Being hidden must survive switching the object off and on, or a refused mark would appear when
  // its object is reused.
  d->GetGameObject()->SetActive(false);
  d->GetGameObject()->SetActive(true);
  world.Step();
  EXPECT_EQ(Renderer().LastFrame().Cameras[0].Decals.Count, 0u);
  EXPECT_TRUE(d->PlaceOnSurface({0, 1, 2}, {0, 0, -1}, 0));
  EXPECT_TRUE(d->PlaceOnSurface({0.2f, 1, 2}, {0, 0, -1}, 0));
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  ASSERT_EQ(f.Cameras[0].Decals.Count, 1u);
  // Six vertices are one quad, at the latest of the two placements.
  EXPECT_EQ(f.Sprites[f.Cameras[0].Decals.First].VertexCount, 6u);
}

TEST_F(RenderTest, NoCameraNoDrawsAndNoGpuHeadless) {
  // Something to draw but no camera to see it: not even the sky is counted.
  AddShape({0, 0, 0});
  world.Step();
  EXPECT_FALSE(Renderer().HasGpu());
  EXPECT_EQ(Renderer().Stats().DrawCalls, 0);
  // ok starts true, so the last check passes only if the callback really reported failure.
  bool called = false, ok = true;
  Renderer().CaptureFrame([&](bool captured, int, int, const std::vector<uint8_t>&) {
    called = true;
    ok = captured;
  });
  // The callback is answered during this step, while the locals it refers to still exist.
  world.Step();
  EXPECT_TRUE(called);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(RenderTest, CamerasWithATargetDrawFirstAtTheTargetsSize) {
  Camera* screen = AddCamera({0, 0, 0});
  // By depth alone this camera would come first; the other is expected first because it has a
  // target.
  screen->SetDepth(-10.f);
  Camera* showcase = AddCamera({0, 0, 0});
  showcase->SetDepth(10.f);
  auto target = std::make_shared<RenderTexture>(256, 128);
  showcase->SetTargetTexture(target);
  EXPECT_EQ(showcase->PixelRect(), (Rect{0, 0, 256, 128}));
  // The aspect follows the target, 256 / 128 = 2, not the screen's 16:9.
  EXPECT_FLOAT_EQ(showcase->Aspect(), 2.f);
  // Screen points of a target camera are the target's pixels.
  EXPECT_GT(glm::dot(showcase->ScreenPointToRay({128, 64}).Direction, axis::Forward), 0.99999f);
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  ASSERT_EQ(f.Cameras.size(), 2u);
  EXPECT_EQ(f.Cameras[0].Target, target.get());
  EXPECT_EQ(f.Cameras[1].Target, nullptr);
  EXPECT_TRUE(target->IsRenderTarget());
  EXPECT_FALSE(Texture(2, 2).IsRenderTarget());
}

TEST_F(RenderTest, InstantiatedRenderersShareMeshAndMaterialAndBatchTogether) {
  AddCamera({0, 0, -10});
  auto mat = std::make_shared<Material>("Lit");
  MeshRenderer* original = AddShape({0, 0, 0}, PrimitiveType::Capsule, mat);
  // Changed before copying, so the copies show whether they take the original's current settings
  // or the defaults.
  original->CastShadows = false;
  auto* ps = original->GetGameObject()->AddComponent<ParticleSystem>();
  ps->Bursts = {{0.2f, 7}, {0.4f, 3}};
  ps->Lifetime = 2.5f;
  // The quaternion's first number is w, so this is no rotation.
  for (int i = 0; i < 3; ++i) Instantiate(*original->GetGameObject(), Vec3(i + 1.f, 0, 0), Quat(1, 0, 0, 0));
  world.Step();
  std::vector<MeshRenderer*> all;
  world.GetScene().FindAll(all, false);
  ASSERT_EQ(all.size(), 4u);
  for (MeshRenderer* r : all) {
    EXPECT_EQ(r->GetMaterial(), mat);
    // Pointer comparison: copies must refer to the same mesh, since batching depends on it.
    EXPECT_EQ(r->GetMesh(), original->GetMesh());
    EXPECT_FALSE(r->CastShadows);
    const auto* copy = r->GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Bursts.size(), 2u);
    EXPECT_EQ(copy->Bursts[0].Count, 7);
    EXPECT_EQ(copy->Lifetime, 2.5f);
  }
  // Original and copies share mesh and material, so four renderers need a single batch.
  EXPECT_EQ(Renderer().LastFrame().Cameras[0].OpaqueBatches.Count, 1u);
  EXPECT_EQ(Renderer().Stats().VisibleRenderers, 4);
}

}  // namespace
}  // namespace eng::test

#include "engine/render/TrailRenderer.h"

namespace eng::test {
namespace {

TEST_F(RenderTest, TrailsFollowTheirObjectForgetOldPointsAndShareADraw) {
  AddCamera({0, 0, -20});
  TrailRenderer* trails[2];
  for (int i = 0; i < 2; ++i) {
    trails[i] = world.Create("Tracer")->AddComponent<TrailRenderer>();
    trails[i]->Time = 0.2f;
    // Well below the 0.5 m flown per frame, so every step stores a point.
    trails[i]->MinVertexDistance = 0.05f;
  }
  trails[1]->UnscaledTime = true;  // the same as game time while the time scale is 1
  // Flying at 30 m/s for half a second: the trail spans about 0.2 s of flight (6 m).
  for (int f = 0; f < 30; ++f) {
    for (int i = 0; i < 2; ++i) trails[i]->GetTransform()->SetPosition({f * 0.5f - 7.f, i * 2.f, 0.f});
    world.Step();
  }
  const auto& pts = trails[0]->Points();
  ASSERT_GE(pts.size(), 10u);
  EXPECT_LE(pts.size(), 13u);
  // 0.2 s is 12 frames; 12 points have 11 gaps of 0.5 m, which gives 5.5 m.
  EXPECT_NEAR(pts.back().Position.x - pts.front().Position.x, 5.5f, 0.6f);
  const RenderFrame& f = Renderer().LastFrame();
  EXPECT_EQ(f.Cameras[0].Trails.Count, 1u);
  EXPECT_EQ(Renderer().Stats().Trails, 2);
  // The sky, and one draw for both trails together.
  EXPECT_EQ(Renderer().Stats().DrawCalls, 1 + 1);
  // The head has just been stored, so each trail draws one quad per stored segment.
  const SpriteBatch& b = f.Sprites[f.Cameras[0].Trails.First];
  const uint32_t segments = static_cast<uint32_t>(pts.size()) - 1;
  // Both trails flew the same path at the same time, so they have equally many segments of six
  // vertices.
  ASSERT_EQ(b.VertexCount, 2u * 6u * segments);
  // The quads face the camera (looking along +Z at a trail along +X: widths run along Y),
  // full width at the head, none at the tail.
  const SpriteVertex* first = &f.SpriteVertices[b.FirstVertex];
  // Points run from oldest to newest, so the last segment's quad ends at the head and the first
  // one starts at the tail.
  const SpriteVertex* last = first + (segments - 1) * 6;
  // Vertices 2 and 5 of a quad are its two corners on the newer side, 0 and 1 those on the older
  // side.
  const Vec3 headAcross = last[2].Position - last[5].Position;
  EXPECT_NEAR(glm::length(headAcross), trails[0]->StartWidth, 1e-4f);
  EXPECT_NEAR(std::abs(headAcross.y), trails[0]->StartWidth, 1e-3f);
  EXPECT_NEAR(glm::distance(first[0].Position, first[1].Position), trails[0]->EndWidth, 1e-4f);
  EXPECT_GT(last[2].Tint.a, first[0].Tint.a);

  // A real-time trail keeps fading in a frozen world; a game-time one keeps its points.
  Time::SetTimeScale(0.f);
  world.Step(20);
  // 20 frames are 0.33 s of real time, longer than the 0.2 s a point is kept.
  EXPECT_LE(trails[1]->Points().size(), 1u);
  EXPECT_EQ(trails[0]->Points().size(), pts.size());
  Time::SetTimeScale(1.f);

  // Standing still, the points age out and nothing is drawn.
  world.Step(20);
  EXPECT_TRUE(trails[0]->Points().size() <= 1u);
  EXPECT_EQ(Renderer().Stats().Trails, 0);
  // A single point makes no segment, so only the sky is left.
  EXPECT_EQ(Renderer().Stats().DrawCalls, 1);
}

}  // namespace
}  // namespace eng::test

namespace eng {
namespace {

// Materials are shared by shader, colour, texture name and tiling together, while a texture is
// shared by its name alone.
TEST(RenderBuiltinTextures, AuthoredSurfacesShareMaterialsAndTextures) {
  test::TestWorld w;
  RenderSystem& rs = w.GetEngine().GetSubsystem<RenderSystem>();
  auto a = rs.SharedMaterial("Lit", {1, 1, 1, 1}, "ground", {40, 40});
  auto b = rs.SharedMaterial("Lit", {1, 1, 1, 1}, "ground", {40, 40});
  auto c = rs.SharedMaterial("Lit", {1, 1, 1, 1}, "ground", {2, 2});
  EXPECT_EQ(a, b) << "one material, so such renderers batch";
  EXPECT_NE(a, c);
  ASSERT_NE(a->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(a->GetTexture("_MainTex"), c->GetTexture("_MainTex")) << "one texture for every tiling";
  // Starts here so that only the lookups of the unknown name are counted.
  LogCapture logs;
  auto unknown = rs.SharedMaterial("Lit", {1, 1, 1, 1}, "marble");
  // An unknown name still gives a usable material, just without a texture.
  EXPECT_EQ(unknown->GetTexture("_MainTex"), nullptr);
  // Another colour asks for a different material, so the name is looked up again and must not warn
  // a second time.
  rs.SharedMaterial("Lit", {0, 1, 1, 1}, "marble");
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1u) << "warned once";
}

}  // namespace
}  // namespace eng
