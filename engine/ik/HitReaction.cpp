/*
 * Turns hits into short bends of bone chains. Hit and HitNamed look up a hit point and pass it to
 * Start, which works out an axis and an angle per link and stores them in one of a fixed set of
 * slots. Solve then adds the bends of the live slots to the pose each frame, scaled by Envelope,
 * and advances their time. GatherBones keeps _bones in step with the slots, so it has to run after
 * a slot is filled and after one ends while others go on.
 */
#include "engine/ik/HitReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void HitReaction::Link::Describe(Fields& f) {
  f.Field("bone", Bone);
  f.Field("weight", Weight);
}

void HitReaction::HitPoint::Describe(Fields& f) {
  f.Field("name", Name);
  f.Field("collider", Collider);
  f.Field("links", Links);
}

int HitReaction::AddHitPointsFromRagdoll(const Ragdoll& ragdoll, int maxLinks, float falloff) {
  // Start stores at most kMaxLinks links per hit, so longer chains would be cut there anyway; at
  // least one link is allowed.
  maxLinks = std::clamp(maxLinks, 1, kMaxLinks);
  int added = 0;
  auto add = [&](Collider* c, Transform* bone) {
    // FindHitPoint also follows aliases, so a collider whose name is an alias of an existing hit
    // point is skipped as well.
    if (!c || !bone || FindHitPoint(c->GetGameObject()->GetName())) return;
    HitPoint hp;
    hp.Name = c->GetGameObject()->GetName();
    hp.Collider = c;
    float w = 1.f;
    // Part 0 exists whenever this runs, since add is called only from inside the loop over the
    // parts.
    const Transform* root = ragdoll.GetPart(0).Bone.Get();
    for (Transform* t = bone; t && t != root && static_cast<int>(hp.Links.size()) < maxLinks; t = t->GetParent()) {
      hp.Links.push_back({Handle<Transform>(t), w});
      // With a falloff of 0.6, four links weigh 1, 0.6, 0.36 and 0.216 from the struck bone
      // upward.
      w *= falloff;
    }
    HitPoints.push_back(std::move(hp));
    ++added;
  };
  for (size_t i = 0; i < ragdoll.PartCount(); ++i) {
    const Ragdoll::Part& p = ragdoll.GetPart(i);
    add(p.Collider.Get(), p.Bone.Get());
    for (size_t a = 0; a < p.AttachedBones.size() && a < p.AttachedColliders.size(); ++a)
      add(p.AttachedColliders[a].Get(), p.AttachedBones[a].Get());
  }
  return added;
}

// The pointer leads into the HitPoints vector, so it holds only until that vector changes. An
// alias is followed a single step: its target must be a hit point's own name, not another alias.
HitReaction::HitPoint* HitReaction::FindHitPoint(std::string_view name) {
  for (HitPoint& hp : HitPoints)
    if (hp.Name == name) return &hp;
  const auto alias = Aliases.find(std::string(name));
  if (alias == Aliases.end() || alias->second == name) return nullptr;
  for (HitPoint& hp : HitPoints)
    if (hp.Name == alias->second) return &hp;
  return nullptr;
}

void HitReaction::AddHumanoidAliases() {
  // emplace keeps an entry that is already there, so an alias the game set earlier wins.
  Aliases.emplace("Head", "head");
  Aliases.emplace("Chest", "spine_02");
}

// An exact collider match anywhere in the list comes before the walk up the parents. That walk
// tests all hit points at one transform before climbing further, so the nearest struck bone wins.
HitReaction::HitPoint* HitReaction::FindHitPointOf(const eng::Collider& collider) {
  for (HitPoint& hp : HitPoints)
    if (hp.Collider.Get() == &collider) return &hp;
  // A collider riding on a bone (a hit zone placed under the head) stands for that bone.
  for (const Transform* t = collider.GetTransform(); t; t = t->GetParent())
    for (HitPoint& hp : HitPoints)
      if (!hp.Links.empty() && hp.Links[0].Bone.Get() == t) return &hp;
  return nullptr;
}

bool HitReaction::Hit(const eng::Collider& collider, const Vec3& force, const Vec3& point) {
  const HitPoint* hp = FindHitPointOf(collider);
  return hp && Start(*hp, force, point);
}

bool HitReaction::HitNamed(std::string_view hitPoint, const Vec3& force, const Vec3& point) {
  const HitPoint* hp = FindHitPoint(hitPoint);
  if (!hp) {
    if (std::find(_unknownLogged.begin(), _unknownLogged.end(), hitPoint) == _unknownLogged.end()) {
      _unknownLogged.emplace_back(hitPoint);
      Log::Warning("HitReaction", GetName() + ": no hit point or alias '" + std::string(hitPoint) + "'");
    }
    return false;
  }
  return Start(*hp, force, point);
}

