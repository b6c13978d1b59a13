// Primitives: meshes generated in code, all flat-shaded, centred on their origin unless
// said otherwise. MeshCache (a subsystem) hands out one shared copy of each unit shape.
#pragma once

#include <memory>
#include <span>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace eng {

enum class PrimitiveType : int {
  None = 0,
  Box = 1,       // 1 x 1 x 1
  Sphere = 2,    // diameter 1
  Capsule = 3,   // height 2, radius 0.5, along Y
  Cylinder = 4,  // height 2, radius 0.5, along Y
  Cone = 5,      // height 1 from y = 0 to the tip at y = 1, base radius 0.5
  Plane = 6,     // 10 x 10 in XZ facing +Y
  Quad = 7,      // 1 x 1 in XY facing -Z (towards a camera looking along +Z)
};

Mesh MakeBox(const Vec3& size);
Mesh MakeSphere(float radius, int segments = 12, int rings = 8);
Mesh MakeCapsule(float radius, float height, int segments = 12, int capRings = 3);
Mesh MakeCylinder(float radius, float height, int segments = 12);
Mesh MakeCone(float radius, float height, int segments = 12);
Mesh MakePlane(float sizeX, float sizeZ, int cells = 1);
Mesh MakeQuad(float sizeX, float sizeY);
// A height field of countX x countZ samples (row-major, x fastest), cellSize metres apart,
// centred on the origin in XZ. Texture coordinates repeat every uvTile metres.
Mesh MakeTerrain(std::span<const float> heights, int countX, int countZ, float cellSize, float uvTile = 8.f);

class MeshCache final : public EngineSubsystem {
 public:
  explicit MeshCache(Engine&) {}
  // The shared unit mesh of a type; null for None.
  std::shared_ptr<const Mesh> Get(PrimitiveType type);

 private:
  std::shared_ptr<const Mesh> _meshes[8];
};

}  // namespace eng
