/*
 * Turns a material name into a shared Material, reading its JSON file on the first request. Get
 * looks in the cache, checks the name, builds the path and leaves parsing, checking and filling to
 * Load. It then logs the collected errors and caches the result, null included. Load itself logs
 * nothing, so its other callers decide what to do with the errors.
 */
#include "engine/render/MaterialLibrary.h"

#include <map>

#include "engine/assets/ValueJson.h"
#include "engine/core/Application.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/MathFields.h"
#include "engine/render/Material.h"

namespace eng {
namespace {

struct MaterialRecord {
  std::string Shader = "Lit";
  std::map<std::string, Color> Colors;
  std::map<std::string, float> Floats;
  void Describe(Fields& f) {
    f.Field("shader", Shader);
    f.Field("colors", Colors);
    f.Field("floats", Floats);
  }
};

bool IsMaterialName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // A forward slash passes, so "blood/Thermal" reads materials/blood/Thermal.json. The cast keeps
  // bytes from 0x80 up, negative where char is signed, from counting as control characters.
  for (const char c : name)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Load(const std::string& path, std::vector<ContentError>& errors) {
  Value doc;
  JsonParseError parseError;
  if (!ReadJsonFile(path, doc, parseError)) {
    errors.push_back(parseError.ToContentError());
    return nullptr;
  }
  MaterialRecord record;
  PlainFieldReader reader;
  FieldTraits<MaterialRecord>::Ops().Read(&record, doc, reader);
  // A field path loses its leading dot: ".colors" is reported as "colors".
  for (const FieldError& e : reader.Errors())
    errors.push_back({path, !e.Path.empty() && e.Path.front() == '.' ? e.Path.substr(1) : e.Path, e.Message});
  // Tested before the return below, so one load reports bad fields and a bad shader together.
  // Without this test SetShader would accept the name and draw it as Lit.
  if (!Material::IsShaderName(record.Shader)) errors.push_back({path, "shader", "no shader '" + record.Shader + "'"});
  if (!reader.Ok() || !Material::IsShaderName(record.Shader)) return nullptr;
  auto material = std::make_shared<Material>(record.Shader);
  for (const auto& [name, value] : record.Colors) material->SetColor(name, value);
  for (const auto& [name, value] : record.Floats) material->SetFloat(name, value);
  return material;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = _materials.find(key); it != _materials.end()) return it->second;
  std::vector<ContentError> errors;
  std::shared_ptr<Material> material;
  if (!IsMaterialName(name)) {
    errors.push_back({"", "", "'" + key + "': not a material name"});
  } else {
    const std::string path = (_root.empty() ? Application::ContentPath() : _root) + "/materials/" + key + ".json";
    material = Load(path, errors);
  }
  for (const ContentError& e : errors) Log::Error("Render", e.ToString());
  _materials.emplace(key, material);  // failures too: reported once
  return material;
}

// Replaces what the name held, a cached failure included. Whoever already holds the former
// material keeps it.
void MaterialLibrary::Add(std::string name, std::shared_ptr<Material> material) { _materials[std::move(name)] = std::move(material); }

}  // namespace eng
