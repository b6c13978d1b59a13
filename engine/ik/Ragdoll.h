// Ragdoll: a physical copy of a character's major bones. Build() makes, under a child
// object "Ragdoll" of its own object, one object per body named after its bone (so a
// collider's object name says which bone was hit), each with a Rigidbody, a collider
// shaped from the bone's BoneShape (plus one child collider per attached bone) and a
// joint to its parent body. The rig's bones come from the RigBones on the same object.
//
// Kinematic mode: every frame, after animation and IK, the bodies are put exactly where
// the animated bones are (casts in the following update see them there). Dynamic mode:
// the bodies are simulated, and after animation each mapped bone is blended from its
// animated pose toward its body's pose by the mapping weight (1 without an
// ActiveRagdoll controller), so the drawn skeleton falls with the bodies.
//
// Build while the skeleton stands in its rest pose: the joints take their rest angles
// from the poses the bodies are built in. Bodies are simulated in world space under the
// character; moving the character's root while dynamic carries them along.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ik/RagdollLayout.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class ActiveRagdoll;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Ragdoll final : public Component {
 public:
  enum class Mode : int { Kinematic = 0, Dynamic = 1 };

  // One body; described so copies of a built character keep their bodies.
  struct Part {
    Handle<Transform> Bone;
    Handle<Rigidbody> Body;
    Handle<eng::Collider> Collider;  // the body's own collider (the bone's shape)
    std::vector<Handle<Transform>> AttachedBones;
    std::vector<Handle<eng::Collider>> AttachedColliders;  // same order
    int Parent = -1;             // index of the parent part, -1 for the root
    float MappingWeight = 1.f;   // per body, multiplies the global mapping weight

    void Describe(Fields& f);
  };

  // --- Authored settings (read by Build) ---
  std::vector<RagdollBoneDef> Layout;  // empty: HumanoidRagdollLayout()
  float TotalMass = 70.f;              // kilograms over all bodies
  int Layer = -1;                      // layer of the body objects; -1: this object's layer
  bool BuildOnStart = true;
  bool SelfCollision = false;  // whether the ragdoll's own bodies collide with each other
  float MaxSpeed = 60.f;  // m/s: bodies are clamped to it before each step (keeps huge blasts sane)

  // Makes the bodies (once); false when the rig or the root bone is missing. Bones of
  // the layout missing from the rig are skipped with a warning, with their children.
  bool Build();
  bool IsBuilt() const { return !_parts.empty(); }

  Mode GetMode() const { return _mode; }
  // Sets every body. Dynamic: bodies start moving with the animation's velocity.
  // Kinematic: they snap back onto the animated pose at the next capture. Bodies can
  // also be switched one by one on their Rigidbody: each is followed or mapped by its
  // own kinematic flag, so a single limp limb works too.
  void SetMode(Mode mode);
  bool IsDynamic() const { return _mode == Mode::Dynamic; }

  // 0..1: how far dynamic bodies pull the drawn bones onto themselves.
  float GetMappingWeight() const { return _mappingWeight; }
  void SetMappingWeight(float weight);

  // --- Bodies and colliders by bone name ---
  size_t PartCount() const { return _parts.size(); }
  const Part& GetPart(size_t i) const { return _parts[i]; }
  Part& GetPart(size_t i) { return _parts[i]; }
  int FindPart(std::string_view bone) const;
  // The part whose body holds this collider (its own or an attached one), or -1.
  int FindPartOf(const eng::Collider& collider) const;
  Rigidbody* FindBody(std::string_view bone) const;
  // The collider made for a bone: a body's own, or an attached bone's ("hand_l").
  eng::Collider* FindCollider(std::string_view bone) const;
  Rigidbody* GetMainBody() const;  // the root body (pelvis)
  // Every body, in layout order, into out; returns the count written.
  int GetBodies(std::span<Rigidbody*> out) const;

  // The animated pose of a part's bone, as captured after animation and IK this frame.
  Vec3 TargetPosition(size_t part) const;
  Quat TargetRotation(size_t part) const;

  // --- Forces (bullets, blasts, throws) ---
  // On the body that holds `struck`; false when the collider is not part of this ragdoll.
  bool AddForceAtPosition(const eng::Collider& struck, const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Impulse);
  // On every body (each measured to its own centre of mass).
  void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Impulse);
  void AddVelocity(const Vec3& velocity);
  void SetVelocityZero();
  // Σ mass × world centre of mass ÷ Σ mass.
  Vec3 GetCenterOfMass() const;

  // --- Called by RagdollSystem ---
  void FixedStep(float dt);        // before the physics step: controller drive, sanity
  void RestoreAnimatedPose();      // start of the animation phase
  void CaptureAndMap(float dt);    // after animation and IK

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  friend class ActiveRagdoll;

  // A bone the ragdoll writes in dynamic mode: a part's bone or an attached bone.
  struct Mapped {
    Transform* Bone = nullptr;
    Transform* Physical = nullptr;  // the body object, or the attached collider's object
    Rigidbody* Body = nullptr;      // the part's body (valid while CacheValid() holds)
    int Part = -1;
    int Depth = 0;
    Vec3 AnimPos{0.f}, PrevAnimPos{0.f};
    Quat AnimRot{1, 0, 0, 0};
    Vec3 AnimLocalPos{0.f};
    Quat AnimLocalRot{1, 0, 0, 0};
    Vec3 WrittenLocalPos{0.f};
    Quat WrittenLocalRot{1, 0, 0, 0};
    bool Written = false;
  };

  void MakePart(const RagdollBoneDef& def, GameObject& container, float mass);
  void RefreshCache();
  bool CacheValid() const;
  void StartMoving(size_t part);

  std::vector<Part> _parts;
  Mode _mode = Mode::Kinematic;
  float _mappingWeight = 1.f;

  std::vector<Mapped> _mapped;      // sorted parents first
  std::vector<int> _partToMapped;   // index into _mapped per part
  size_t _attachedMapped = 0;       // attached bones in _mapped: one gone makes the cache stale
  bool _cacheDirty = true;
  bool _captured = false;
  float _lastDt = 0.f;
  ActiveRagdoll* _controller = nullptr;
  uint32_t _group = 0;  // collision group of the bodies, unique to this ragdoll
};

}  // namespace eng
