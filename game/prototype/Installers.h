// The prototype's installers, one per scope, each in the order of its composition list:
//   project scope: ProjectInstaller, ConfigsInstaller
//   main scene:    "ProtoMainContextInstaller"
//   test scene:    "ProtoTestContextInstaller" (replaces the main scene's; loads no level
//                  but holds a range of its own, so it binds the level's rows too)
//   level scene:   "ProtoLevelContextInstaller"
#pragma once

#include "engine/di/Installer.h"

namespace eng {
class InstallerRegistry;
class PrefabLibrary;
}  // namespace eng

namespace game::proto {

struct RootConfig;

class ProjectInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

class ConfigsInstaller final : public eng::IInstaller {
 public:
  explicit ConfigsInstaller(RootConfig& root) : _root(&root) {}
  void InstallBindings(eng::Container& scope) override;

 private:
  RootConfig* _root;
};

class MainContextInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

class TestContextInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

class LevelContextInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

// The projectile pools and what returns them, bound in the main (or test) scope. The
// templates come from the prototype's prefabs.
void InstallProjectilePools(eng::Container& scope, eng::PrefabLibrary& prefabs);

void RegisterPrototypeInstallers(eng::InstallerRegistry& registry);

}  // namespace game::proto
