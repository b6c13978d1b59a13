/*
 * Gathers soldier authoring faults as a list of errors instead of stopping at the first. One check
 * reads only the authored patrol data; the other walks each soldier's colliders and judges the hit
 * zone each one reaches, so it needs a scene whose objects have already been created and
 * re-parented. The scene runner loads scenes one after another in a private engine, steps it until
 * each is live, applies both checks and unloads the scene before the next.
 */
#include "game/units/SoldierChecks.h"

#include <memory>
#include <string>

#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditArmor.h"
#include "game/units/BanditFacade.h"
#include "game/units/BanditHead.h"
#include "game/units/BanditHelmet.h"
#include "game/units/EnemyInstaller.h"

namespace game {

namespace {
// Builds the path by walking up the parents and prepending each name, giving for example
// "Level/Squad/Soldier".
std::string PathOf(const eng::GameObject& go) {
  std::string path = go.GetName();
  for (const eng::GameObject* p = go.GetParent(); p; p = p->GetParent()) path = p->GetName() + "/" + path;
  return path;
}
}  // namespace

std::vector<eng::ContentError> CheckSoldiers(const eng::Scene& scene) {
  std::vector<eng::ContentError> errors;
  std::vector<BanditAi*> soldiers;
  scene.FindAll(soldiers, true);
  for (const BanditAi* ai : soldiers) {
    const eng::GameObject& go = *ai->GetGameObject();
    const EnemyInstaller* installer = go.GetComponent<EnemyInstaller>();
    const bool operatorPost = installer && installer->EnemyType == EEnemyType::Operator;
    // An operator is checked whatever his start state; any other soldier only when he starts in
    // Patrol.
    if (ai->StartState != EEnemyState::Patrol && !operatorPost) continue;
    if (ai->PatrolPoints.empty()) {
      errors.push_back({scene.GetName(), PathOf(go), "BanditAi.PatrolPoints: a soldier that patrols needs patrol points"});
      continue;
    }
    for (size_t i = 0; i < ai->PatrolPoints.size(); ++i)
      if (!ai->PatrolPoints[i].Get())
        errors.push_back({scene.GetName(), PathOf(go), "BanditAi.PatrolPoints[" + std::to_string(i) + "]: no such object"});
  }
  return errors;
}

std::vector<eng::ContentError> CheckSoldierZones(const eng::Scene& scene) {
  std::vector<eng::ContentError> errors;
  std::vector<BanditFacade*> soldiers;
  scene.FindAll(soldiers, true);
  std::vector<eng::Collider*> colliders;
  for (const BanditFacade* facade : soldiers) {
    const eng::GameObject& soldier = *facade->GetGameObject();
    auto fail = [&](const eng::GameObject& at, const std::string& what) { errors.push_back({scene.GetName(), PathOf(at), what}); };
    colliders.clear();
    soldier.GetComponentsInChildren(colliders, true);
    int heads = 0, helmets = 0, vests = 0, bodies = 0;
    for (eng::Collider* c : colliders) {
      const eng::GameObject& go = *c->GetGameObject();
      const int layer = go.GetLayer();
      // Skipped before the zone lookup, since these colliders would otherwise be counted as body
      // parts or reported for their layer.
      if (layer == Layers::Weapon || layer == Layers::EnemiesDead) continue;  // the rifle and the ragdoll
      // The nearest zone at or above the collider answers for it, so a collider with no closer
      // zone ends at the facade on the soldier.
      IDamagable* zone = go.GetComponentInParent<IDamagable>(true);
      auto onLayer = [&](int want, const char* kind) {
        if (layer != want) fail(go, std::string(kind) + " collider on layer " + std::to_string(layer) + ", not " + std::to_string(want));
      };
      if (!zone) {
        fail(go, "collider reaches no hit zone");
      } else if (dynamic_cast<BanditHead*>(zone)) {
        ++heads;
        onLayer(Layers::Enemies, "head");
      } else if (dynamic_cast<BanditHelmet*>(zone)) {
        ++helmets;
        onLayer(Layers::Armor, "helmet");
      } else if (dynamic_cast<BanditArmor*>(zone)) {
        ++vests;
        onLayer(Layers::Armor, "vest");
      } else if (zone == static_cast<const IDamagable*>(facade)) {
        ++bodies;
        onLayer(Layers::Enemies, "body");
      } else {
        fail(go, "collider reaches a zone of another body");
      }
    }
    // The counts are of colliders, so head, helmet and vest must each have exactly one, while the
    // body may have several but not none.
    auto one = [&](int n, const char* kind) {
      if (n != 1) fail(soldier, std::string("has ") + std::to_string(n) + " " + kind + " zones, not one");
    };
    one(heads, "head");
    one(helmets, "helmet");
    one(vests, "vest");
    if (bodies == 0) fail(soldier, "has no body collider");
    // Only direct children are looked at: a head zone still sitting right under the soldier was
    // never moved to a bone.
    for (size_t i = 0; i < soldier.ChildCount(); ++i)
      if (const eng::GameObject* child = soldier.GetChild(i); child->GetComponent<BanditHead>())
        fail(*child, "the head zone did not move under the model's head bone");
  }
  return errors;
}

std::vector<eng::ContentError> CheckSoldierScenes(const std::string& content, const eng::ComponentRegistry& registry,
                                                  const std::vector<std::string>& scenes) {
  std::vector<eng::ContentError> errors;
  // The content path is global to the application, so it is saved here and put back only after the
  // inner block has destroyed the engine that reads from it.
  const std::string previousContent = eng::Application::ContentPath();
  eng::Application::SetContentPath(content);  // models, animation and sounds come from here
  {
    eng::Engine engine;
    eng::PrefabLibrary prefabs(content, registry);
    engine.Scenes().AddSource(std::make_shared<eng::SceneFileSource>(registry, content, &prefabs));
    constexpr float kDt = 1.f / 60.f;
    for (const std::string& name : scenes) {
      auto op = engine.Scenes().LoadSceneAsync(name);
      // Gives up after 600 steps of 1/60 s, which is ten simulated seconds, so a load that never
      // finishes becomes an error and not a hang.
      for (int i = 0; i < 600 && !op->IsDone(); ++i) engine.Step(kDt);
      if (!op->IsDone() || op->Failed() || !op->GetScene()) {
        errors.push_back({name, "", "does not load live: " + (op->IsDone() ? op->Error() : std::string("still loading"))});
        continue;
      }
      engine.Step(kDt);  // every object created and started
      for (auto&& more : {CheckSoldiers(*op->GetScene()), CheckSoldierZones(*op->GetScene())})
        errors.insert(errors.end(), more.begin(), more.end());
      engine.Scenes().UnloadSceneAsync(op->GetScene());
      // Gives the asynchronous unload some frames to proceed before the next scene is loaded into
      // the same engine.
      for (int i = 0; i < 3; ++i) engine.Step(kDt);
    }
    // Must happen inside the block, while the prefab library that the scene source points to still
    // exists.
    engine.Scenes().UnloadAll();
  }
  eng::Application::SetContentPath(previousContent);
  return errors;
}

}  // namespace game
