/*
 * Writes a briefing panel's texts and picture into its widgets and relays the start button as a
 * command. The strings arrive ready formatted, and a text setter does nothing when its handle
 * resolves to null.
 */
#include "game/ui/UiMissionInfoView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/UiImages.h"

namespace game {

void UiMissionInfoView::OnCreate() {
  // This click is the command's only source, so with no button set OnStart never fires.
  if (eng::Button* b = StartButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onStart.Execute(); });
}

void UiMissionInfoView::SetLevelNumber(const std::string& text) {
  if (eng::Text* t = LevelNumber.Get()) t->Content = text;
}
void UiMissionInfoView::SetReward(const std::string& text) {
  if (eng::Text* t = Reward.Get()) t->Content = text;
}
void UiMissionInfoView::SetLevelInfo(const std::string& text) {
  if (eng::Text* t = LevelInfo.Get()) t->Content = text;
}
void UiMissionInfoView::SetLevelImage(const std::string& sprite) {
  SetImageSprite(LevelImage.Get(), sprite);
}

void UiMissionInfoView::Describe(eng::Fields& f) {
  f.Field("_levelNumber", LevelNumber);
  f.Field("_levelInfo", LevelInfo);
  f.Field("_startButton", StartButton);
  f.Field("_reward", Reward);
  f.Field("_levelImage", LevelImage);
}

}  // namespace game
