// InputHandler: routes the level's zoom inputs to the zoom controller: the HUD's toggle
// button, every zoom input value, and on M16 levels the fire button, which raises the
// rifle to the eye while held.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/core/Disposable.h"

namespace game {

class IZoomController;
class IGameplayInput;
class IUiGameplayView;
class IInput;
struct LevelSettings;

class InputHandler final : public eng::IInitializable, public eng::IDisposable {
 public:
  InputHandler() = default;
  InputHandler(IZoomController& zoom, IGameplayInput& input, IUiGameplayView* view, const LevelSettings* settings,
               IInput* touch = nullptr)
      : _zoomController(&zoom), _gameplayInput(&input), _uiGameplayView(view), _levelSettings(settings), _input(touch) {}
  void Inject(eng::Injector& in);
  void Initialize() override { ControlZoom(); }
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void ControlZoom();

  IZoomController* _zoomController = nullptr;
  IGameplayInput* _gameplayInput = nullptr;
  IUiGameplayView* _uiGameplayView = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  IInput* _input = nullptr;  // the 3D scope's zoom-out button arrives here
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
