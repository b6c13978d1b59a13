// The game's installers: each fills one scope in the fixed order of the composition
// tables. Later parts of the game add their rows in the listed positions.
//   project scope: ProjectInstaller, ConfigsInstaller
//   loading scene: LoadingContextInstaller
//   main scene:    MainContextInstaller
//   level scene:   LevelContextInstaller, LevelContextUiInstaller
#pragma once

#include <string>

#include "engine/di/Installer.h"

namespace eng {
class InstallerRegistry;
}

namespace game {

struct RootConfig;
struct LevelSettings;
class IRemoteSettingsService;

// What the program hands the project scope: the loaded tuning records, the remote-settings
// service of this run and where the save file lives.
struct ProjectSettings {
  RootConfig* Root = nullptr;
  IRemoteSettingsService* RemoteSettings = nullptr;
  std::string SaveFilePath;  // empty: save.dat in the persistent data folder
};

class ProjectInstaller final : public eng::IInstaller {
 public:
  explicit ProjectInstaller(ProjectSettings settings) : _settings(std::move(settings)) {}
  void InstallBindings(eng::Container& scope) override;

 private:
  ProjectSettings _settings;
};

class ConfigsInstaller final : public eng::IInstaller {
 public:
  explicit ConfigsInstaller(RootConfig& root) : _root(&root) {}
  void InstallBindings(eng::Container& scope) override;

 private:
  RootConfig* _root;
};

class LoadingContextInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

class MainContextInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

class LevelContextInstaller final : public eng::IInstaller {
 public:
  static constexpr int kBulletPoolSize = 100;
  static constexpr int kCasingPoolSize = 100;
  static constexpr int kEffectPoolSize = 20;

  void InstallBindings(eng::Container& scope) override;
  // The bullet pools, the casings and one pool per effect kind, under a new "Pools" object,
  // from the templates WeaponsConfig and PrefabsConfig name (a scope of tests can take them
  // alone).
  static void InstallPools(eng::Container& scope);

 private:
  static void InstallDecalPool(eng::Container& scope, const LevelSettings& settings);
};

class LevelContextUiInstaller final : public eng::IInstaller {
 public:
  void InstallBindings(eng::Container& scope) override;
};

// Registers the scene installers by the names scene files use:
// "LoadingContextInstaller", "MainContextInstaller", "LevelContextInstaller",
// "LevelContextUiInstaller", and the per-object "AgentInstaller".
void RegisterGameInstallers(eng::InstallerRegistry& registry);

}  // namespace game
