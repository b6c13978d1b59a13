/*
 * Builds a jointed body for each bone of the layout and keeps bodies and bones in step. Each frame
 * RestoreAnimatedPose first undoes the last mapping, animation and IK then run, and CaptureAndMap
 * records the resulting pose before it moves kinematic bodies onto bones and bones onto dynamic
 * bodies. FixedStep lets the controller drive the bodies and then limits their speeds. The parts
 * hold handles and are the lasting state; the mapped list is a cache of raw pointers made from
 * them, and must be refreshed when dirty or stale before anything uses it.
 */
#include "engine/ik/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/BoneShape.h"
#include "engine/anim/RigBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/RagdollSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// A collider the shape of the bone's drawn primitive; a small ball for a bone without one.
Collider* AddShape(GameObject& go, const BoneShape* shape) {
  if (!shape) {
    auto* s = go.AddComponent<SphereCollider>();
    s->SetRadius(0.05f);
    return s;
  }
  switch (shape->Kind) {
    case BoneShapeKind::Box: {
      auto* b = go.AddComponent<BoxCollider>();
      b->SetSize(shape->Size);
      b->SetCenter(shape->Center);
      return b;
    }
    case BoneShapeKind::Capsule: {
      auto* c = go.AddComponent<CapsuleCollider>();
      c->SetRadius(shape->Size.x);
      // The height is kept at least the diameter: radius 0.1 with height 0.15 becomes height 0.2,
      // which is a ball.
      c->SetHeight(std::max(shape->Size.y, 2.f * shape->Size.x));
      c->SetAxis(CapsuleCollider::Axis::Y);
      c->SetCenter(shape->Center);
      return c;
    }
    case BoneShapeKind::Sphere:
    default: {
      auto* s = go.AddComponent<SphereCollider>();
      s->SetRadius(shape->Size.x);
      s->SetCenter(shape->Center);
      return s;
    }
  }
}

// Counts ancestors, 0 for a root, so a bone's depth is larger than that of anything above it.
int DepthOf(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->GetParent(); p; p = p->GetParent()) ++d;
  return d;
}

}  // namespace

void Ragdoll::Part::Describe(Fields& f) {
  f.Field("bone", Bone);
  f.Field("body", Body);
  f.Field("collider", Collider);
  f.Field("attachedBones", AttachedBones);
  f.Field("attachedColliders", AttachedColliders);
  f.Field("parent", Parent);
  f.Field("mappingWeight", MappingWeight);
}

bool Ragdoll::Build() {
  // Makes a second call harmless, whether from code or from OnStart.
  if (IsBuilt()) return true;
  const RigBones* rig = GetGameObject()->GetComponent<RigBones>();
  if (!rig) {
    Log::Warningf("Ragdoll", "{} has no RigBones to build a ragdoll from", GetGameObject()->GetName());
    return false;
  }
  const std::vector<RagdollBoneDef> layout = Layout.empty() ? HumanoidRagdollLayout() : Layout;
  // Only the first bone of the layout is required; it becomes part 0, the root the others hang
  // from.
  if (layout.empty() || !rig->FindBone(layout[0].Bone)) {
    Log::Warningf("Ragdoll", "{}: root bone \"{}\" not found", GetGameObject()->GetName(),
                  layout.empty() ? std::string() : layout[0].Bone);
    return false;
  }
  float shares = 0.f;
  for (const RagdollBoneDef& d : layout) shares += std::max(d.MassShare, 0.f);
  // With no positive share this avoids dividing by zero, and each body ends up at the minimum mass
  // below.
  if (shares <= 0.f) shares = 1.f;

  GameObject* container = GetGameObject()->CreateChild("Ragdoll");
  container->SetLayer(Layer >= 0 ? Layer : GetGameObject()->GetLayer());
  for (size_t i = 0; i < layout.size(); ++i) {
    const RagdollBoneDef& def = layout[i];
    if (!rig->FindBone(def.Bone)) {
      Log::Warningf("Ragdoll", "{}: bone \"{}\" not in the rig, no body made", GetGameObject()->GetName(), def.Bone);
      continue;
    }
    // FindPart sees only the parts made so far, so a layout must list parents before their
    // children.
    if (i > 0 && FindPart(def.Parent) < 0) {
      Log::Warningf("Ragdoll", "{}: bone \"{}\" has no parent body \"{}\", no body made", GetGameObject()->GetName(),
                    def.Bone, def.Parent);
      continue;
    }
    // A share of 1 out of 10 with TotalMass 70 gives 7 kg. The 0.1 kg floor keeps a body with no
    // share from being massless, and can lift the sum above TotalMass.
    const float mass = std::max(TotalMass * std::max(def.MassShare, 0.f) / shares, 0.1f);
    MakePart(def, *container, mass);
  }
  RefreshCache();
  return true;
}

