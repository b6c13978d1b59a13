/*
 * Gives a scene its nav mesh on start, from baked bytes if they load and otherwise by a build, and
 * clears it on destruction.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

namespace eng {

NavMeshBuildStats NavMeshSurface::Rebuild() {
  Scene* scene = GetGameObject() ? GetGameObject()->GetScene() : nullptr;
  // Without a scene nothing is built, and the caller gets the previous stats back.
  if (!scene) return _last;
  _last = NavMesh::Get().Build(*scene, _settings);
  if (_last.Ok)
    Log::Infof("Nav", "scene {}: nav mesh of {} polygons from {} triangles and {} obstacles in {:.1f} ms", scene->GetName(),
               _last.Polygons, _last.Triangles, _last.Obstacles, _last.Milliseconds);
  return _last;
}

void NavMeshSurface::OnStart() {
  Scene* scene = GetGameObject()->GetScene();
  // Baked data that fails to load falls through to a full build.
  if (!_baked.empty() && NavMesh::Get().Load(*scene, _baked, _settings)) return;
  Rebuild();
}

void NavMeshSurface::OnDestroy() {
  // The engine or the nav subsystem may already be gone during shutdown, so both are checked
  // first.
  if (!Engine::Exists()) return;
  NavMesh* nav = Engine::Get().FindSubsystem<NavMesh>();
  Scene* scene = GetGameObject()->GetScene();
  if (nav && scene) nav->Clear(*scene);
}

void NavMeshSurface::Describe(Fields& f) {
  f.Field("settings", _settings);
  // Baked data is written by a tool as a list of bytes.
  f.Field("baked", _baked);
}

}  // namespace eng
