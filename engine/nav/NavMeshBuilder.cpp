/*
 * Turns triangles and obstacle outlines into one blob of Detour tiles. BuildNavMeshBlob converts
 * the settings to voxel units, works out the shared data in a Job, and lets several threads call
 * BuildTile for separate tiles. BuildTile runs the Recast steps from voxels to polygons and
 * returns bytes, nothing, or an error. Once all threads have joined, the tiles are written behind
 * a header in grid order, so the order in which threads finish does not affect the blob. A single
 * failed tile fails the whole build and leaves the blob empty.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace eng {
namespace {

// Recast objects come from its own allocator, so each needs its matching rcFree call. These
// deleters let unique_ptr do that on every early return.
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

// Set on walkable polygons. Detour's query filter passes over polygons that have no flag.
constexpr unsigned short kWalkFlag = 1;

// Everything the tiles share, worked out once.
struct Job {
  // Keeps references only, so the geometry and settings must outlive the job. The tile threads
  // read it at the same time, so it must not change once they start.
  Job(const NavGeometry& g, const NavMeshBuildSettings& st) : geo(g), s(st) {}
  const NavGeometry& geo;
  const NavMeshBuildSettings& s;
  rcConfig base{};                   // grid settings; bounds and size are per tile
  float bmin[3]{}, bmax[3]{};        // of the whole level
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0.f;             // metres per tile side
  std::vector<float> triBounds;      // per triangle: min x, min z, max x, max z
  std::vector<unsigned char> areas;  // per triangle: walkable or not
  std::vector<std::vector<float>> obstaclePolys;  // grown outlines as xyz, per obstacle
};

// An empty data with an empty error is a normal outcome: a tile with nothing to walk on. Only a
// non-empty error fails the build.
struct TileResult {
  std::vector<uint8_t> data;  // empty when the tile holds no walkable area
  int polygons = 0;
  std::string error;
};

// Builds the tile at column tx, row tz. The caller owns tris as scratch space, so its memory is
// reused from tile to tile; each thread needs its own.
TileResult BuildTile(const Job& job, int tx, int tz, std::vector<int>& tris) {
  TileResult out;
  const NavMeshBuildSettings& s = job.s;
  rcConfig cfg = job.base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The box is widened by the border on each side. With the defaults the border is 4 cells of 0.4
  // m, so tile 1 spans 30.4 m to 65.6 m from the level's minimum instead of 32 m to 64 m.
  cfg.bmin[0] = job.bmin[0] + static_cast<float>(tx) * job.tileWorld - border;
  cfg.bmin[1] = job.bmin[1];
  cfg.bmin[2] = job.bmin[2] + static_cast<float>(tz) * job.tileWorld - border;
  cfg.bmax[0] = job.bmin[0] + static_cast<float>(tx + 1) * job.tileWorld + border;
  cfg.bmax[1] = job.bmax[1];
  cfg.bmax[2] = job.bmin[2] + static_cast<float>(tz + 1) * job.tileWorld + border;

  // Only the triangles that reach into this tile (with its border).
  tris.clear();
  const int ntris = static_cast<int>(job.geo.Triangles.size() / 3);
  for (int t = 0; t < ntris; ++t) {
    const float* b = &job.triBounds[static_cast<size_t>(t) * 4];
    // Bounds are stored as min x, min z, max x, max z. Touching the box counts as inside, and a
    // triangle may belong to several tiles.
    if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
    tris.push_back(t);
  }
  if (tris.empty()) return out;

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "could not allocate the height field";
    return out;
  }
  const float* verts = job.geo.Vertices.data();
  const int nverts = static_cast<int>(job.geo.Vertices.size() / 3);
  // The kept triangles are scattered through the index list, so each is passed alone with its own
  // area value.
  for (const int t : tris) {
    if (!rcRasterizeTriangles(&ctx, verts, nverts, &job.geo.Triangles[static_cast<size_t>(t) * 3], &job.areas[static_cast<size_t>(t)], 1,
                              *solid, cfg.walkableClimb)) {
      out.error = "rasterising failed";
      return out;
    }
  }
  // The order matters: the first filter makes low steps walkable again, and run later it could
  // bring back spans that the ledge filter had removed. The other two drop spans beside too deep a
  // fall or without enough headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    out.error = "could not build the compact height field";
    return out;
  }
  // The later steps read only the compact field, so the larger one is released early to lower the
  // peak memory of each thread.
  solid.reset();
  // Obstacles are carved before erosion, so the agent radius keeps agents off them too.
  for (size_t i = 0; i < job.obstaclePolys.size(); ++i) {
    // Outlines and footprints are matched by index, so both lists must keep the same order and
    // length.
    const auto& poly = job.obstaclePolys[i];
    const NavObstacleFootprint& ob = job.geo.Obstacles[i];
    // Nine floats are three points, the least that enclose an area.
    if (poly.size() < 9) continue;
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), ob.MinY - s.AgentMaxClimb, ob.MaxY, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    out.error = "erosion failed";
    return out;
  }
  bool regions;
  // Watershed needs the distance field first; the monotone split works without it.
  if (s.Partition == NavMeshBuildSettings::PartitionKind::Watershed)
    regions = rcBuildDistanceField(&ctx, *chf) && rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  else
    regions = rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  if (!regions) {
    out.error = "regions failed";
    return out;
  }
  std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  // Each step reads the output of the one before, and the short-circuit keeps them in order and
  // stops at the first failure.
  if (!cset || !pmesh || !dmesh || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    out.error = "polygon mesh failed";
    return out;
  }
  if (pmesh->npolys == 0) return out;
  // Detour indexes a tile's vertices with 16 bits and refuses this many. Checking here gives an
  // error that names the remedy.
  if (pmesh->nverts >= 0xffff) {
    out.error = "too many vertices in a tile; lower the tile size";
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  // Zeroing leaves the fields not set below, such as off-mesh connections, empty.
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
  // These three are in metres, unlike the voxel counts of the same names in cfg.
  params.walkableHeight = s.AgentHeight;
  params.walkableRadius = s.AgentRadius;
  params.walkableClimb = s.AgentMaxClimb;
  params.tileX = tx;
  // Detour calls the second grid axis y; here it runs along world z.
  params.tileY = tz;
  // Recast has already taken the border off these bounds, so neighbouring tiles meet without
  // overlapping.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    out.error = "could not create the tile data";
    return out;
  }
  // Detour allocated the buffer, so it is copied out and handed back through dtFree.
  out.data.assign(data, data + size);
  dtFree(data);
  out.polygons = pmesh->npolys;
  return out;
}

// Copies raw bytes in the machine's own layout and byte order, so p must point to plain data.
void Append(std::vector<uint8_t>& blob, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  blob.insert(blob.end(), b, b + n);
}

}  // namespace

// Convex hull by monotone chain; the y of each Vec2 holds world z. Points inside or along an edge
// are dropped: a unit square with a point at its centre gives the four corners. Fewer than three
// distinct points come back as they are.
std::vector<Vec2> ConvexHullXZ(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Removes only neighbouring duplicates, so it relies on the sort.
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  // The way back starts at the last point but one, since the last already ends the lower chain.
  // The limit lower stops this pass from popping that chain.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  // The return pass ends on the starting point again, so the repeat is cut off.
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
  // Every return goes through here. An empty error means success; otherwise the blob is cleared,
  // so a caller never gets half a mesh.
  auto finish = [&](std::string error) {
    stats.Error = std::move(error);
    stats.Ok = stats.Error.empty();
    if (!stats.Ok) blob.clear();
    stats.Bytes = blob.size();
    stats.Milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    return stats;
  };
  if (ntris == 0) return finish("no walkable geometry");
  // These values are divisors below.
  if (s.CellSize <= 0.f || s.CellHeight <= 0.f || s.TileSize <= 0.f) return finish("cell size, cell height and tile size must be positive");

  Job job(geo, s);
  rcConfig& cfg = job.base;
  cfg.cs = s.CellSize;
  cfg.ch = s.CellHeight;
  cfg.walkableSlopeAngle = s.AgentMaxSlope;
  // Height and radius round up and climb rounds down, so voxel rounding does not make the mesh
  // more permissive than the settings. The defaults give 9 cells of height, 2 of climb and 1 of
  // radius.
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
  // In metres, unlike the setting: 6 cells of 0.4 m are 2.4 m.
  cfg.detailSampleDist = cfg.cs * std::max(1.f, s.DetailSampleDistance);
  cfg.detailSampleMaxError = cfg.ch;
  // Tiles overlap by a border so their edges line up where they meet.
  cfg.borderSize = cfg.walkableRadius + 3;
  // Whole cells, at least 16. The defaults give 80, or 88 with a border of 4 on both sides.
  cfg.tileSize = std::max(16, static_cast<int>(s.TileSize / cfg.cs));
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  rcCalcBounds(geo.Vertices.data(), nverts, job.bmin, job.bmax);
  job.bmax[1] += s.AgentHeight;  // headroom above the highest floor
  // Taken from the rounded cell count, not from TileSize, so tiles meet on cell edges. A TileSize
  // of 32 with 0.3 m cells gives 106 cells, or 31.8 m.
  job.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  job.tilesX = std::max(1, static_cast<int>(std::ceil((job.bmax[0] - job.bmin[0]) / job.tileWorld)));
  job.tilesZ = std::max(1, static_cast<int>(std::ceil((job.bmax[2] - job.bmin[2]) / job.tileWorld)));
  const int tileCount = job.tilesX * job.tilesZ;
  // The limit of 16384 tiles leaves 8 polygon bits below, or 256 polygons per tile.
  if (tileCount > (1 << 14)) return finish("the level needs too many tiles; raise the tile size");

  // Must start at zero, as Recast only writes the triangles that are gentle enough to walk.
  job.areas.assign(static_cast<size_t>(ntris), 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.Vertices.data(), nverts, geo.Triangles.data(), ntris, job.areas.data());
  job.triBounds.resize(static_cast<size_t>(ntris) * 4);
  for (int t = 0; t < ntris; ++t) {
    float* b = &job.triBounds[static_cast<size_t>(t) * 4];
    b[0] = b[1] = INFINITY;
    b[2] = b[3] = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const float* v = &geo.Vertices[static_cast<size_t>(geo.Triangles[static_cast<size_t>(t) * 3 + k]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }
  // Obstacle outlines grow by half a cell each way so that every cell they touch is carved
  // (a cell only counts as inside when its centre is). Their base reaches down by a step so
  // a box resting on uneven ground still cuts it.
  const float grow = cfg.cs * 0.5f + 0.001f;
  for (const auto& ob : geo.Obstacles) {
    // Each point becomes the four corners of a small square, and the hull around them is the grown
    // outline. The hull also makes it convex, which the carving call requires.
    std::vector<Vec2> grown;
    for (const Vec2& p : ob.Outline)
      for (const Vec2 d : {Vec2(-1.f, -1.f), Vec2(1.f, -1.f), Vec2(1.f, 1.f), Vec2(-1.f, 1.f)}) grown.push_back(p + grow * d);
    grown = ConvexHullXZ(std::move(grown));
    std::vector<float> poly;
    for (const Vec2& p : grown) {
      poly.push_back(p.x);
      poly.push_back(ob.MinY);
      poly.push_back(p.y);
    }
    job.obstaclePolys.push_back(std::move(poly));
  }

  // Tiles are independent, so a few threads share them.
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  // Each thread draws the next index from this counter and writes only that result slot, so no
  // lock is needed. In a grid 5 tiles wide, index 7 is column 2, row 1.
  std::atomic<int> next{0};
  auto work = [&] {
    std::vector<int> tris;
    for (int i = next++; i < tileCount; i = next++) results[static_cast<size_t>(i)] = BuildTile(job, i % job.tilesX, i / job.tilesX, tris);
  };
  const int threads = std::clamp(std::min(s.MaxBuildThreads, tileCount), 1, 16);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work too.
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  // The blob: a small header of ours, then each tile's data as Detour made it.
  int tileBits = 0;
  while ((1 << tileBits) < tileCount) ++tileBits;
  // Tile and polygon bits share 22 bits, as Detour wants at least 10 of a 32-bit reference for its
  // salt. Five tiles need 3 bits, which leaves 19 for polygons.
  const int polyBits = 22 - tileBits;
  NavBlobHeader header{};
  header.Magic = kNavBlobMagic;
  header.Version = kNavBlobVersion;
  std::memcpy(header.Origin, job.bmin, sizeof(header.Origin));
  header.TileWidth = header.TileHeight = job.tileWorld;
  header.MaxTiles = 1 << tileBits;
  header.MaxPolysPerTile = 1 << polyBits;
  // Holds the place at the front; the tile count is not known yet, so the header is written again
  // after the loop.
  Append(blob, &header, sizeof(header));
  for (const TileResult& r : results) {
    if (!r.error.empty()) return finish(r.error);
    if (r.data.empty()) continue;
    if (r.polygons > header.MaxPolysPerTile) return finish("too many polygons in a tile; lower the tile size");
    // The size is stored without padding, so a reader must round it up to 4 to find the next tile.
    const uint32_t size = static_cast<uint32_t>(r.data.size());
    Append(blob, &size, sizeof(size));
    Append(blob, r.data.data(), r.data.size());
    blob.resize((blob.size() + 3) & ~size_t{3});  // keep every tile 4-byte aligned
    ++header.TileCount;
    stats.Polygons += r.polygons;
  }
  if (header.TileCount == 0) return finish("no walkable area left after filtering");
  std::memcpy(blob.data(), &header, sizeof(header));
  return finish({});
}

}  // namespace eng
