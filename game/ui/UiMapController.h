// UiMapController: the map screen for one level: time behind the map frozen from level 2
// on, the arsenal button from level 5 on, the mode markers' answer (main panel, or a
// special mode's locked panel), and the arsenal button into browsing.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace game {

class IUiMapView;
class IUiNavigator;
class ITimeController;
class GameEvents;
struct GameProfile;

class UiMapController final : public eng::IInitializable, public eng::IDisposable {
 public:
  static constexpr int kArsenalFromLevel = 5;

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  IUiMapView* _uiMapView = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  GameProfile* _gameProfile = nullptr;
  GameEvents* _gameEvents = nullptr;
  ITimeController* _timeController = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
