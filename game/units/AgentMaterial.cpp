#include "game/units/AgentMaterial.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void AgentMaterial::Describe(eng::Fields& f) { f.Field("_meshRenderers", _meshRenderers); }

void AgentMaterial::OnCreate() { RememberDefaults(); }

void AgentMaterial::RememberDefaults() {
  std::vector<eng::MeshRenderer*> found;
  if (!_meshRenderers.empty()) {
    for (const auto& r : _meshRenderers) found.push_back(r.Get());
  } else if (GetGameObject()) {
    // The model may build its meshes after this component was made: look again each time.
    GetGameObject()->GetComponentsInChildren<eng::MeshRenderer>(found, true);
  }
  // Renderers met for the first time keep what they have now as their default.
  for (eng::MeshRenderer* r : found)
    if (r && std::none_of(_renderers.begin(), _renderers.end(), [r](const auto& h) { return h.Get() == r; })) {
      _renderers.emplace_back(r);
      _defaultMaterials.push_back(r->GetMaterial());
    }
}

void AgentMaterial::SetMaterial(std::shared_ptr<eng::Material> material) {
  RememberDefaults();
  for (auto& r : _renderers)
    if (eng::MeshRenderer* renderer = r.Get()) renderer->SetMaterial(material);
}

void AgentMaterial::ResetMaterial() {
  // Renderers with no default yet take their current material as it, and keep it.
  RememberDefaults();
  for (size_t i = 0; i < _renderers.size(); ++i)
    if (eng::MeshRenderer* renderer = _renderers[i].Get()) renderer->SetMaterial(_defaultMaterials[i]);
}

}  // namespace game