void Ragdoll::MakePart(const RagdollBoneDef& def, GameObject& container, float mass) {
  const RigBones& rig = *GetGameObject()->GetComponent<RigBones>();
  const int layer = container.GetLayer();
  Transform* bone = rig.FindBone(def.Bone);
  GameObject* go = container.CreateChild(def.Bone);
  go->SetLayer(layer);
  // Placed before the anchor is worked out below, because that conversion uses this object's
  // frame.
  go->GetTransform()->SetPositionAndRotation(bone->GetPosition(), bone->GetRotation());

  Part part;
  part.Bone = bone;
  part.Parent = def.Parent.empty() ? -1 : FindPart(def.Parent);
  auto* rb = go->AddComponent<Rigidbody>();
  // Starts kinematic, so the body follows its bone until SetMode or other code releases it.
  rb->SetKinematic(true);
  rb->SetMass(mass);
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  // Muscles drive limbs at animation speed, which can be well over the default cap.
  rb->SetMaxAngularVelocity(2000.f);
  part.Body = rb;
  part.Collider = AddShape(*go, bone->GetGameObject()->GetComponent<BoneShape>());
  for (const std::string& name : def.Attached) {
    Transform* extra = rig.FindBone(name);
    if (!extra) {
      Log::Warningf("Ragdoll", "{}: attached bone \"{}\" not in the rig", GetGameObject()->GetName(), name);
      continue;
    }
    // An attached bone gets a child object with a collider but no Rigidbody, so it moves rigidly
    // with this body.
    GameObject* child = go->CreateChild(name);
    child->SetLayer(layer);
    child->GetTransform()->SetPositionAndRotation(extra->GetPosition(), extra->GetRotation());
    // Both lists grow together, after the missing bones are skipped, because a bone and its
    // collider are paired by index.
    part.AttachedBones.emplace_back(extra);
    part.AttachedColliders.emplace_back(AddShape(*child, extra->GetGameObject()->GetComponent<BoneShape>()));
  }

  if (part.Parent >= 0) {
    Rigidbody* parentBody = _parts[static_cast<size_t>(part.Parent)].Body.Get();
    const Transform* anchorBone = def.AnchorBone.empty() ? nullptr : rig.FindBone(def.AnchorBone);
    // The anchor bone's position in the body's own space. With no name, or one the rig lacks, the
    // joint sits at the body's origin, which is the bone's pivot.
    const Vec3 anchor = anchorBone ? go->GetTransform()->InverseTransformPoint(anchorBone->GetPosition()) : Vec3(0.f);
    if (def.Joint == RagdollJointKind::Hinge) {
      auto* j = go->AddComponent<HingeJoint>();
      j->SetConnectedBody(parentBody);
      j->SetAnchor(anchor);
      j->SetAxis(def.Axis);
      j->SetUseLimits(true);
      j->SetLimits(def.MinAngle, def.MaxAngle);
    } else {
      auto* j = go->AddComponent<CharacterJoint>();
      j->SetConnectedBody(parentBody);
      j->SetAnchor(anchor);
      j->SetAxis(def.Axis);
      j->SetSwingAxis(def.SwingAxis);
      j->SetTwistLimits(def.LowTwist, def.HighTwist);
      j->SetSwingLimits(def.Swing1, def.Swing2);
    }
  }
  _parts.push_back(std::move(part));
}

