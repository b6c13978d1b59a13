#include "game/ui/UiMissionInfoView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/UiImages.h"

namespace game {

namespace {
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.Get()) text->Content = s;
}
}  // namespace

void UiMissionInfoView::OnCreate() {
  if (eng::Button* b = StartButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onStart.Execute(); });
}

void UiMissionInfoView::SetLevelNumber(const std::string& text) { SetText(LevelNumber, text); }
void UiMissionInfoView::SetReward(const std::string& text) { SetText(Reward, text); }
void UiMissionInfoView::SetLevelInfo(const std::string& text) { SetText(LevelInfo, text); }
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
