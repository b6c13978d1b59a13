// DemoScene: a small scene built in code so a window and a screenshot show something: a
// field with concrete, crates, dummies, a smoking barrel and a target dummy 150 m out that
// the camera zooms onto (5 degrees) after a second. The game replaces it.
#pragma once

#include "engine/math/Math.h"

namespace eng {
class Scene;
}

namespace app {

void BuildDemoScene(eng::Scene& scene);
// The HUD layer of the demo: a title plate at the top centre and a fire button.
void BuildDemoHud(eng::Scene& scene);
// The plate's colour, for the screenshot test to look for.
inline const eng::Color kHudPanelColor{0.08f, 0.13f, 0.32f, 0.92f};

}  // namespace app
