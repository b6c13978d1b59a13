// IAgentMaterial: swaps the skin of an agent's whole body (thermal and x-ray views).
#pragma once

#include <memory>

namespace eng {
class Material;
}

namespace game {

class IAgentMaterial {
 public:
  virtual ~IAgentMaterial() = default;
  virtual void SetMaterial(std::shared_ptr<eng::Material> material) = 0;
  virtual void ResetMaterial() = 0;
};

}  // namespace game
