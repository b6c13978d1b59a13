// HitReaction: the flinch of a body at the point of a hit. It holds named hit points,
// each tied to one collider of the body and to a chain of bones from the struck bone up
// toward the pelvis. Hit() bends that chain away from the force for a short time: each
// link turns about (point − bone) × force by an angle that grows with the force's
// strength across the lever and the link's weight, rises over RiseTime and fades back
// to nothing by Duration. The offset is added to the animated pose after animation (as
// an IK solver), before a ragdoll captures it, so kinematic bodies and muscles follow it.
// Timing runs on scaled game time: slow motion stretches the flinch, a pause holds it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class Collider;
class Ragdoll;
class Transform;

class HitReaction final : public IkSolver {
 public:
  struct Link {
    Handle<Transform> Bone;
    float Weight = 1.f;
    void Describe(Fields& f);
  };
  struct HitPoint {
    std::string Name;
    Handle<eng::Collider> Collider;
    std::vector<Link> Links;  // the struck bone first, then up the chain
    void Describe(Fields& f);
  };

  std::vector<HitPoint> HitPoints;
  float Duration = 0.35f;        // seconds from hit to fully faded
  float RiseTime = 0.05f;        // seconds to the full bend
  float DegreesPerForce = 0.5f;  // bend of a weight-1 link per unit of force at right angles
  float MaxAngle = 30.f;         // degrees, per link and hit
  float Weight = 1.f;            // 0..1, scales every bend
  // Other names for hit points (a game's "Head" for the skeleton's "head"): FindHitPoint
  // and HitNamed try a hit point's own name first, then these.
  std::map<std::string, std::string> Aliases;

  // A hit point per ragdoll collider, named after its bone, chained from that bone up to
  // (not including) the skeleton's root, at most maxLinks bones, each link `falloff`
  // times the one below. Points already named are kept. Returns the number added.
  int AddHitPointsFromRagdoll(const Ragdoll& ragdoll, int maxLinks = 4, float falloff = 0.6f);
  HitPoint* FindHitPoint(std::string_view name);
  // "Head" and "Chest" for the bones our humanoid skeletons name "head" and "spine_02".
  void AddHumanoidAliases();
  // The hit point holding this collider; else the one whose struck bone is the nearest
  // above the collider (a game's own hit zone parented under a bone).
  HitPoint* FindHitPointOf(const eng::Collider& collider);

  // Starts a bend of the hit point holding `collider`; false when none does (nothing
  // happens). force is a world vector, point a world position.
  bool Hit(const eng::Collider& collider, const Vec3& force, const Vec3& point);
  // The same for the hit point of that name or alias. A name that reaches no hit point is
  // logged (once per name), so a reaction never silently does nothing.
  bool HitNamed(std::string_view hitPoint, const Vec3& force, const Vec3& point);
  bool IsReacting() const;
  // Stops every running bend at once (the pose returns at the next frame).
  void Clear();

  void Solve() override;
  void Describe(Fields& f) override;

 private:
  static constexpr int kMaxHits = 4;
  static constexpr int kMaxLinks = 8;
  struct Running {
    bool Live = false;
    float Time = 0.f;
    int Links = 0;
    std::array<Transform*, kMaxLinks> Bones{};
    std::array<Vec3, kMaxLinks> Axes{};  // in this object's space
    std::array<float, kMaxLinks> Angles{};
  };
  bool Start(const HitPoint& hp, const Vec3& force, const Vec3& point);
  float Envelope(float t) const;
  void GatherBones();

  std::array<Running, kMaxHits> _running{};
  std::vector<Transform*> _bones;  // every bone a running bend touches
  IkPoseMemory _memory;
  bool _wroteLastFrame = false;
  std::vector<std::string> _unknownLogged;
};

}  // namespace eng
