/*
 * Fills the HUD's goal views from the level's first goal and keeps their kill counter current.
 * Inject gathers the views and units, so it has to run before Initialize, which hides the views
 * when there is no goal, or else writes text and portrait and subscribes to the death flag of each
 * unit of goal 0. A unit's first death raises the shared _killed and passes through ShowCount to
 * all views alike.
 */
#include "game/ui/UiGameplayGoalView.h"

#include <memory>

#include "engine/core/Fields.h"
#include "game/config/LevelsConfig.h"
#include "game/economy/IGcLevel.h"
#include "game/ui/UiImages.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

void UiGameplayGoalView::SetActiveCheckIcon(bool active) {
  if (eng::GameObject* icon = CheckIcon.Get()) icon->SetActive(active);
}

void UiGameplayGoalView::SetAvatar(const std::string& sprite) { SetImageSprite(Avatar.Get(), sprite); }

void UiGameplayGoalView::SetCount(const std::string& count) {
  if (eng::Text* t = CountText.Get()) t->Content = count;
}

void UiGameplayGoalView::ShowHideCount(bool show) {
  if (eng::Text* t = CountText.Get()) t->GetGameObject()->SetActive(show);
  if (eng::Image* mask = AvatarMask.Get()) mask->SetEnabled(show);
  if (eng::Image* bg = Background.Get()) {
    // The alpha already on the background is carried over; only the colour switches.
    const float a = bg->Tint.a;
    bg->Tint = show ? eng::Color{1.f, 1.f, 1.f, a} : eng::Color{0.f, 0.f, 0.f, a};
  }
}

void UiGameplayGoalView::SetText(const std::string& text) {
  if (eng::Text* t = GoalText.Get()) t->Content = text;
}

void UiGameplayGoalView::SetIconShading(bool shaded) {
  if (eng::Image* a = Avatar.Get()) a->Tint = shaded ? ShadingColor : eng::Color{1.f, 1.f, 1.f, 1.f};
}

void UiGameplayGoalView::Describe(eng::Fields& f) {
  f.Field("_goalText", GoalText);
  f.Field("_countText", CountText);
  f.Field("_avatar", Avatar);
  f.Field("_avatarMask", AvatarMask);
  f.Field("_background", Background);
  f.Field("_checkIcon", CheckIcon);
  f.Field("_shadingColor", ShadingColor);
}

void UiGameplayGoalController::Inject(eng::Injector& in) {
  _uiGoalViews = in.GetAll<IUiGameplayGoalView>();
  _enemies = in.GetAll<IUnitFacade>();
  _gcLevel = in.TryGet<IGcLevel>();
  _levelsConfig = in.TryGet<LevelsConfig>();
}

void UiGameplayGoalController::Initialize() {
  // A missing service and a null level entry both count as no goal, so the views get hidden.
  const LevelData* level = _gcLevel && _levelsConfig ? _levelsConfig->LevelAt(_gcLevel->LevelSceneIndex()) : nullptr;
  const bool hasGoal = level && !level->Goals.empty();
  for (IUiGameplayGoalView* view : _uiGoalViews) view->SetActive(hasGoal);
  if (!hasGoal) return;
  const LevelGoalData& goal = level->Goals[0];
  std::vector<IUnitFacade*> units;
  // Index 0 matches Goals[0] above; units of other goals never reach the counter.
  for (IUnitFacade* u : _enemies)
    if (u->MissionGoalIndex() == 0) units.push_back(u);
  const int total = static_cast<int>(units.size());
  for (IUiGameplayGoalView* view : _uiGoalViews) {
    view->SetText(goal.Goal);
    view->SetAvatar(goal.AvatarGameplay.empty() ? goal.Avatar : goal.AvatarGameplay);
    view->ShowHideCount(total > 1);
    view->SetIconShading(false);
    view->SetActiveCheckIcon(false);
  }
  // The reset and the "0/total" text come before the subscriptions, so a death reported while
  // subscribing adds to the count instead of being overwritten.
  _killed = 0;
  ShowCount(0, total);
  for (IUnitFacade* u : units) {
    // A unit counts once, however often its flag is written.
    auto counted = std::make_shared<bool>(false);
    _lifetimeDisposables += u->Health().IsDead.Subscribe([this, counted, total](const bool& dead) {
      if (!dead || *counted) return;
      *counted = true;
      // With two units the first death writes "1/2" and the second "2/2", which also marks the
      // goal as done.
      ShowCount(++_killed, total);
    });
  }
}

void UiGameplayGoalController::ShowCount(int killed, int total) {
  // A goal that names no unit is never shown as done.
  const bool done = total > 0 && killed >= total;
  for (IUiGameplayGoalView* view : _uiGoalViews) {
    view->SetCount(std::to_string(killed) + "/" + std::to_string(total));
    // The done look is only ever added here; Initialize is what clears it.
    if (done) {
      view->SetActiveCheckIcon(true);
      view->SetIconShading(true);
    }
  }
}

}  // namespace game
