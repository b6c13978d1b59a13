// DemoScene: a small scene built in code so a window and a screenshot show something: a
// field with concrete, crates, dummies, a smoking barrel and a target dummy 150 m out that
// the camera zooms onto (5 degrees) after a second. The game replaces it.
#pragma once

namespace eng {
class Scene;
}

namespace app {

void BuildDemoScene(eng::Scene& scene);

}  // namespace app
