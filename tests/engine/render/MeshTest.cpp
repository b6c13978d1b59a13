/*
 * Checks generated geometry and generated textures by properties a correct result must have, not
 * by stored reference data. Closed shapes go through one table and one loop over their triangles,
 * and terrain is compared with a small height grid. The cache test needs an engine, since the
 * cache is one of its subsystems; the others call free functions directly.
 */
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/render/ProceduralTextures.h"

namespace eng {
namespace {

struct Shape {
  const char* name;
  Mesh mesh;
  Vec3 size;    // expected bounds size
  Vec3 centre;  // a point inside, for the outward test
};

TEST(Primitives, ClosedShapesHaveTheirSizeAndFacesPointingOutwards) {
  const Shape shapes[] = {
      {"box", MakeBox({2, 3, 4}), {2, 3, 4}, {0, 0, 0}},
      {"sphere", MakeSphere(0.5f), {1, 1, 1}, {0, 0, 0}},
      {"capsule", MakeCapsule(0.5f, 2.f), {1, 2, 1}, {0, 0, 0}},
      {"cylinder", MakeCylinder(0.5f, 2.f), {1, 2, 1}, {0, 0, 0}},
      {"cone", MakeCone(0.5f, 1.f), {1, 1, 1}, {0, 0.25f, 0}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.mesh.Indices.empty());
    ASSERT_EQ(s.mesh.Indices.size() % 3, 0u);
    const Bounds& b = s.mesh.GetBounds();
    // This is the length of the size error over three axes together; the slack leaves room for
    // round shapes built from flat facets.
    EXPECT_LT(glm::distance(b.Max - b.Min, s.size), 0.02f);
    // Flat shading: the three corners of a triangle share its face normal, which points
    // away from the inside (so back-face culling with clockwise fronts keeps the outside).
    for (size_t t = 0; t < s.mesh.Indices.size(); t += 3) {
      const MeshVertex& a = s.mesh.Vertices[s.mesh.Indices[t]];
      const MeshVertex& b1 = s.mesh.Vertices[s.mesh.Indices[t + 1]];
      const MeshVertex& c = s.mesh.Vertices[s.mesh.Indices[t + 2]];
      ASSERT_EQ(a.Normal, b1.Normal);
      ASSERT_EQ(a.Normal, c.Normal);
      const Vec3 faceCentre = (a.Position + b1.Position + c.Position) / 3.f;
      // The shapes are convex, so the vector from an inside point to a face's centre must agree
      // with an outward normal. A reversed normal gives a negative dot product.
      ASSERT_GT(glm::dot(a.Normal, faceCentre - s.centre), 0.f) << "triangle " << t / 3;
    }
  }
}

TEST(Primitives, TerrainFollowsItsHeightsAndFacesUp) {
  const float heights[] = {0, 1, 2, 0, 1, 2, 0, 1, 5};  // 3 x 3
  const Mesh m = MakeTerrain(heights, 3, 3, 10.f);
  // 3 x 3 samples make 2 x 2 cells of two triangles each, so 8.
  EXPECT_EQ(m.TriangleCount(), 8u);
  // Two cells of 10 m span 20 m, centred on the origin in x and z; y keeps the raw heights, 0 to
  // 5.
  EXPECT_EQ(m.GetBounds().Min, Vec3(-10, 0, -10));
  EXPECT_EQ(m.GetBounds().Max, Vec3(10, 5, 10));
  for (const MeshVertex& v : m.Vertices) EXPECT_GT(v.Normal.y, 0.f);
  // Too few samples or a short list make nothing rather than read past the end.
  EXPECT_TRUE(MakeTerrain(heights, 4, 4, 1.f).Vertices.empty());
  // Nine samples are enough for 1 x 9, but a single line of samples encloses no cell.
  EXPECT_TRUE(MakeTerrain(heights, 1, 9, 1.f).Vertices.empty());
}

TEST(Primitives, CacheSharesOneMeshPerType) {
  Engine engine;
  MeshCache& cache = engine.GetSubsystem<MeshCache>();
  EXPECT_EQ(cache.Get(PrimitiveType::Box), cache.Get(PrimitiveType::Box));
  EXPECT_NE(cache.Get(PrimitiveType::Box), cache.Get(PrimitiveType::Sphere));
  EXPECT_EQ(cache.Get(PrimitiveType::None), nullptr);
  const Bounds& plane = cache.Get(PrimitiveType::Plane)->GetBounds();
  EXPECT_EQ(plane.Max - plane.Min, Vec3(10, 0, 10));
}

TEST(ProceduralTextures, AreDeterministicTileableAndNotFlat) {
  // The second argument is the seed: 5 twice must match pixel for pixel, 6 must differ.
  const auto a = MakeCamouflageTexture(64, 5), b = MakeCamouflageTexture(64, 5), c = MakeCamouflageTexture(64, 6);
  EXPECT_EQ(a->Pixels(), b->Pixels());
  EXPECT_NE(a->Pixels(), c->Pixels());
  for (const auto& t : {MakeGroundTexture(64), MakeConcreteTexture(64), a}) {
    SCOPED_TRACE(t->Name);
    // Starts inverted, so the first pixel sets both ends of the range.
    float lo = 1.f, hi = 0.f;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        lo = std::min(lo, t->GetPixel(x, y).g);
        hi = std::max(hi, t->GetPixel(x, y).g);
      }
    EXPECT_GT(hi - lo, 0.05f);
  }
  // The noise wraps: the left edge continues the right one.
  float seam = 0.f, inner = 0.f;
  for (int i = 0; i < 64; ++i) {
    const float v = (i + 0.5f) / 64.f;
    seam += std::abs(TileableNoise(0.f, v, 4, 3, 9) - TileableNoise(1.f, v, 4, 3, 9));
    // Guards the seam check: noise that is constant everywhere would also have no seam, but it
    // would fail here.
    inner += std::abs(TileableNoise(0.25f, v, 4, 3, 9) - TileableNoise(0.75f, v, 4, 3, 9));
  }
  EXPECT_LT(seam, 1e-4f);
  EXPECT_GT(inner, 0.1f);
}

}  // namespace
}  // namespace eng
