// UiUpgradeController: one stat row of the upgrade panel, in the row's own scope with its
// stat: the value now and after the selected part's next level, the bars between them,
// how the stat stands against the coming mission's requirement, and the flight when an
// upgrade improves it. UiUpgradeInstaller fills that scope.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "game/config/EPart.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"

namespace game {

class IUiUpgradeView;
class IGcUpgrades;
class IGcProposals;
class GameEvents;
struct GameProfile;

class UiUpgradeController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  // The row's text: with bars, the next value against the maximum in green (a gain) or
  // red (a loss); without, the current value against the maximum; then the stat's unit.
  static std::string ValueText(EUpgrade upgrade, float cur, float next, float max, bool barsActive, bool improves);
  // A float as the screens write it by default: the shortest form that reads back the
  // same, "." as decimal point ("2.5", "100", "0.1").
  static std::string DefaultFloat(float value);

 private:
  void SetView();

  IUiUpgradeView* _uiUpgradeView = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
  IGcProposals* _gcProposals = nullptr;
  GameProfile* _gameProfile = nullptr;
  GameEvents* _gameEvents = nullptr;
  EUpgrade _upgrade = EUpgrade::None;
  eng::CompositeDisposable _lifetimeDisposables;
};

class UiUpgradeInstaller : public eng::Component, public eng::IInstaller {
 public:
  EUpgrade Upgrade = EUpgrade::None;
  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