// The result tells that a hit point was found, not that a bend began: a disabled component or a
// non-finite vector also returns true, leaving the slots alone.
bool HitReaction::Start(const HitPoint& hp, const Vec3& force, const Vec3& point) {
  if (!IsEnabled() || !Finite(force) || !Finite(point)) return true;
  // A new hit takes a free slot, or the one furthest through its fade.
  Running* slot = &_running[0];
  for (Running& r : _running) {
    if (!r.Live) {
      slot = &r;
      break;
    }
    if (r.Time > slot->Time) slot = &r;
  }
  const float strength = glm::length(force);
  // A zero force gives a zero direction instead of a division by zero, and each link then drops
  // out at the sine test below.
  const Vec3 dir = strength > 0.f ? force / strength : Vec3(0.f);
  // Axes are kept in this object's space and taken back to world space in Solve, so a running bend
  // turns with the character.
  const Quat toLocal = glm::inverse(GetTransform()->GetRotation());
  Running r;
  r.Live = true;
  for (const Link& link : hp.Links) {
    Transform* bone = link.Bone.Get();
    if (!bone || r.Links >= kMaxLinks) continue;
    const Vec3 lever = point - bone->GetPosition();
    const float len = glm::length(lever);
    // A hit right on the joint has no lever, and a force along the lever has no turning axis; such
    // links are left out.
    if (len < 1e-5f) continue;
    const Vec3 axis = glm::cross(lever / len, dir);  // |axis| is the sine of the angle between them
    const float sine = glm::length(axis);
    if (sine < 1e-4f) continue;
    const int k = r.Links++;
    r.Bones[static_cast<size_t>(k)] = bone;
    r.Axes[static_cast<size_t>(k)] = toLocal * (axis / sine);
    // At 0.5 degrees per unit, a force of 40 at right angles bends a weight-1 link by 20 degrees
    // and a weight-0.6 link by 12. A force of 100 would give 50 and is held to a MaxAngle of 30.
    r.Angles[static_cast<size_t>(k)] = std::min(strength * sine * DegreesPerForce * Clamp01(link.Weight), MaxAngle);
  }
  *slot = r;
  GatherBones();
  return true;
}

// Rebuilds the list from the live slots, entering a bone shared by several hits once, so that
// Solve writes it once with their turns combined.
void HitReaction::GatherBones() {
  _bones.clear();
  for (const Running& r : _running)
    if (r.Live)
      for (int k = 0; k < r.Links; ++k)
        if (std::find(_bones.begin(), _bones.end(), r.Bones[static_cast<size_t>(k)]) == _bones.end())
          _bones.push_back(r.Bones[static_cast<size_t>(k)]);
  // Parents first, so each bone's turn is applied on top of the ones above it.
  auto depth = [](const Transform* t) {
    int d = 0;
    for (const Transform* p = t->GetParent(); p; p = p->GetParent()) ++d;
    return d;
  };
  std::stable_sort(_bones.begin(), _bones.end(), [&](const Transform* a, const Transform* b) { return depth(a) < depth(b); });
}

bool HitReaction::IsReacting() const {
  return std::any_of(_running.begin(), _running.end(), [](const Running& r) { return r.Live; });
}

// The bone list and _wroteLastFrame are left alone, so the next Solve still makes one pass over
// these bones, with no turn added.
void HitReaction::Clear() {
  for (Running& r : _running) r.Live = false;
}

float HitReaction::Envelope(float t) const {
  if (t <= 0.f || t >= Duration) return 0.f;
  if (t < RiseTime) return t / RiseTime;
  const float u = (t - RiseTime) / std::max(Duration - RiseTime, 1e-4f);
  return 1.f - u * u * (3.f - 2.f * u);
}

void HitReaction::Solve() {
  const bool reacting = IsReacting();
  // One more pass runs after the last bend has ended, taking the bones through the pose memory
  // without a turn.
  if (!reacting && !_wroteLastFrame) return;
  _memory.Begin(_bones);
  const float dt = Time::DeltaTime();
  const Quat toWorld = GetTransform()->GetRotation();
  const float weight = Clamp01(Weight);
  for (Transform* bone : _bones) {
    Quat turn(1, 0, 0, 0);
    for (Running& r : _running) {
      if (!r.Live) continue;
      // Uses the time this frame reaches. r.Time itself moves on only after the bone loop, so the
      // bones of a hit share the same point of the fade.
      const float e = Envelope(r.Time + dt) * weight;
      for (int k = 0; k < r.Links; ++k)
        if (r.Bones[static_cast<size_t>(k)] == bone && e > 0.f)
          turn = AngleAxis(r.Angles[static_cast<size_t>(k)] * e, toWorld * r.Axes[static_cast<size_t>(k)]) * turn;
    }
    // The parents were turned earlier in the loop, so the rotation read here already contains
    // their bends and this one adds to them.
    bone->SetRotation(turn * bone->GetRotation());
  }
  _memory.End(_bones);
  bool changed = false;
  for (Running& r : _running) {
    if (!r.Live) continue;
    r.Time += dt;
    if (r.Time >= Duration) {
      r.Live = false;
      changed = true;
    }
  }
  _wroteLastFrame = reacting;
  // When the last bend ends, the list is kept on purpose, because the closing pass of the next
  // frame needs those bones.
  if (changed && IsReacting()) GatherBones();
}

void HitReaction::Describe(Fields& f) {
  f.Field("hitPoints", HitPoints);
  f.Field("aliases", Aliases);
  f.Field("duration", Duration);
  f.Field("riseTime", RiseTime);
  f.Field("degreesPerForce", DegreesPerForce);
  f.Field("maxAngle", MaxAngle);
  f.Field("weight", Weight);
}

}  // namespace eng