// Turns the handles into the raw-pointer tables the per-frame code runs on, and assigns the
// collision group. Call it after anything that changes the parts or swaps their bones or bodies.
void Ragdoll::RefreshCache() {
  // Made here rather than at build, so a copy of a character gets a group of its own.
  static uint32_t s_groups = 0;
  // Zero means no group assigned yet, so numbering starts at 1; the loop below also uses 0 for
  // bodies that may hit each other.
  if (_group == 0) _group = ++s_groups;
  for (Part& p : _parts)
    if (Rigidbody* rb = p.Body.Get()) {
      const uint32_t group = SelfCollision ? 0u : _group;
      if (rb->GetCollisionGroup() != group) rb->SetCollisionGroup(group);
    }
  _mapped.clear();
  _attachedMapped = 0;
  // Parts whose bone or body is gone stay at -1, and whoever reads this table has to check for it.
  _partToMapped.assign(_parts.size(), -1);
  for (size_t i = 0; i < _parts.size(); ++i) {
    Part& p = _parts[i];
    Rigidbody* rb = p.Body.Get();
    if (!p.Bone || !rb) continue;
    Mapped m;
    m.Bone = p.Bone.Get();
    m.Physical = rb->GetTransform();
    m.Body = rb;
    m.Part = static_cast<int>(i);
    _mapped.push_back(m);
    for (size_t a = 0; a < p.AttachedBones.size() && a < p.AttachedColliders.size(); ++a) {
      Transform* bone = p.AttachedBones[a].Get();
      Collider* c = p.AttachedColliders[a].Get();
      if (!bone || !c) continue;
      Mapped extra;
      extra.Bone = bone;
      extra.Physical = c->GetTransform();
      extra.Body = rb;
      extra.Part = static_cast<int>(i);
      _mapped.push_back(extra);
      ++_attachedMapped;
    }
  }
  for (Mapped& m : _mapped) m.Depth = DepthOf(m.Bone);
  // Parents are written before their children, or a parent's write would move a child
  // that was already placed.
  std::stable_sort(_mapped.begin(), _mapped.end(), [](const Mapped& a, const Mapped& b) { return a.Depth < b.Depth; });
  // Filled only after the sort, which moves the entries. A part with two attached bones has three
  // entries; the one whose Physical is the body's own transform is the part's.
  for (size_t k = 0; k < _mapped.size(); ++k)
    if (_mapped[k].Physical == _parts[static_cast<size_t>(_mapped[k].Part)].Body.Get()->GetTransform())
      _partToMapped[static_cast<size_t>(_mapped[k].Part)] = static_cast<int>(k);
  _cacheDirty = false;
  // The new entries hold no animated pose yet. Left true, the targets would be read as the world
  // origin and the next velocity measured from there.
  _captured = false;
}

bool Ragdoll::CacheValid() const {
  // The cache holds raw pointers to every bone and collider it maps: any of them destroyed
  // (a part's, or an attached one's) must rebuild it before it is used again.
  size_t attached = 0;
  for (const Part& p : _parts) {
    if (!p.Bone || !p.Body) return false;
    for (size_t a = 0; a < p.AttachedBones.size() && a < p.AttachedColliders.size(); ++a)
      attached += p.AttachedBones[a] && p.AttachedColliders[a] ? 1 : 0;
  }
  // The same test for live pairs filled the cache, so a lower count means an attached bone or
  // collider has gone since.
  return attached == _attachedMapped;
}

void Ragdoll::SetMode(Mode mode) {
  _mode = mode;
  // StartMoving looks parts up in the cache, so it has to be current before any body is released.
  if (_cacheDirty) RefreshCache();
  for (size_t i = 0; i < _parts.size(); ++i) {
    Rigidbody* rb = _parts[i].Body.Get();
    if (!rb) continue;
    // Read before the switch: a body that was already dynamic keeps its velocity and is not
    // restarted.
    const bool wasKinematic = rb->IsKinematic();
    rb->SetKinematic(mode == Mode::Kinematic);
    if (mode == Mode::Dynamic && wasKinematic) StartMoving(i);
  }
}

void Ragdoll::StartMoving(size_t part) {
  // Carry on with the animation's motion rather than stopping dead.
  Rigidbody* rb = _parts[part].Body.Get();
  const int m = part < _partToMapped.size() ? _partToMapped[part] : -1;
  if (!rb || m < 0) return;
  Vec3 v(0.f);
  // A bone that moved 0.1 m in a 0.02 s frame starts its body at 5 m/s. After a single capture
  // both positions are equal, which gives zero.
  if (_captured && _lastDt > 0.f) v = (_mapped[static_cast<size_t>(m)].AnimPos - _mapped[static_cast<size_t>(m)].PrevAnimPos) / _lastDt;
  if (!Finite(v)) v = Vec3(0.f);
  rb->SetVelocity(ClampMagnitude(v, MaxSpeed));
  // Only linear motion is carried over; spin starts from rest.
  rb->SetAngularVelocity(Vec3(0.f));
  rb->WakeUp();
}

