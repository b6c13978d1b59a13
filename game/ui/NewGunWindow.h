// NewGunWindow: offered after a rifle is bought in the arsenal: names the rifle selected
// there, and its equip button puts that rifle in hand, saves, and closes the window.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UiElem.h"

namespace game {

class GameEvents;
class IGameProfileManager;
struct WeaponsConfig;

class NewGunWindow : public UiElem {
 public:
  eng::Handle<eng::Button> EquipButton;
  eng::Handle<eng::Text> Name;

  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnEnable() override;
  void Describe(eng::Fields& f) override;

 private:
  GameEvents* _gameEvents = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  IGameProfileManager* _gameProfileManager = nullptr;
};

}  // namespace game
