// Registers the spline components (Spline, SplineFollower) with the content loader's
// component registry, under their class names.
#pragma once

namespace eng {

class ComponentRegistry;
void RegisterSplineComponents(ComponentRegistry& registry);

}  // namespace eng
