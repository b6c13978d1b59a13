// IkSolver: base of the IK components. An enabled solver is run by IkSystem every frame
// after the animators have written the pose (same phase, later order), in the order the
// solvers were enabled. A disabled solver stays usable: its owner calls Solve() itself,
// which is how a controller runs several solvers in an order of its choosing.
//
// Solvers work on the pose they find (the animated one) and blend their result by their
// weights; a weight of 0 leaves the bones exactly as animated.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class IkSolver : public Component {
 public:
  virtual void Solve() = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
