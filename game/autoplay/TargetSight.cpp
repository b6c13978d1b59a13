/*
 * Keeps a cached list of head colliders paired with their units and answers sight questions from
 * it. Refresh decides whether the cache is stale and Scan rebuilds it, so the queries know only
 * the soldiers found by the last scan. Nearest and Find go through Look, which does the projection
 * and the ray test, while IsStanding and AnyStanding stop at the cheaper test in Standing. The
 * cache holds handles, and Standing checks both of them before Look uses what they point to.
 */
#include "game/autoplay/TargetSight.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/Layers.h"
#include "game/units/BanditHead.h"
#include "game/units/UnitFacade.h"

namespace game {
namespace {

// Soldiers sent in later (waves) appear without the level reloading: look again now and
// then (a look over the whole level costs more than the rest of the player's frame).
constexpr int kRescanFrames = 240;

}  // namespace

bool TargetSight::Refresh() {
  auto& scenes = _engine.Scenes();
  bool changed = false;
  size_t live = 0;
  for (size_t i = 0; i < scenes.SceneCount(); ++i) {
    const eng::Scene* scene = scenes.GetSceneAt(i);
    if (!scene || !scene->IsLoaded()) continue;
    // live counts loaded scenes only, which is also how Scan fills _sceneSerials, so the two line
    // up by index. The size test must come before the subscript, or an added scene would read past
    // the end.
    changed = changed || live >= _sceneSerials.size() || _sceneSerials[live] != scene->GetSerial();
    ++live;
  }
  // The count comparison catches a scene dropped from the end: saved serials {4, 7} against a live
  // {4} agree at index 0 and differ only in number. The frame counter advances only when neither
  // scene test asked for a scan, so with unchanged scenes the 240th call rescans.
  if (changed || live != _sceneSerials.size() || ++_framesSinceScan >= kRescanFrames) Scan();
  return !_heads.empty();
}

void TargetSight::Scan() {
  _framesSinceScan = 0;
  _heads.clear();
  _sceneSerials.clear();
  std::vector<BanditHead*> heads;
  auto& scenes = _engine.Scenes();
  for (size_t i = 0; i < scenes.SceneCount(); ++i) {
    const eng::Scene* scene = scenes.GetSceneAt(i);
    if (!scene || !scene->IsLoaded()) continue;
    _sceneSerials.push_back(scene->GetSerial());
    // The screens' scenes hold no soldiers, and "Main" is the largest of all.
    if (scene->GetName() != "Main" && scene->GetName() != "Loading") scene->FindAll(heads, true);
  }
  for (BanditHead* head : heads) {
    eng::GameObject* object = head->GetGameObject();
    auto* collider = object->GetComponent<eng::Collider>();
    auto* unit = object->GetComponentInParent<UnitFacade>(true);
    // A unit that answers DontCountMe never enters the list, so it is neither offered as a target
    // nor able to keep AnyStanding true.
    if (collider && unit && !unit->DontCountMe()) _heads.push_back({collider, unit});
  }
}

bool TargetSight::Standing(const Head& head) {
  const eng::Collider* collider = head.Collider.Get();
  return collider && head.Unit.Get() && collider->GetGameObject()->IsActiveInHierarchy() && collider->GetLayer() == Layers::Enemies;
}

bool TargetSight::IsStanding(const UnitFacade* unit) const {
  for (const Head& head : _heads)
    if (head.Unit.Get() == unit) return Standing(head);
  return false;
}

bool TargetSight::AnyStanding() {
  for (const Head& head : _heads)
    if (Standing(head)) return true;
  return false;
}

std::optional<SeenTarget> TargetSight::Look(const eng::Camera& camera, const Head& head) const {
  if (!Standing(head)) return std::nullopt;
  const eng::Collider* collider = head.Collider.Get();
  const eng::Transform* transform = collider->GetGameObject()->GetTransform();
  SeenTarget seen;
  seen.Unit = head.Unit.Get();
  seen.Head = transform->TransformPoint(collider->GetCenter());
  const eng::Vec3 screen = camera.WorldToScreenPoint(seen.Head);
  // A point behind the camera can still project to coordinates inside the screen, so the depth is
  // tested too.
  if (screen.z <= 0.f || screen.x < 0.f || screen.y < 0.f || screen.x > static_cast<float>(eng::Screen::Width()) ||
      screen.y > static_cast<float>(eng::Screen::Height()))
    return std::nullopt;
  seen.Screen = {screen.x, screen.y};
  const eng::Vec3 eye = camera.GetGameObject()->GetTransform()->GetPosition();
  const eng::Vec3 toHead = seen.Head - eye;
  seen.Distance = glm::length(toHead);
  // Guards the division by Distance that normalises the ray below.
  if (seen.Distance <= 0.f) return std::nullopt;
  // Cover: the first thing a bullet would meet on the way must be this soldier.
  eng::RaycastHit hit;
  const auto mask = static_cast<uint32_t>(Layers::BulletMask(EBulletType::AntiEnemy));
  if (!eng::PhysicsWorld::Get().Raycast(eye, toHead / seen.Distance, seen.Distance + 1.f, mask, hit) || !hit.Collider) return std::nullopt;
  // The comparison is by unit, not by collider: a hit on another collider under the same
  // UnitFacade still counts as seeing him.
  if (hit.Collider->GetGameObject()->GetComponentInParent<UnitFacade>(true) != seen.Unit) return std::nullopt;
  float radius = 0.1f;
  if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(collider)) radius = sphere->GetRadius() * transform->GetLossyScale().x;
  // Projects a second point one radius to the camera's right; if the centre lands at x = 400 and
  // this one at 412, the radius is 12 pixels. Colliders that are not spheres use the 0.1 set
  // above.
  const eng::Vec3 edge = camera.WorldToScreenPoint(seen.Head + camera.GetGameObject()->GetTransform()->Right() * radius);
  seen.HeadRadiusPx = std::abs(edge.x - screen.x);
  return seen;
}

std::optional<SeenTarget> TargetSight::Nearest(const eng::Camera& camera) {
  std::optional<SeenTarget> best;
  for (const Head& head : _heads)
    if (std::optional<SeenTarget> seen = Look(camera, head); seen && (!best || seen->Distance < best->Distance)) best = seen;
  return best;
}

std::optional<SeenTarget> TargetSight::Find(const eng::Camera& camera, const UnitFacade* unit) {
  for (const Head& head : _heads)
    if (head.Unit.Get() == unit) return Look(camera, head);
  return std::nullopt;
}

}  // namespace game
