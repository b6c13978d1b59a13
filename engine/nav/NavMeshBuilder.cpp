#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

namespace eng {
namespace {

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkFlag = 1;

}  // namespace

std::vector<Vec2> ConvexHullXZ(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k - 1);
  return hull;
}

NavMeshBuildStats BuildNavMeshBlob(const NavGeometry& geo, const NavMeshBuildSettings& s, std::vector<uint8_t>& blob) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshBuildStats stats;
  blob.clear();
  const int nverts = static_cast<int>(geo.Vertices.size() / 3);
  const int ntris = static_cast<int>(geo.Triangles.size() / 3);
  stats.Triangles = ntris;
  stats.Obstacles = static_cast<int>(geo.Obstacles.size());
  auto fail = [&](const char* why) {
    stats.Error = why;
    stats.Milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    return stats;
  };
  if (ntris == 0) return fail("no walkable geometry");
  if (s.CellSize <= 0.f || s.CellHeight <= 0.f) return fail("cell size and height must be positive");

  rcConfig cfg{};
  cfg.cs = s.CellSize;
  cfg.ch = s.CellHeight;
  cfg.walkableSlopeAngle = s.AgentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.MaxEdgeLength / cfg.cs);
  // In cells. Simplified edges may stray this far from the voxel outline, towards obstacles
  // as well; kept within the erosion (a cell at the default sizes) so paths never clip a
  // corner. Recast's customary 1.3 cuts corners by a few centimetres.
  cfg.maxSimplificationError = 1.0f;
  cfg.minRegionArea = static_cast<int>(s.MinRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * std::max(1.f, s.DetailSampleDistance);
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(geo.Vertices.data(), nverts, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.AgentHeight;  // headroom above the highest floor
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("could not allocate the height field");
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.Vertices.data(), nverts, geo.Triangles.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, geo.Vertices.data(), nverts, geo.Triangles.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return fail("rasterising failed");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("could not build the compact height field");
  solid.reset();
  // Obstacles are carved before erosion, so the agent radius keeps agents off them too.
  // Their base reaches down by a step so a box resting on uneven ground still cuts it, and
  // their outline grows by half a cell each way so that every cell they touch is carved
  // (a cell only counts as inside when its centre is).
  std::vector<float> poly;
  std::vector<Vec2> grown;
  const float grow = cfg.cs * 0.5f + 0.001f;
  for (const auto& ob : geo.Obstacles) {
    if (ob.Outline.size() < 3) continue;
    grown.clear();
    for (const Vec2& p : ob.Outline)
      for (const Vec2 d : {Vec2(-1.f, -1.f), Vec2(1.f, -1.f), Vec2(1.f, 1.f), Vec2(-1.f, 1.f)}) grown.push_back(p + grow * d);
    grown = ConvexHullXZ(std::move(grown));
    poly.clear();
    for (const Vec2& p : grown) {
      poly.push_back(p.x);
      poly.push_back(ob.MinY);
      poly.push_back(p.y);
    }
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(grown.size()), ob.MinY - s.AgentMaxClimb, ob.MaxY, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion failed");

  if (s.Partition == NavMeshBuildSettings::PartitionKind::Watershed) {
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field failed");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions failed");
  } else if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("regions failed");
  }

  std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return fail("contours failed");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh failed");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh failed");
  chf.reset();
  cset.reset();
  if (pmesh->npolys == 0) return fail("no walkable area left after filtering");
  if (pmesh->nverts >= 0xffff) return fail("too many vertices for one tile; raise the cell size");

  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.AgentHeight;
  params.walkableRadius = s.AgentRadius;
  params.walkableClimb = s.AgentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("could not create the nav mesh data");
  blob.assign(data, data + size);
  dtFree(data);
  stats.Ok = true;
  stats.Polygons = pmesh->npolys;
  stats.Bytes = blob.size();
  stats.Milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  return stats;
}

}  // namespace eng
