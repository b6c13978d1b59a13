// TweenDriver: what a tween moves. The tween owns its driver; the driver reads the start
// value when the tween starts and writes the value for each eased progress. Returning
// false from either says the target is gone, which kills the tween without completing.
#pragma once

namespace eng {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value. relative: the authored end is an offset from it.
  virtual bool Capture(bool relative) = 0;
  // eased: the eased progress of this play (may leave [0, 1] with Back or Elastic).
  // loop: plays completed before this one, for incremental loops (0 otherwise).
  virtual bool Apply(float eased, int loop) = 0;
};

}  // namespace eng
