/*
 * Turns a model name into a shared asset, reading its file once and answering from the map
 * afterwards. Get prefers .glb to .gltf, logs the reader's faults and stores the result, null
 * included.
 */
#include "engine/model/ModelLibrary.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/model/GltfReader.h"

namespace eng {

ModelPtr ModelLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = _models.find(key); it != _models.end()) return it->second;
  const std::string base = (_root.empty() ? Application::ContentPath() : _root) + "/models/" + key;
  std::string path = base + ".glb";
  if (!std::filesystem::exists(path)) path = base + ".gltf";
  std::vector<std::string> errors;
  ModelPtr model;
  // Refusing ".." keeps a name from stepping up out of the models folder.
  if (name.empty() || key.find("..") != std::string::npos) errors.push_back("'" + key + "': not a model name");
  else if (!std::filesystem::exists(path)) errors.push_back(base + ".glb: no such model");
  else model = LoadGltfFile(path, errors);
  for (const std::string& e : errors) Log::Error("Model", e);
  _models.emplace(key, model);  // failures too: reported once
  return model;
}

// Replaces what the name held, a remembered failure included; holders of the old model keep it.
void ModelLibrary::Add(std::string name, ModelPtr model) { _models[std::move(name)] = std::move(model); }

}  // namespace eng
