// RecommendImproveController: shows, in play mode, how many upgrades the coming mission
// still recommends for the selected rifle. One per level.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace game {

class IRecommendImproveView;
class IGcProposals;
class IGcUpgrades;
class GameEvents;

class RecommendImproveController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void Refresh();

  IRecommendImproveView* _view = nullptr;
  GameEvents* _gameEvents = nullptr;
  IGcProposals* _gcProposals = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
