// NavMeshBuilder: turns world-space walkable triangles and obstacle footprints into one
// finished nav mesh tile (a self-contained byte blob the runtime loads as is, and that a
// tool may store). Pure function of its input; owns nothing between calls.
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

// Fills `blob` with the tile data; on failure leaves it empty and says why in stats.Error.
NavMeshBuildStats BuildNavMeshBlob(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::vector<uint8_t>& blob);

// The convex hull of points in the XZ plane (for obstacle footprints).
std::vector<Vec2> ConvexHullXZ(std::vector<Vec2> points);

}  // namespace eng
