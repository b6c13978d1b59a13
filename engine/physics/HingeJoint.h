// HingeJoint: one turning axis, optionally limited. Angles in degrees.
#pragma once

#include "engine/physics/Joint.h"

namespace eng {

class HingeJoint final : public Joint {
 public:
  bool GetUseLimits() const { return _useLimits; }
  void SetUseLimits(bool use);
  void SetLimits(float minDegrees, float maxDegrees);
  float GetMinLimit() const { return _min; }
  float GetMaxLimit() const { return _max; }
  // The current angle from the pose the joint was made in.
  float GetAngle() const;
  void Describe(Fields& f) override;

 protected:
  void Build(physics_detail::JointData& data) override;

 private:
  bool _useLimits = false;
  float _min = -45.f, _max = 45.f;
};

}  // namespace eng
