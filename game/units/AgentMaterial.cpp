#include "game/units/AgentMaterial.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void AgentMaterial::Describe(eng::Fields& f) { f.Field("_meshRenderers", _meshRenderers); }

void AgentMaterial::OnCreate() { RememberDefaults(); }

void AgentMaterial::RememberDefaults() {
  if (_meshRenderers.empty() && GetGameObject()) {
    std::vector<eng::MeshRenderer*> found;
    GetGameObject()->GetComponentsInChildren<eng::MeshRenderer>(found, true);
    for (eng::MeshRenderer* r : found) _meshRenderers.emplace_back(r);
  }
  // Renderers met for the first time keep what they have now as their default.
  while (_defaultMaterials.size() < _meshRenderers.size()) {
    eng::MeshRenderer* r = _meshRenderers[_defaultMaterials.size()].Get();
    _defaultMaterials.push_back(r ? r->GetMaterial() : nullptr);
  }
}

void AgentMaterial::SetMaterial(std::shared_ptr<eng::Material> material) {
  RememberDefaults();
  for (auto& r : _meshRenderers)
    if (eng::MeshRenderer* renderer = r.Get()) renderer->SetMaterial(material);
}

void AgentMaterial::ResetMaterial() {
  // Renderers with no default yet take their current material as it, and keep it.
  RememberDefaults();
  for (size_t i = 0; i < _meshRenderers.size(); ++i)
    if (eng::MeshRenderer* renderer = _meshRenderers[i].Get()) renderer->SetMaterial(_defaultMaterials[i]);
}

}  // namespace game
