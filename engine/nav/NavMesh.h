// NavMesh: the engine's navigation system. Keeps one nav mesh per scene (built from the
// scene's NavMeshSource components, or loaded from baked data), answers queries on them,
// and steers every enabled NavMeshAgent of a scene as one crowd sharing one query.
// Agents move in the Tick phase on scaled time, so they hold still at time scale 0.
// Owns the meshes and crowds; agents own their settings and are only referred to while
// enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

class Scene;
class NavMeshAgent;

struct NavMeshHit {
  Vec3 Position{0.f};  // the nearest point on the mesh
  float Distance = 0.f;
};

struct NavPathResult {
  size_t CornerCount = 0;  // corners written, start and end included
  float Length = 0.f;      // along the written corners
  bool Complete = false;   // reaches the requested end (false: ends at the nearest reachable point)
  bool Truncated = false;  // the corner buffer or the search ran short
};

class NavMesh final : public EngineSubsystem {
 public:
  explicit NavMesh(Engine& engine);
  ~NavMesh() override;

  // The running engine's navigation system (made on first use).
  static NavMesh& Get();

  // --- Meshes ---
  // Collects the scene's active NavMeshSource components and builds its mesh, replacing
  // any previous one. Agents of the scene re-attach at their current positions.
  NavMeshBuildStats Build(Scene& scene, const NavMeshBuildSettings& settings);
  // The mesh data of a build, for a tool to store; empty on failure.
  static std::vector<uint8_t> Bake(Scene& scene, const NavMeshBuildSettings& settings, NavMeshBuildStats* stats = nullptr);
  // Installs baked data as the scene's mesh; false (and a logged error) when it is not valid.
  bool Load(Scene& scene, std::span<const uint8_t> blob, const NavMeshBuildSettings& settings);
  void Clear(Scene& scene);
  bool HasMesh(const Scene& scene) const;

  // --- Queries (over every scene's mesh) ---
  // The nearest mesh point within maxDistance of point (metres); false when none.
  bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& out) const;
  // The corner path from `from` to `to` on the mesh `from` stands on. When `to` cannot be
  // reached the path ends at the nearest reachable point and Complete is false. Returns
  // false (and no corners) when either end is not near a mesh or they lie on different meshes.
  bool CalculatePath(const Vec3& from, const Vec3& to, std::span<Vec3> corners, NavPathResult& out) const;

  // --- Agents (called by NavMeshAgent) ---
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  size_t AgentCount() const;

  // Steps every crowd by the frame's scaled time (the Tick hook calls this).
  void Update(float deltaTime);

 private:
  friend class NavMeshAgent;
  struct SceneNav;
  SceneNav* FindScene(const Scene* scene) const;
  SceneNav* FindNear(const Vec3& point, float maxDistance, NavMeshHit* hit) const;
  void Install(Scene& scene, std::vector<uint8_t> blob, const NavMeshBuildSettings& settings);
  void Attach(NavMeshAgent& agent);
  void Detach(NavMeshAgent& agent);
  // Agent requests, forwarded from NavMeshAgent.
  bool RequestDestination(NavMeshAgent& agent, const Vec3& destination);
  void ResetAgentPath(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, const Vec3& position);
  float AgentRemainingDistance(const NavMeshAgent& agent) const;

  Engine& _engine;
  HookId _hook = 0;
  std::vector<std::unique_ptr<SceneNav>> _scenes;
  std::vector<NavMeshAgent*> _unattached;  // enabled, waiting for a mesh under them
};

}  // namespace eng