void Ragdoll::SetMappingWeight(float weight) { _mappingWeight = Clamp01(weight); }

// Matches the name of the body's object, which Build took from the layout, and passes over parts
// whose body is gone.
int Ragdoll::FindPart(std::string_view bone) const {
  for (size_t i = 0; i < _parts.size(); ++i)
    if (const Rigidbody* rb = _parts[i].Body.Get(); rb && rb->GetGameObject()->GetName() == bone) return static_cast<int>(i);
  return -1;
}

int Ragdoll::FindPartOf(const eng::Collider& collider) const {
  for (size_t i = 0; i < _parts.size(); ++i) {
    if (_parts[i].Collider.Get() == &collider) return static_cast<int>(i);
    for (const auto& h : _parts[i].AttachedColliders)
      if (h.Get() == &collider) return static_cast<int>(i);
  }
  return -1;
}

Rigidbody* Ragdoll::FindBody(std::string_view bone) const {
  const int i = FindPart(bone);
  return i >= 0 ? _parts[static_cast<size_t>(i)].Body.Get() : nullptr;
}

eng::Collider* Ragdoll::FindCollider(std::string_view bone) const {
  for (const Part& p : _parts) {
    if (eng::Collider* c = p.Collider.Get(); c && c->GetGameObject()->GetName() == bone) return c;
    for (const auto& h : p.AttachedColliders)
      if (eng::Collider* c = h.Get(); c && c->GetGameObject()->GetName() == bone) return c;
  }
  return nullptr;
}

// Part 0 is the root, since Build refuses a layout whose first bone is missing.
Rigidbody* Ragdoll::GetMainBody() const { return _parts.empty() ? nullptr : _parts[0].Body.Get(); }

int Ragdoll::GetBodies(std::span<Rigidbody*> out) const {
  int n = 0;
  for (const Part& p : _parts) {
    if (static_cast<size_t>(n) >= out.size()) break;
    // Missing bodies are left out without a gap, so a position in out need not equal the part
    // index.
    if (Rigidbody* rb = p.Body.Get()) out[static_cast<size_t>(n++)] = rb;
  }
  return n;
}

// Prefers the captured pose because mapping overwrites the bone: reading the bone afterwards would
// hand the body its own pose back as the target. Before the first capture the bone itself is read,
// and a missing bone gives the origin.
Vec3 Ragdoll::TargetPosition(size_t part) const {
  const int m = part < _partToMapped.size() ? _partToMapped[part] : -1;
  if (m >= 0 && _captured) return _mapped[static_cast<size_t>(m)].AnimPos;
  const Transform* bone = part < _parts.size() ? _parts[part].Bone.Get() : nullptr;
  return bone ? bone->GetPosition() : Vec3(0.f);
}

Quat Ragdoll::TargetRotation(size_t part) const {
  const int m = part < _partToMapped.size() ? _partToMapped[part] : -1;
  if (m >= 0 && _captured) return _mapped[static_cast<size_t>(m)].AnimRot;
  const Transform* bone = part < _parts.size() ? _parts[part].Bone.Get() : nullptr;
  return bone ? bone->GetRotation() : Quat(1, 0, 0, 0);
}

bool Ragdoll::AddForceAtPosition(const eng::Collider& struck, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  const int i = FindPartOf(struck);
  if (i < 0) return false;
  Rigidbody* rb = _parts[static_cast<size_t>(i)].Body.Get();
  if (!rb) return false;
  // A non-finite force is dropped but the result is still true, as it only says that the collider
  // belongs to this ragdoll.
  if (Finite(force) && Finite(worldPoint)) rb->AddForceAtPosition(force, worldPoint, mode);
  return true;
}

