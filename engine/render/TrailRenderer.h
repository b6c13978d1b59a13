// TrailRenderer: a ribbon that follows its object (bullet tracers, smoke streaks). It drops
// a point whenever the object has moved far enough and forgets points older than Time
// seconds of scaled game time (or of real time, when set); the ribbon faces the camera and runs from the start
// width and colour at the object to the end ones at the oldest point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class TrailRenderer : public Component {
 public:
  struct Point {
    Vec3 Position;
    double Time;  // the trail's clock when it was dropped
  };

  float Time = 0.3f;               // seconds a point lives
  float MinVertexDistance = 0.1f;  // metres moved before a new point
  float StartWidth = 0.05f;        // metres, at the object ...
  float EndWidth = 0.f;            // ... and at the oldest point
  Color StartColor{1.f, 0.9f, 0.6f, 1.f};
  Color EndColor{1.f, 0.9f, 0.6f, 0.f};
  bool Additive = true;
  bool Emitting = true;  // false: no new points; the trail shrinks away
  bool UnscaledTime = false;  // true: points age in real time, so a frozen world keeps its trails fading

  void Clear() { _points.clear(); }
  // Oldest first; the object's current position is the head and is not stored.
  const std::vector<Point>& Points() const { return _points; }
  // Forgets expired points and drops a new one if the object has moved far enough.
  void Sample(double now);

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::vector<Point> _points;
};

}  // namespace eng
