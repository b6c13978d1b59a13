/*
 * Ties two component types to name strings in the registry passed in, keeping no state here.
 */
#include "engine/spline/SplineComponents.h"

#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

#include "engine/assets/ComponentRegistry.h"

namespace eng {

void RegisterSplineComponents(ComponentRegistry& registry) {
  registry.Register<Spline>("Spline");
  registry.Register<SplineFollower>("SplineFollower");
}

}  // namespace eng
