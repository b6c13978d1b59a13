// NavMeshSurface: put one in a level scene to give it a nav mesh. When the scene's objects
// start, it builds the mesh from the scene's NavMeshSource components (or installs baked
// data, when a tool stored some); the mesh goes when the surface is destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

class NavMeshSurface final : public Component {
 public:
  const NavMeshBuildSettings& GetSettings() const { return _settings; }
  void SetSettings(const NavMeshBuildSettings& s) { _settings = s; }
  // Replaces the scene's mesh now (after its sources changed).
  NavMeshBuildStats Rebuild();
  const NavMeshBuildStats& GetLastBuild() const { return _last; }
  // Baked mesh data, installed instead of a build when present.
  void SetBakedData(std::vector<uint8_t> blob) { _baked = std::move(blob); }

  void Describe(Fields& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  NavMeshBuildSettings _settings;
  std::vector<uint8_t> _baked;
  NavMeshBuildStats _last;
};

}  // namespace eng