void Ragdoll::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(strength) || !Finite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
  for (const Part& p : _parts)
    if (Rigidbody* rb = p.Body.Get()) rb->AddExplosionForce(strength, centre, radius, upwardsModifier, mode);
}

void Ragdoll::AddVelocity(const Vec3& velocity) {
  if (!Finite(velocity)) return;
  // VelocityChange ignores mass, so light and heavy bodies gain the same speed and the joints are
  // not pulled apart.
  for (const Part& p : _parts)
    if (Rigidbody* rb = p.Body.Get()) rb->AddForce(velocity, ForceMode::VelocityChange);
}

void Ragdoll::SetVelocityZero() {
  for (const Part& p : _parts)
    if (Rigidbody* rb = p.Body.Get()) {
      rb->SetVelocity(Vec3(0.f));
      rb->SetAngularVelocity(Vec3(0.f));
    }
}

Vec3 Ragdoll::GetCenterOfMass() const {
  Vec3 sum(0.f);
  float mass = 0.f;
  for (const Part& p : _parts)
    if (const Rigidbody* rb = p.Body.Get()) {
      // Weighted by mass: 3 kg at height 1 and 1 kg at height 2 average to 1.25. Without any body
      // the object's own position is returned.
      sum += rb->GetMass() * rb->GetWorldCenterOfMass();
      mass += rb->GetMass();
    }
  return mass > 0.f ? sum / mass : GetTransform()->GetPosition();
}

void Ragdoll::FixedStep(float dt) {
  if (!IsBuilt()) return;
  if (_cacheDirty) RefreshCache();
  // Bodies are taken one by one, so code that lets a single body go (or all of them,
  // without SetMode) gets a consistent ragdoll.
  bool anyDynamic = false;
  for (const Part& p : _parts)
    if (const Rigidbody* rb = p.Body.Get(); rb && !rb->IsKinematic()) anyDynamic = true;
  if (!anyDynamic) return;
  // Runs before the checks below, so the velocities the controller leaves behind are checked and
  // limited too.
  if (_controller && _controller->IsActiveAndEnabled()) _controller->Drive(dt);
  for (size_t i = 0; i < _parts.size(); ++i) {
    Rigidbody* rb = _parts[i].Body.Get();
    if (!rb || rb->IsKinematic()) continue;
    const Vec3 v = rb->GetVelocity();
    const Vec3 w = rb->GetAngularVelocity();
    if (!Finite(v) || !Finite(w) || !Finite(rb->GetPosition()) || !Finite(rb->GetRotation())) {
      // A blown-up body goes back onto the animated pose at rest rather than spread NaN.
      rb->SetVelocity(Vec3(0.f));
      rb->SetAngularVelocity(Vec3(0.f));
      rb->GetTransform()->SetPositionAndRotation(TargetPosition(i), TargetRotation(i));
      continue;
    }
    // Compares squares, then scales the whole vector so the direction stays: 120 m/s against a
    // limit of 60 is halved.
    if (glm::dot(v, v) > MaxSpeed * MaxSpeed) rb->SetVelocity(v * (MaxSpeed / glm::length(v)));
    // The world caps spin only after its step; a spin left huge for the step would be
    // turned into speed by the joints.
    const float maxSpin = rb->GetMaxAngularVelocity();
    if (glm::dot(w, w) > maxSpin * maxSpin) rb->SetAngularVelocity(w * (maxSpin / glm::length(w)));
  }
}

// Has to run before the animators. A bone they do not write would otherwise still hold the body's
// pose, and the next capture would take that for animation.
void Ragdoll::RestoreAnimatedPose() {
  for (Mapped& m : _mapped) {
    if (!m.Written) continue;
    // Cleared even if the bone was rewritten, so each mapping is undone at most once.
    m.Written = false;
    // Put back the animated pose unless something (an animator) already rewrote the bone.
    if (m.Bone->GetLocalPosition() == m.WrittenLocalPos && m.Bone->GetLocalRotation() == m.WrittenLocalRot)
      m.Bone->SetLocalPose(m.AnimLocalPos, m.AnimLocalRot);
  }
}

