// WeakWeaponPopupController: keeps the weak-weapon popup's rows on what the coming mission
// still asks of the rifle in hand, opens it for the arsenal's start button, and answers its
// buttons: play goes to the mission anyway, improve and exit close it. One per level.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/ui/IWeakWeaponPopupController.h"

namespace game {

class IWeakWeaponPopupView;
class IGcProposals;
class IGcUpgrades;
class IGameController;
struct GameProfile;

class WeakWeaponPopupController final : public IWeakWeaponPopupController, public eng::IInitializable, public eng::IDisposable {
 public:
  // Rows the popup has room for.
  static constexpr int kMaxRows = 3;

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  const eng::IReadOnlyReactiveProperty<bool>& IsOpened() const override { return _isOpened; }
  void Open() override;

 private:
  void Rebuild();
  void Close();

  IWeakWeaponPopupView* _view = nullptr;
  IGcProposals* _gcProposals = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
  GameProfile* _gameProfile = nullptr;
  IGameController* _gameController = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<bool> _isOpened{false};
};

}  // namespace game
