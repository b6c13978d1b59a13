// NavMeshAgent: walks its object over the scene's nav mesh towards a destination, steered
// with the other agents of the scene by NavMesh. The component owns its settings and its
// view of the path; the crowd slot it uses belongs to NavMesh while the agent is enabled.
// A disabled agent holds still and keeps no path. Reaching the destination (within the
// stopping distance) uses the path up: the agent stops and HasPath() turns false.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class NavMeshAgent final : public Component {
 public:
  // --- Destination and path ---
  // Plans a path to the nearest mesh point of destination. False (and no path) when the
  // destination is off the mesh, cannot be reached from here, or the agent is on no mesh.
  bool SetDestination(const Vec3& destination);
  const Vec3& GetDestination() const { return _destination; }
  // Drops the path; the agent slows to a stop.
  void ResetPath();
  bool HasPath() const { return _hasPath; }
  // The path is still being planned (a frame at most, usually).
  bool IsPathPending() const { return _pathPending; }
  // Metres left along the path; 0 without a path.
  float GetRemainingDistance() const;
  // Moves the agent to the nearest mesh point of position at once, dropping its path.
  bool Warp(const Vec3& position);
  // Placed on a mesh (in its scene's crowd).
  bool IsOnNavMesh() const { return _crowdIndex >= 0; }

  // --- Motion ---
  float GetSpeed() const { return _speed; }  // m/s, the top speed
  void SetSpeed(float metresPerSecond) { _speed = metresPerSecond < 0.f ? 0.f : metresPerSecond; }
  float GetAcceleration() const { return _acceleration; }  // m/s²
  void SetAcceleration(float a) { _acceleration = a < 0.f ? 0.f : a; }
  float GetAngularSpeed() const { return _angularSpeed; }  // degrees/s of turning
  void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
  float GetStoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float metres) { _stoppingDistance = metres < 0.f ? 0.f : metres; }
  float GetRadius() const { return _radius; }
  void SetRadius(float metres) { _radius = metres; }
  float GetHeight() const { return _height; }
  void SetHeight(float metres) { _height = metres; }
  // Stopped agents keep their path but brake to a halt.
  bool IsStopped() const { return _isStopped; }
  void SetStopped(bool stopped) { _isStopped = stopped; }
  // The current velocity (m/s), as moved last frame.
  const Vec3& GetVelocity() const { return _velocity; }
  // Where the agent stands on the mesh (its object follows only while UpdatePosition).
  const Vec3& GetNextPosition() const { return _nextPosition; }

  // --- What the agent writes to its object ---
  bool GetUpdatePosition() const { return _updatePosition; }
  void SetUpdatePosition(bool on) { _updatePosition = on; }
  // Turns the object's yaw towards its motion at the angular speed.
  bool GetUpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool on) { _updateRotation = on; }

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  // Authored
  float _speed = 3.5f;
  float _acceleration = 8.f;
  float _angularSpeed = 360.f;
  float _stoppingDistance = 0.f;
  float _radius = 0.4f;
  float _height = 1.8f;
  bool _updatePosition = true;
  bool _updateRotation = true;

  // Run time
  bool _isStopped = false;
  bool _hasPath = false;
  bool _pathPending = false;
  Vec3 _destination{0.f};
  Vec3 _velocity{0.f};
  Vec3 _nextPosition{0.f};
  Vec3 _lastWritten{0.f};  // where the agent last put its object, to notice teleports
  void* _sceneNav = nullptr;  // NavMesh's record of the crowd holding this agent
  int _crowdIndex = -1;
  mutable int64_t _remainingFrame = -1;
  mutable float _remaining = 0.f;
};

}  // namespace eng
