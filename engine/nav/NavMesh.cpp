/*
 * Bakes, loads and queries navigation meshes per scene through Detour, and moves agents over them
 * with a Detour crowd. Build gathers a scene's sources into a blob, and Install turns a blob into
 * a SceneNav with mesh, query and crowd; Load enters at Install. An attached agent's crowd index
 * is also its slot in SceneNav::agents; one that cannot be placed waits in _unattached. Update
 * attaches waiting agents, passes game-side changes to the crowd, steps it and writes the results
 * back. Queries share the scratch buffers of SceneNav, so a result must be read before the next
 * query.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

namespace eng {
namespace {

// Longest polygon route a search returns; a longer one comes back cut short with
// DT_BUFFER_TOO_SMALL set.
constexpr int kMaxPathPolys = 512;
// Running out of these search nodes gives DT_OUT_OF_NODES and a partial route, which CalculatePath
// reports as truncated and RequestDestination still accepts.
constexpr int kMaxQueryNodes = 4096;
// Agents and destinations may stand this far off the mesh and still be placed on it.
constexpr float kPlaceExtents[3] = {2.f, 4.f, 2.f};
// Below this distance to the end an agent with no stopping distance has arrived.
constexpr float kArriveEpsilon = 0.05f;
// A transform that moved further than this from where the agent left it was teleported.
constexpr float kTeleportEpsilon = 0.01f;

// Detour objects come from Detour's own allocator, so each must go back through the matching
// dtFree function, not delete.
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

float Dist(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

// Reads the builder's blob into an empty mesh; false on anything malformed.
bool LoadTiles(dtNavMesh& mesh, const std::vector<uint8_t>& blob) {
  NavBlobHeader h;
  if (blob.size() < sizeof(h)) return false;
  std::memcpy(&h, blob.data(), sizeof(h));
  if (h.Magic != kNavBlobMagic || h.Version != kNavBlobVersion || h.TileCount <= 0 || h.MaxTiles <= 0) return false;
  dtNavMeshParams params{};
  std::memcpy(params.orig, h.Origin, sizeof(params.orig));
  params.tileWidth = h.TileWidth;
  params.tileHeight = h.TileHeight;
  params.maxTiles = h.MaxTiles;
  params.maxPolys = h.MaxPolysPerTile;
  if (dtStatusFailed(mesh.init(&params))) return false;
  size_t at = sizeof(h);
  for (int i = 0; i < h.TileCount; ++i) {
    uint32_t size;
    // Each tile is a 4-byte size followed by that many bytes. Both are checked against the blob's
    // end before they are read, and a tile must at least hold the header tested below.
    if (at + sizeof(size) > blob.size()) return false;
    std::memcpy(&size, blob.data() + at, sizeof(size));
    at += sizeof(size);
    if (size < sizeof(dtMeshHeader) || at + size > blob.size()) return false;
    dtMeshHeader tile;
    std::memcpy(&tile, blob.data() + at, sizeof(tile));
    if (tile.magic != DT_NAVMESH_MAGIC || tile.version != DT_NAVMESH_VERSION) return false;
    // Detour keeps (and frees) the tile data it is given, so it gets a copy in its allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, blob.data() + at, size);
    if (dtStatusFailed(mesh.addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);  // a tile that failed to load stays ours
      return false;
    }
    // The next size sits on a 4-byte offset: a tile ending at byte 110 gives (110 + 3) & ~3 = 112.
    at = (at + size + 3) & ~size_t{3};
  }
  return true;
}

}  // namespace

// Members are destroyed in reverse order, so the crowd and the query go before the mesh they point
// to. The agents are plain pointers: Detach must null the slot before an agent dies.
struct NavMesh::SceneNav {
  Handle<Scene> scene;
  NavMeshBuildSettings settings;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;  // by crowd index
  bool warnedFull = false;
  // Scratch for queries, grown once and reused.
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> corners;
  std::vector<unsigned char> cornerFlags;

  bool Nearest(const Vec3& p, const float* extents, dtPolyRef& ref, float* snapped) const {
    ref = 0;
    // Detour reports success with a zero ref when it finds nothing within the extents, so both are
    // checked. Passing &p.x relies on Vec3 being three packed floats.
    return dtStatusSucceed(query->findNearestPoly(&p.x, extents, &filter, &ref, snapped)) && ref != 0;
  }
  // Corner path over polys[0..n) from a to b; fills `corners` and returns the count.
  int Straighten(const float* a, const float* b, const dtPolyRef* path, int n, int maxCorners) {
    // A corner takes three floats and one flag, so 512 corners need 1536 floats and 512 flags.
    if (static_cast<int>(corners.size()) < maxCorners * 3) {
      corners.resize(static_cast<size_t>(maxCorners) * 3);
      cornerFlags.resize(static_cast<size_t>(maxCorners));
    }
    int count = 0;
    query->findStraightPath(a, b, path, n, corners.data(), cornerFlags.data(), nullptr, &count, maxCorners);
    return count;
  }
};

NavMesh::NavMesh(Engine& engine) : _engine(engine) {
  // The hook captures this, so the destructor has to remove it.
  _hook = engine.AddHook(FramePhase::Tick, [this] { Update(Time::DeltaTime()); });
}

NavMesh::~NavMesh() {
  _engine.RemoveHook(_hook);
  // Agents may outlive this object; cutting the link keeps them from following a pointer to a
  // freed SceneNav.
  for (auto& nav : _scenes)
    for (NavMeshAgent* a : nav->agents)
      if (a) {
        a->_sceneNav = nullptr;
        a->_crowdIndex = -1;
      }
}

NavMesh& NavMesh::Get() { return Engine::Get().GetSubsystem<NavMesh>(); }

// --- Meshes -------------------------------------------------------------------------

std::vector<uint8_t> NavMesh::Bake(Scene& scene, const NavMeshBuildSettings& settings, NavMeshBuildStats* statsOut) {
  std::vector<NavMeshSource*> sources;
  scene.FindAll(sources, false);
  NavGeometry geo;
  std::vector<Vec2> footprint;
  for (const NavMeshSource* src : sources) {
    if (!src->IsEnabled()) continue;
    if (src->GetRole() == NavMeshSource::Role::Walkable) {
      src->CollectTriangles(geo.Vertices, geo.Triangles);
      continue;
    }
    // Any role but Walkable blocks. The box may be rotated, so all eight corners count: their hull
    // seen from above is the outline, their lowest and highest y the height range.
    Vec3 c[8];
    src->CollectBoxCorners(c);
    footprint.clear();
    NavObstacleFootprint ob;
    ob.MinY = c[0].y;
    ob.MaxY = c[0].y;
    for (const Vec3& p : c) {
      footprint.emplace_back(p.x, p.z);
      ob.MinY = std::min(ob.MinY, p.y);
      ob.MaxY = std::max(ob.MaxY, p.y);
    }
    ob.Outline = ConvexHullXZ(footprint);
    geo.Obstacles.push_back(std::move(ob));
  }
  std::vector<uint8_t> blob;
  const NavMeshBuildStats stats = BuildNavMeshBlob(geo, settings, blob);
  // The blob is returned even after a failure, so callers go by stats.Ok.
  if (!stats.Ok) Log::Errorf("Nav", "scene {}: nav mesh not built: {}", scene.GetName(), stats.Error);
  if (statsOut) *statsOut = stats;
  return blob;
}

NavMeshBuildStats NavMesh::Build(Scene& scene, const NavMeshBuildSettings& settings) {
  NavMeshBuildStats stats;
  std::vector<uint8_t> blob = Bake(scene, settings, &stats);
  if (stats.Ok) {
    Install(scene, std::move(blob), settings);
    // Install returns nothing, so success is read from whether the scene has a mesh now; the old
    // one was cleared first, so a mesh found here is the new one.
    if (!FindScene(&scene)) stats.Ok = false;
  } else {
    // A failed build also removes the mesh the scene had, and its agents go back to waiting.
    Clear(scene);
  }
  return stats;
}

bool NavMesh::Load(Scene& scene, std::span<const uint8_t> blob, const NavMeshBuildSettings& settings) {
  Install(scene, std::vector<uint8_t>(blob.begin(), blob.end()), settings);
  return FindScene(&scene) != nullptr;
}

void NavMesh::Install(Scene& scene, std::vector<uint8_t> blob, const NavMeshBuildSettings& settings) {
  // Done before the new data is checked, so a failure below leaves the scene with no mesh, not
  // with the old one.
  Clear(scene);
  auto nav = std::make_unique<SceneNav>();
  nav->scene = &scene;
  nav->settings = settings;
  nav->mesh.reset(dtAllocNavMesh());
  nav->query.reset(dtAllocNavMeshQuery());
  nav->crowd.reset(dtAllocCrowd());
  if (!nav->mesh || !nav->query || !nav->crowd || !LoadTiles(*nav->mesh, blob)) {
    Log::Errorf("Nav", "scene {}: the nav mesh data is not valid", scene.GetName());
    return;
  }
  const int maxAgents = std::max(1, settings.MaxAgents);
  // The largest agent radius given to the crowd is at least 2: AgentRadius 0.5 gives max(2, 1) =
  // 2, and 1.5 gives 3.
  if (dtStatusFailed(nav->query->init(nav->mesh.get(), kMaxQueryNodes)) ||
      !nav->crowd->init(maxAgents, std::max(2.f, settings.AgentRadius * 2.f), nav->mesh.get())) {
    Log::Errorf("Nav", "scene {}: could not set up navigation queries", scene.GetName());
    return;
  }
  // Cheapest adaptive sampling: a few dozen soldiers rarely crowd each other.
  dtObstacleAvoidanceParams avoid{};
  // Starts from the crowd's own values for slot 0, so fields not set here keep them. ParamsOf
  // points agents at this slot.
  std::memcpy(&avoid, nav->crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  nav->crowd->setObstacleAvoidanceParams(0, &avoid);
  nav->agents.assign(static_cast<size_t>(maxAgents), nullptr);
  // Must be in _scenes before the loop below, because Attach looks the mesh up through FindScene.
  _scenes.push_back(std::move(nav));
  // Agents of this scene that were waiting for a mesh get one now.
  for (size_t i = 0; i < _unattached.size();) {
    NavMeshAgent* a = _unattached[i];
    Attach(*a);
    // Erasing moves the next agent into place i, so i advances only past agents that stay.
    if (a->_crowdIndex >= 0) _unattached.erase(_unattached.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

void NavMesh::Clear(Scene& scene) {
  SceneNav* nav = FindScene(&scene);
  if (!nav) return;
  // Detach nulls the slot but the vector keeps its size, so the loop is not disturbed. The agents
  // lose their paths and wait for the scene's next mesh.
  for (NavMeshAgent* a : nav->agents)
    if (a) {
      Detach(*a);
      a->_hasPath = false;
      a->_pathPending = false;
      _unattached.push_back(a);
    }
  std::erase_if(_scenes, [&](const auto& s) { return s.get() == nav; });
}

bool NavMesh::HasMesh(const Scene& scene) const { return FindScene(&scene) != nullptr; }

NavMesh::SceneNav* NavMesh::FindScene(const Scene* scene) const {
  for (const auto& s : _scenes)
    if (s->scene.Get() == scene) return s.get();
  return nullptr;
}

NavMesh::SceneNav* NavMesh::FindNear(const Vec3& point, float maxDistance, NavMeshHit* hit) const {
  SceneNav* best = nullptr;
  float bestDist = maxDistance;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  for (const auto& s : _scenes) {
    if (!s->scene) continue;
    dtPolyRef ref;
    Vec3 snapped;
    if (!s->Nearest(point, ext, ref, &snapped.x)) continue;
    // The search area is a box whose corners lie beyond maxDistance, so the true distance decides:
    // with maxDistance 4, a point 3 away on two axes is 4.24 away and refused.
    const float d = glm::distance(point, snapped);
    if (d <= bestDist) {
      bestDist = d;
      best = s.get();
      if (hit) *hit = NavMeshHit{snapped, d};
    }
  }
  return best;
}

// --- Queries ------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& out) const {
  // A negative distance is refused before the search, and out is written only when a mesh is
  // found.
  return maxDistance >= 0.f && FindNear(point, maxDistance, &out) != nullptr;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::span<Vec3> corners, NavPathResult& out) const {
  out = NavPathResult{};
  if (corners.size() < 2) return false;
  // The start alone picks the mesh, and the end is then looked for on that one, so a path does not
  // cross from one scene's mesh to another's.
  SceneNav* nav = FindNear(from, kPlaceExtents[1], nullptr);
  if (!nav) return false;
  dtPolyRef startRef, endRef;
  float start[3], end[3];
  if (!nav->Nearest(from, kPlaceExtents, startRef, start) || !nav->Nearest(to, kPlaceExtents, endRef, end)) return false;
  int n = 0;
  const dtStatus st = nav->query->findPath(startRef, endRef, start, end, &nav->filter, nav->polys.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // When the goal is not reached, Detour returns the route to the polygon it found nearest to it,
  // so the last polygon tells whether the path is complete.
  out.Complete = nav->polys[static_cast<size_t>(n - 1)] == endRef;
  out.Truncated = (st & (DT_BUFFER_TOO_SMALL | DT_OUT_OF_NODES)) != 0;
  // Pulls the end of a partial route onto the last polygon reached, so the corners stop where the
  // route does.
  if (!out.Complete) nav->query->closestPointOnPoly(nav->polys[static_cast<size_t>(n - 1)], end, end, nullptr);
  const int maxCorners = static_cast<int>(corners.size());
  const int count = nav->Straighten(start, end, nav->polys.data(), n, maxCorners);
  // A full buffer alone is no cut: a path of exactly maxCorners corners still ends with the END
  // flag. Without it, more corners were to come.
  if (count == maxCorners && !(nav->cornerFlags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END)) out.Truncated = true;
  for (int i = 0; i < count; ++i) {
    corners[static_cast<size_t>(i)] = Vec3(nav->corners[i * 3], nav->corners[i * 3 + 1], nav->corners[i * 3 + 2]);
    // Only returned corners are measured, so a truncated path reports less than the full way.
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
    if (i > 0) out.Length += glm::distance(corners[static_cast<size_t>(i - 1)], corners[static_cast<size_t>(i)]);
  }
  out.CornerCount = static_cast<size_t>(count);
  return count > 0;
}

// --- Agents -------------------------------------------------------------------------

size_t NavMesh::AgentCount() const {
  size_t n = _unattached.size();
  for (const auto& s : _scenes) n += static_cast<size_t>(std::count_if(s->agents.begin(), s->agents.end(), [](auto* a) { return a != nullptr; }));
  return n;
}

// An agent that cannot be placed now (no mesh, too far off it, or a full crowd) joins _unattached,
// which Install and Update retry. The search keeps it from being listed twice.
void NavMesh::AddAgent(NavMeshAgent& agent) {
  Attach(agent);
  if (agent._crowdIndex < 0 && std::find(_unattached.begin(), _unattached.end(), &agent) == _unattached.end())
    _unattached.push_back(&agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
  if (agent._crowdIndex >= 0) Detach(agent);
  // Needed for attached agents too: RequestDestination can attach one that stays listed until the
  // next Update, and a leftover pointer would outlive the agent.
  std::erase(_unattached, &agent);
}

static dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed) {
  dtCrowdAgentParams p{};
  p.radius = a.GetRadius();
  p.height = a.GetHeight();
  p.maxAcceleration = a.GetAcceleration();
  p.maxSpeed = maxSpeed;
  // Ranges scale with the agent: radius 0.5 gives a collision range of 6 and a path optimization
  // range of 15.
  p.collisionQueryRange = a.GetRadius() * 12.f;
  p.pathOptimizationRange = a.GetRadius() * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  return p;
}

// Reports nothing itself; callers read _crowdIndex, which is still negative when the agent could
// not be placed.
void NavMesh::Attach(NavMeshAgent& agent) {
  if (agent._crowdIndex >= 0) return;
  GameObject* go = agent.GetGameObject();
  SceneNav* nav = go ? FindScene(go->GetScene()) : nullptr;
  if (!nav) return;
  const Vec3 at = go->GetTransform()->GetPosition();
  dtPolyRef ref;
  Vec3 snapped;
  if (!nav->Nearest(at, kPlaceExtents, ref, &snapped.x)) return;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.GetSpeed());
  const int idx = nav->crowd->addAgent(&snapped.x, &params);
  if (idx < 0) {
    if (!nav->warnedFull)
      Log::Warningf("Nav", "scene {}: more than {} agents; the rest hold still", go->GetScene()->GetName(), nav->settings.MaxAgents);
    nav->warnedFull = true;
    return;
  }
  nav->agents[static_cast<size_t>(idx)] = &agent;
  agent._sceneNav = nav;
  agent._crowdIndex = idx;
  agent._nextPosition = snapped;
  agent._velocity = Vec3(0.f);
  if (agent._updatePosition) go->GetTransform()->SetPosition(snapped);
  // Read back rather than copied from snapped, so Update's teleport check compares against what
  // the transform itself returns.
  agent._lastWritten = go->GetTransform()->GetPosition();
}

// Leaves the path flags alone; Clear and WarpAgent reset them after calling this.
void NavMesh::Detach(NavMeshAgent& agent) {
  auto* nav = static_cast<SceneNav*>(agent._sceneNav);
  if (nav && agent._crowdIndex >= 0) {
    nav->crowd->removeAgent(agent._crowdIndex);
    nav->agents[static_cast<size_t>(agent._crowdIndex)] = nullptr;
  }
  agent._sceneNav = nullptr;
  agent._crowdIndex = -1;
}

bool NavMesh::RequestDestination(NavMeshAgent& agent, const Vec3& destination) {
  Attach(agent);
  auto* nav = static_cast<SceneNav*>(agent._sceneNav);
  if (!nav) return false;
  const dtCrowdAgent* ag = nav->crowd->getAgent(agent._crowdIndex);
  dtPolyRef endRef;
  Vec3 end;
  // A destination that fails here or below also cancels the path the agent was following.
  if (!nav->Nearest(destination, kPlaceExtents, endRef, &end.x)) {
    ResetAgentPath(agent);
    return false;
  }
  // The crowd plans asynchronously and settles for a partial path; the game needs to know
  // now whether the destination can be reached at all.
  int n = 0;
  const dtStatus st = nav->query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, &end.x, &nav->filter, nav->polys.data(), &n, kMaxPathPolys);
  // A search that hit its node or buffer limit has not shown the goal to be unreachable, so its
  // partial route is accepted; one that ran out and still missed endRef is refused.
  const bool searchRanShort = (st & (DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL)) != 0;
  if (dtStatusFailed(st) || n == 0 || (nav->polys[static_cast<size_t>(n - 1)] != endRef && !searchRanShort)) {
    ResetAgentPath(agent);
    return false;
  }
  nav->crowd->requestMoveTarget(agent._crowdIndex, endRef, &end.x);
  agent._destination = end;
  agent._hasPath = true;
  // Holds until Update reads the crowd's own target state; meanwhile AgentRemainingDistance goes
  // by the straight line.
  agent._pathPending = true;
  // Drops the distance cached this frame, which belonged to the former path.
  agent._remainingFrame = -1;
  return true;
}

void NavMesh::ResetAgentPath(NavMeshAgent& agent) {
  if (auto* nav = static_cast<SceneNav*>(agent._sceneNav)) nav->crowd->resetMoveTarget(agent._crowdIndex);
  agent._hasPath = false;
  agent._pathPending = false;
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, const Vec3& position) {
  GameObject* go = agent.GetGameObject();
  // Attach returns at once for an attached agent, so it has to be detached to be placed afresh.
  Detach(agent);
  std::erase(_unattached, &agent);
  agent._hasPath = false;
  agent._pathPending = false;
  go->GetTransform()->SetPosition(position);
  Attach(agent);
  if (agent._crowdIndex >= 0) return true;
  // No mesh took the agent: the object stays at the given position and the agent waits for a later
  // attempt.
  _unattached.push_back(&agent);
  return false;
}

float NavMesh::AgentRemainingDistance(const NavMeshAgent& agent) const {
  auto* nav = static_cast<SceneNav*>(agent._sceneNav);
  if (!nav) return 0.f;
  const int64_t frame = Time::FrameCount();
  if (agent._remainingFrame == frame) return agent._remaining;
  const dtCrowdAgent* ag = nav->crowd->getAgent(agent._crowdIndex);
  float total;
  if (agent._pathPending) {
    // The corridor does not lead to the new goal yet, so the straight line is used; the walk
    // itself can be longer.
    total = glm::distance(agent._nextPosition, agent._destination);
  } else {
    const dtPathCorridor& c = ag->corridor;
    const int count = nav->Straighten(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), kMaxPathPolys);
    total = 0.f;
    const float* prev = ag->npos;
    for (int i = 0; i < count; ++i) {
      total += Dist(prev, &nav->corners[static_cast<size_t>(i) * 3]);
      prev = &nav->corners[static_cast<size_t>(i) * 3];
    }
  }
  agent._remaining = total;
  agent._remainingFrame = frame;
  return total;
}

// --- Frame --------------------------------------------------------------------------

void NavMesh::Update(float dt) {
  // Meshes of scenes that went away without clearing them go too (their agents already left).
  std::erase_if(_scenes, [](const auto& s) { return !s->scene; });
  for (size_t i = 0; i < _unattached.size();) {
    NavMeshAgent* a = _unattached[i];
    Attach(*a);
    if (a->_crowdIndex >= 0) _unattached.erase(_unattached.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  // Placed after the loop above so that agents are attached even while time stands still.
  if (dt <= 0.f) return;

  for (auto& navPtr : _scenes) {
    SceneNav& nav = *navPtr;
    dtCrowd& crowd = *nav.crowd;
    for (NavMeshAgent* a : nav.agents) {
      if (!a) continue;
      Transform* t = a->GetTransform();
      if (a->_updatePosition && glm::distance(t->GetPosition(), a->_lastWritten) > kTeleportEpsilon) {
        // Someone moved the object: the agent follows it and keeps heading for its destination.
        const bool hadPath = a->_hasPath;
        const Vec3 dest = a->_destination;
        // WarpAgent clears _hasPath, which is why hadPath was read beforehand.
        WarpAgent(*a, t->GetPosition());
        if (hadPath && a->_crowdIndex >= 0) RequestDestination(*a, dest);
        continue;
      }
      // Stopping only caps the speed at zero; the path stays, so the agent walks on once the flag
      // is cleared.
      const float maxSpeed = a->_isStopped ? 0.f : a->_speed;
      const dtCrowdAgent* ag = crowd.getAgent(a->_crowdIndex);
      const dtCrowdAgentParams& p = ag->params;
      if (p.maxSpeed != maxSpeed || p.maxAcceleration != a->_acceleration || p.radius != a->_radius || p.height != a->_height) {
        const dtCrowdAgentParams np = ParamsOf(*a, maxSpeed);
        crowd.updateAgentParameters(a->_crowdIndex, &np);
      }
    }
    crowd.update(dt, nullptr);

    for (NavMeshAgent* a : nav.agents) {
      if (!a) continue;
      dtCrowdAgent* ag = crowd.getEditableAgent(a->_crowdIndex);
      const unsigned char ts = ag->targetState;
      a->_pathPending = a->_hasPath && (ts == DT_CROWDAGENT_TARGET_REQUESTING || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                        ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
      if (a->_hasPath && ts == DT_CROWDAGENT_TARGET_FAILED) a->_hasPath = false;
      // The crowd keeps only the next few corners, so their summed length is the whole way left
      // only if the last one carries the END flag.
      if (a->_hasPath && ts == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
          (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float toEnd = 0.f;
        const float* prev = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
          toEnd += Dist(prev, &ag->cornerVerts[i * 3]);
          prev = &ag->cornerVerts[i * 3];
        }
        // Legs of 0.8 and 0.6 make 1.4: with a stopping distance of 1.5 the agent has arrived,
        // with 1 it goes on.
        if (toEnd <= std::max(a->_stoppingDistance, kArriveEpsilon)) {
          crowd.resetMoveTarget(a->_crowdIndex);
          // Zeroing the velocities halts the agent here instead of letting it slow down over later
          // steps.
          dtVset(ag->vel, 0.f, 0.f, 0.f);
          dtVset(ag->nvel, 0.f, 0.f, 0.f);
          dtVset(ag->dvel, 0.f, 0.f, 0.f);
          a->_hasPath = false;
          a->_remaining = toEnd;
        }
      }
      a->_nextPosition = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
      a->_velocity = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
      a->_remainingFrame = -1;
      Transform* t = a->GetTransform();
      if (a->_updatePosition) {
        t->SetPosition(a->_nextPosition);
        a->_lastWritten = t->GetPosition();
      }
      const Vec2 flat(a->_velocity.x, a->_velocity.z);
      // The squared speed is compared, so 0.01 means 0.1 units a second; slower agents keep their
      // heading.
      if (a->_updateRotation && glm::dot(flat, flat) > 0.01f) {
        // flat.y holds z, so yaw 0 faces +z, and a velocity along +x gives atan2(1, 0) = 90
        // degrees.
        const float want = std::atan2(flat.x, flat.y) * kRad2Deg;
        // An angular speed of 120 with a dt of 0.1 turns the agent by at most 12 degrees this
        // frame.
        const float yaw = MoveTowardsAngle(QuatToEuler(t->GetRotation()).y, want, a->_angularSpeed * dt);
        // Only yaw is carried over; pitch and roll are set to zero.
        t->SetRotation(EulerToQuat(Vec3(0.f, yaw, 0.f)));
      }
    }
  }
}

}  // namespace eng
