/*
 * Walks the loaded scenes and passes the feature flags to the version activators in them.
 * Injection applies the flags once, so a later flag change needs another Apply.
 */
#include "game/core/VersionSwitch.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Injector.h"
#include "game/config/FeatureFlags.h"
#include "game/core/ActivatorByVersion.h"

namespace game {

void VersionSwitch::Inject(eng::Injector& in) { Apply(*in.Get<FeatureFlags>()); }

void VersionSwitch::Apply(const FeatureFlags& flags) {
  if (!eng::Engine::Exists()) return;
  eng::SceneManager& scenes = eng::Engine::Get().Scenes();
  std::vector<ActivatorByVersion*> found;
  for (size_t i = 0; i < scenes.SceneCount(); ++i) {
    found.clear();
    scenes.GetSceneAt(i)->FindAll<ActivatorByVersion>(found, true);
    // Activity is tested right before each switch, so an activator is skipped if an earlier one
    // has just hidden its parent.
    for (ActivatorByVersion* a : found)
      if (a->IsEnabled() && eng::IsActiveInTree(*a->GetGameObject())) a->SetActive(flags);
  }
}

}  // namespace game
