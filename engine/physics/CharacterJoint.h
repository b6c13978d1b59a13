// CharacterJoint: a ball joint with a twist range about `axis` and a swing cone around
// it, for limbs of ragdolls. Angles in degrees.
#pragma once

#include "engine/physics/Joint.h"

namespace eng {

class CharacterJoint final : public Joint {
 public:
  // A second axis, at right angles to `axis`; swing1 turns about it, swing2 about
  // their cross product.
  const Vec3& GetSwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vec3& local);
  // Twist range about the main axis; low <= 0 <= high.
  void SetTwistLimits(float lowDegrees, float highDegrees);
  float GetLowTwistLimit() const { return _lowTwist; }
  float GetHighTwistLimit() const { return _highTwist; }
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);
  float GetSwing1Limit() const { return _swing1; }
  float GetSwing2Limit() const { return _swing2; }
  void Describe(Fields& f) override;

 protected:
  void Build(physics_detail::JointData& data) override;

 private:
  Vec3 _swingAxis{0.f, 1.f, 0.f};
  float _lowTwist = -20.f, _highTwist = 70.f;
  float _swing1 = 40.f, _swing2 = 40.f;
};

}  // namespace eng
