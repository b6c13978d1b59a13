/*
 * Keeps no rifle of its own: the name is filled in from the arsenal's current selection on enable,
 * and the equip click reads that selection again.
 */
#include "game/ui/NewGunWindow.h"

#include "engine/core/Fields.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/GameEvents.h"
#include "game/profile/IGameProfileManager.h"

namespace game {

void NewGunWindow::Inject(eng::Injector& in) {
  UiElem::Inject(in);
  // Any of these may be null, so each use checks for it first.
  _gameEvents = in.TryGet<GameEvents>();
  _weaponsConfig = in.TryGet<WeaponsConfig>();
  _gameProfileManager = in.TryGet<IGameProfileManager>();
}

void NewGunWindow::OnCreate() {
  if (eng::Button* b = EquipButton.Get())
    _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) {
      // Without either service nothing is equipped, but the window still closes.
      if (_gameEvents && _gameProfileManager) _gameProfileManager->EquipWeaponAndSave(_gameEvents->SelectedWeapon.Value());
      ShowHide(false);
    });
}

// Runs on every enable, because another rifle may have been selected since the window was last
// open.
void NewGunWindow::OnEnable() {
  eng::Text* name = Name.Get();
  if (!name || !_gameEvents || !_weaponsConfig) return;
  const auto it = _weaponsConfig->HeroWeapons.find(_gameEvents->SelectedWeapon.Value());
  // A rifle missing from the record keeps the window from naming the wrong one.
  name->Content = it != _weaponsConfig->HeroWeapons.end() ? it->second.Name : "";
}

void NewGunWindow::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_equipButton", EquipButton);
  f.Field("_name", Name);
}

}  // namespace game