void Ragdoll::CaptureAndMap(float dt) {
  if (!IsBuilt()) return;
  // Checked before the controller or the loops below touch the raw pointers, since a bone or
  // collider may have been destroyed since the last frame.
  if (_cacheDirty || !CacheValid()) RefreshCache();
  if (_controller && _controller->IsActiveAndEnabled()) _controller->Advance(dt);
  // All bones are captured before any is written. Mapping a parent also moves its children in the
  // world, so capturing and writing in one pass would record body motion as animation.
  for (Mapped& m : _mapped) {
    const Vec3 pos = m.Bone->GetPosition();
    m.PrevAnimPos = _captured ? m.AnimPos : pos;
    m.AnimPos = pos;
    m.AnimRot = m.Bone->GetRotation();
    m.AnimLocalPos = m.Bone->GetLocalPosition();
    m.AnimLocalRot = m.Bone->GetLocalRotation();
  }
  // Stays tied to the step from PrevAnimPos to AnimPos, so the first capture, which has no earlier
  // position, sets no time.
  if (_captured) _lastDt = dt;
  _captured = true;

  // Kinematic bodies go onto the animated pose; dynamic ones are mapped onto the bones.
  // The cached body pointers are live: the cache was checked (or rebuilt) above.
  for (size_t i = 0; i < _parts.size(); ++i) {
    // Only the part's own entry is placed; the attached colliders are children of the body object
    // and come along.
    const int k = _partToMapped[i];
    if (k < 0) continue;
    const Mapped& m = _mapped[static_cast<size_t>(k)];
    if (!m.Body->IsKinematic()) continue;
    Transform* t = m.Physical;
    if (!t->IsAtWorldPose(m.AnimPos, m.AnimRot)) t->SetPositionAndRotation(m.AnimPos, m.AnimRot);
  }
  // Runs parents first, as sorted, so a child's world pose is set after its parent has stopped
  // moving.
  for (Mapped& m : _mapped) {
    const Part& part = _parts[static_cast<size_t>(m.Part)];
    if (m.Body->IsKinematic()) continue;
    // Global and per-body weights multiply: 0.5 and 0.5 put the bone a quarter of the way to its
    // body. At zero the bone keeps its animation and is not marked as written.
    const float w = _mappingWeight * Clamp01(part.MappingWeight);
    if (w <= 0.f) continue;
    // Full weight copies the body's pose directly, with no rounding from a blend.
    const Vec3 pos = w >= 1.f ? m.Physical->GetPosition() : glm::mix(m.AnimPos, m.Physical->GetPosition(), w);
    const Quat rot = w >= 1.f ? m.Physical->GetRotation() : Slerp(m.AnimRot, m.Physical->GetRotation(), w);
    m.Bone->SetPositionAndRotation(pos, rot);
    // Read back from the bone because RestoreAnimatedPose compares for exact equality, and the
    // conversion from world to local space can round.
    m.WrittenLocalPos = m.Bone->GetLocalPosition();
    m.WrittenLocalRot = m.Bone->GetLocalRotation();
    m.Written = true;
  }
}

void Ragdoll::OnStart() {
  // A copy of a built character already has its parts, so it is not built twice.
  if (BuildOnStart && !IsBuilt()) Build();
}

void Ragdoll::OnEnable() {
  // Bones or bodies may have changed while this was disabled, so the first use rebuilds the cache.
  _cacheDirty = true;
  Engine::Get().GetSubsystem<RagdollSystem>().Add(this);
  // Takes a controller only if it is already enabled, and leaves one that is already set alone.
  if (!_controller)
    if (auto* c = GetGameObject()->GetComponent<ActiveRagdoll>(); c && c->IsActiveAndEnabled()) _controller = c;
}

void Ragdoll::OnDisable() {
  if (Engine::Exists())
    if (auto* sys = Engine::Get().FindSubsystem<RagdollSystem>()) sys->Remove(this);
}

void Ragdoll::Describe(Fields& f) {
  f.Field("layout", Layout);
  f.Field("totalMass", TotalMass);
  f.Field("layer", Layer);
  f.Field("buildOnStart", BuildOnStart);
  f.Field("selfCollision", SelfCollision);
  f.Field("maxSpeed", MaxSpeed);
  // Parts, mode and mapping weight are described, but the cache, collision group and controller
  // are not; a copy works those out for itself.
  f.Field("parts", _parts);
  f.Field("mode", _mode);
  f.Field("mappingWeight", _mappingWeight);
}

}  // namespace eng
