// NewGunWindow: shown when a rifle is bought in the arsenal: its name and a button that
// puts it in hand (and saves).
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

  NewGunWindow() { ElemId = EUiElem::NewGunWindow; }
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
