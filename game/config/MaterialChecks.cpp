/*
 * Reports content errors in two steps: a trial load of each .json file directly inside materials/,
 * then a test that the material named by the agent record has a file there.
 */
#include "game/config/MaterialChecks.h"

#include <filesystem>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "game/config/RootConfig.h"

namespace game {

void CheckMaterials(const RootConfig& root, const std::string& configFolder, const std::string& content,
                    std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(content) / "materials";
  std::error_code ec;
  // A missing folder skips the loop without throwing; the name test below still runs and fails for
  // any name.
  if (fs::is_directory(folder, ec))
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.path().extension() == ".json") eng::MaterialLibrary::Load(entry.path().string(), errors);
  if (!root.Agent || root.Agent->ThermalMaterial.empty()) return;
  const std::string& name = root.Agent->ThermalMaterial;
  if (!fs::is_regular_file(folder / (name + ".json"), ec))
    errors.push_back({(fs::path(configFolder) / root.Agent.File).string(), "ThermalMaterial",
                      "expected the name of a material in " + folder.string() + ", found \"" + name + "\""});
}

}  // namespace game
