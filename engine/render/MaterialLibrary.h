// MaterialLibrary: materials shared by name. "ThermalSkin" is read on first request from
// the content folder (materials/ThermalSkin.json) and the same material is handed to every
// asker until the engine goes, so a property set on it shows on everything that uses it.
// A name that fails is reported once and answers null from then on.
//
// File: {"shader": "Glow", "colors": {"_Color": [1, 0.8, 0.5, 1]}, "floats": {"_Strength": 1}}
// (every key optional; the shader defaults to "Lit").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Engine.h"

namespace eng {

class Material;

class MaterialLibrary final : public EngineSubsystem {
 public:
  explicit MaterialLibrary(Engine&) {}

  std::shared_ptr<Material> Get(std::string_view name);
  // A material made in code under a name of its own (tests, tools).
  void Add(std::string name, std::shared_ptr<Material> material);

  // Another folder than the application's content root (tests, the content check).
  void SetRoot(std::string root) { _root = std::move(root); }

  // Reads one material file without caching it; errors as file: path: message.
  static std::shared_ptr<Material> Load(const std::string& path, std::vector<ContentError>& errors);

 private:
  std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
  std::string _root;
};

}  // namespace eng
