// NavMeshBuilder: turns world-space walkable triangles and obstacle footprints into a
// finished, tiled nav mesh (a self-contained byte blob the runtime loads as is, and that a
// tool may store). Tiles build on a few threads. Owns nothing between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

struct NavObstacleFootprint {
  std::vector<Vec2> Outline;  // convex, XZ, any winding
  float MinY = 0.f;
  float MaxY = 0.f;
};

struct NavGeometry {
  std::vector<float> Vertices;  // xyz triples
  std::vector<int> Triangles;   // index triples
  std::vector<NavObstacleFootprint> Obstacles;
};

// The blob: this header, then TileCount records of a uint32 size and that many bytes of
// one tile's data, each record starting 4-byte aligned.
inline constexpr uint32_t kNavBlobMagic = 0x564E534Cu;  // "LSNV"
inline constexpr uint32_t kNavBlobVersion = 1;
struct NavBlobHeader {
  uint32_t Magic;
  uint32_t Version;
  float Origin[3];
  float TileWidth, TileHeight;
  int32_t MaxTiles;
  int32_t MaxPolysPerTile;
  int32_t TileCount;
};

// Fills `blob` with the mesh data; on failure leaves it empty and says why in stats.Error.
NavMeshBuildStats BuildNavMeshBlob(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::vector<uint8_t>& blob);

// The convex hull of points in the XZ plane (for obstacle footprints).
std::vector<Vec2> ConvexHullXZ(std::vector<Vec2> points);

}  // namespace eng
