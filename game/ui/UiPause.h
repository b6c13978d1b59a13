// UiPause: the pause panel. While it is shown the game's time stands still; resume goes
// back to play, home restarts the level onto the map (from level 6 on).
#pragma once

#include "engine/ui/Widgets.h"
#include "game/ui/UiElem.h"

namespace game {

class IGcLevel;
class ITimeController;
struct GameProfile;

class UiPause : public UiElem {
 public:
  // The home button works only above this level number.
  static constexpr int kHomeFromLevel = 5;

  eng::Handle<eng::Button> HomeButton;
  eng::Handle<eng::Button> ResumeButton;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;

 private:
  IGcLevel* _gcLevel = nullptr;
  ITimeController* _timeController = nullptr;
  GameProfile* _gameProfile = nullptr;
};

}  // namespace game
