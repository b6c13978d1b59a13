/*
 * Swaps the map screen between its main and special mission panels, and fills the special one's
 * texts and picture from the map config. A click on the arsenal button is relayed through a
 * command, so the controller hears it without touching the widget. Handles are resolved at each
 * use rather than kept as raw pointers.
 */
#include "game/ui/UiMapView.h"

#include "engine/core/Fields.h"
#include "game/config/MapConfig.h"
#include "game/ui/UiImages.h"

namespace game {

namespace {
void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (eng::GameObject* o = go.Get()) o->SetActive(on);
}
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.Get()) text->Content = s;
}
}  // namespace

void UiMapView::Inject(eng::Injector& in) { _mapConfig = in.TryGet<MapConfig>(); }

void UiMapView::OnStart() {
  // The lambda captures this, so the subscription belongs to the view's lifetime disposables and
  // must not outlive the view.
  if (eng::Button* b = GoArsenalButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onGoArsenal.Execute(); });
}

void UiMapView::SetArsenalButtonActive(bool active) { Show(GoArsenalObject, active); }

void UiMapView::SetMainMissionInfo() {
  Show(MainMissionPanel, true);
  Show(SpecialMissionPanel, false);
}

void UiMapView::SetSpecialMissionInfo(EGameMode mode) {
  Show(MainMissionPanel, false);
  Show(SpecialMissionPanel, true);
  const SpecialMissionData* data = nullptr;
  if (_mapConfig)
    for (const SpecialMissionData& d : _mapConfig->SpecialMissions)
      if (d.Type == mode) {
        // The first entry of the mode wins. d refers into the config's own list, so the pointer
        // stays good after the loop.
        data = &d;
        break;
      }
  // A mode without an entry reads empty, and "AVAILABLE AT LEVEL 0".
  SetText(ModeName, data ? data->ModeName : "");
  SetText(SpecialLevelInfo, data ? data->ModeInfo : "");
  SetText(LockInfo, "AVAILABLE AT LEVEL " + std::to_string(data ? data->LevelToUnlock : 0));
  SetImageSprite(MissionImage.Get(), data ? data->Sprite : "");
}

void UiMapView::Describe(eng::Fields& f) {
  f.Field("_goArsenalButton", GoArsenalButton);
  f.Field("_goArsenalObject", GoArsenalObject);
  f.Field("_mainMissionPanel", MainMissionPanel);
  f.Field("_specialMissionPanel", SpecialMissionPanel);
  f.Field("_modeName", ModeName);
  f.Field("_specialLevelInfo", SpecialLevelInfo);
  f.Field("_lockInfo", LockInfo);
  f.Field("_missionImage", MissionImage);
}

}  // namespace game
