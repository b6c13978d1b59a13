// UiArsenalPartController: one part of the arsenal's parts list, in the item's own scope
// with its part: the click selects it; the item shows whether it is selected and proposed
// for the mission, and its level strip. UiArsenalPartInstaller fills that scope.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "game/config/EPart.h"

namespace game {

class IUiArsenalPartView;
class IGcUpgrades;
class GameEvents;

class UiArsenalPartController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void Refresh(EPart selected);
  void RefreshStrokes(EPart selected);

  eng::CompositeDisposable _lifetimeDisposables;
  IUiArsenalPartView* _partView = nullptr;
  GameEvents* _gameEvents = nullptr;
  EPart _partType = EPart::None;
  IGcUpgrades* _gcUpgrades = nullptr;
};

class UiArsenalPartInstaller : public eng::Component, public eng::IInstaller {
 public:
  EPart PartType = EPart::None;
  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
