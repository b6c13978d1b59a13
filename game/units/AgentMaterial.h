// AgentMaterial: puts one material on every renderer of an agent's body and back again.
// A body is made of several meshes; each keeps its own default. The renderers are the
// authored list, or every renderer under the agent when none is named, looked for again at
// each swap (a model builds its meshes after the agent's components are made).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/units/IAgentMaterial.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class AgentMaterial final : public eng::Component, public IAgentMaterial {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  void SetMaterial(std::shared_ptr<eng::Material> material) override;
  // Each renderer's default back; a renderer with none remembered keeps what it has and
  // remembers it.
  void ResetMaterial() override;

 private:
  // Finds the renderers when none are named (the body may be assembled after this
  // component is made) and remembers the default of each one not yet seen.
  void RememberDefaults();

  std::vector<eng::Handle<eng::MeshRenderer>> _meshRenderers;  // authored
  std::vector<eng::Handle<eng::MeshRenderer>> _renderers;      // met so far
  std::vector<std::shared_ptr<eng::Material>> _defaultMaterials;  // one per met renderer
};

}  // namespace game
