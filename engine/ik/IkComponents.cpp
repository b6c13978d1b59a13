#include "engine/ik/IkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"

namespace eng {

void RegisterIkComponents(ComponentRegistry& registry) {
  registry.Register<LimbIK>("LimbIK");
  registry.Register<AimIK>("AimIK");
  registry.Register<LookAtIK>("LookAtIK");
  registry.Register<GrounderIK>("GrounderIK");
}

}  // namespace eng
