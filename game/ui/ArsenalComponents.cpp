/*
 * Registers the arsenal's component types under the names that content uses for them. It is one
 * flat list with no state of its own, and it works only on the registry passed in.
 */
#include "game/ui/ArsenalComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/AppearMoveUpTween.h"
#include "game/ui/GreenStrokeTween.h"
#include "game/ui/RecommendImproveView.h"
#include "game/ui/UiArsenalPartController.h"
#include "game/ui/UiArsenalPartView.h"
#include "game/ui/UiArsenalView.h"
#include "game/ui/UiArsenalWeaponController.h"
#include "game/ui/UiArsenalWeaponView.h"
#include "game/ui/UiRenderActivator.h"
#include "game/ui/UiUpgradeController.h"
#include "game/ui/UiUpgradeView.h"
#include "game/ui/UiWeaponRender.h"
#include "game/ui/UiWeaponRotatorHandler.h"
#include "game/ui/WeakWeaponPopupView.h"

namespace game {

// The string is the link to content, so renaming a class must leave it alone unless the content
// changes too. Views and their installers are separate entries, and a new component needs its own
// line here. Its header has to be included as well, because Register takes the type itself as a
// template argument.
void RegisterArsenalComponents(eng::ComponentRegistry& registry) {
  registry.Register<UiArsenalView>("UiArsenalView");
  registry.Register<UiArsenalWeaponView>("UiArsenalWeaponView");
  registry.Register<UiArsenalWeaponInstaller>("UiArsenalWeaponInstaller");
  registry.Register<UiArsenalPartView>("UiArsenalPartView");
  registry.Register<UiArsenalPartInstaller>("UiArsenalPartInstaller");
  registry.Register<AppearMoveUpTween>("AppearMoveUpTween");
  registry.Register<GreenStrokeTween>("GreenStrokeTween");
  registry.Register<UiUpgradeView>("UiUpgradeView");
  registry.Register<UiUpgradeInstaller>("UiUpgradeInstaller");
  registry.Register<UiWeaponRender>("UiWeaponRender");
  registry.Register<UiWeaponRotatorHandler>("UiWeaponRotatorHandler");
  registry.Register<UiRenderActivator>("UiRenderActivator");
  registry.Register<WeakWeaponPopupView>("WeakWeaponPopupView");
  registry.Register<RecommendImproveView>("RecommendImproveView");
}

}  // namespace game
