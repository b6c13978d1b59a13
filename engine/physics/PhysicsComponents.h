// Registration of the physics components under their names in content files.
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
