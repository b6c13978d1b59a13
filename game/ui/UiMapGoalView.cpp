/*
 * Copies the first goal of the current level to the map's goal views once, in Initialize; nothing
 * is subscribed, so later changes to the level do not reach the views.
 */
#include "game/ui/UiMapGoalView.h"

#include "engine/core/Fields.h"
#include "game/config/LevelsConfig.h"
#include "game/economy/IGcLevel.h"
#include "game/ui/UiImages.h"

namespace game {

void UiMapGoalView::SetMissionGoal(const std::string& goal) {
  if (eng::Text* t = MissionGoalText.Get()) t->Content = goal;
}

void UiMapGoalView::SetAvatar(const std::string& sprite) {
  SetImageSprite(Avatar.Get(), sprite);
}

void UiMapGoalView::Describe(eng::Fields& f) {
  f.Field("_missionGoalText", MissionGoalText);
  f.Field("_avatar", Avatar);
}

void UiMapGoalController::Inject(eng::Injector& in) {
  _uiGoalViews = in.GetAll<IUiMapGoalView>();
  _gcLevel = in.TryGet<IGcLevel>();
  _levelsConfig = in.TryGet<LevelsConfig>();
}

void UiMapGoalController::Initialize() {
  if (!_gcLevel || !_levelsConfig) return;
  const int index = _gcLevel->LevelSceneIndex();
  // The negative test must come first, since -1 cast to size_t would become a huge number. With 10
  // levels, indices 0 to 9 pass; otherwise the views stay untouched.
  if (index < 0 || static_cast<size_t>(index) >= _levelsConfig->Levels.size()) return;
  const LevelData& level = _levelsConfig->Levels[static_cast<size_t>(index)];
  if (level.Goals.empty()) return;  // a level without goals leaves the views as they are
  for (IUiMapGoalView* view : _uiGoalViews) {
    // Views are switched on only once a goal is known to exist.
    view->SetActive(true);
    view->SetMissionGoal(level.Goals[0].Goal);
    view->SetAvatar(level.Goals[0].Avatar);
  }
}

}  // namespace game
