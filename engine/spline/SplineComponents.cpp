#include "engine/spline/SplineComponents.h"

#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

// The registry lives in the assets module; until that header is part of the tree this
// translation unit only declares the function, and nothing can call it.
#if __has_include("engine/assets/ComponentRegistry.h")
#include "engine/assets/ComponentRegistry.h"

namespace eng {

void RegisterSplineComponents(ComponentRegistry& registry) {
  registry.Register<Spline>("Spline");
  registry.Register<SplineFollower>("SplineFollower");
}

}  // namespace eng
#endif
