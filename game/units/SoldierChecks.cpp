#include "game/units/SoldierChecks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyInstaller.h"

namespace game {

namespace {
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

}  // namespace game
