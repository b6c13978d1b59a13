/*
 * Keeps the on/off state of thermal vision and applies it to the view and the agents' materials.
 * Inject or Wire supplies the dependencies, Initialize then forces normal vision and listens to
 * the scope, and Dispose detaches the view from this level.
 */
#include "game/gameplay/ThermalController.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialLibrary.h"
#include "game/config/AgentConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/gameplay/IZoomController.h"
#include "game/units/IAgentFacade.h"

namespace game {

void ThermalController::Inject(eng::Injector& in) {
  _d.View = in.TryGet<IThermalView>();
  _d.Enemies = in.GetAll<IAgentFacade>();
  _d.Zoom = in.TryGet<IZoomController>();
  _d.Settings = in.TryGet<LevelSettings>();
  if (const AgentConfig* agents = in.TryGet<AgentConfig>(); agents && !agents->ThermalMaterial.empty())
    _d.ThermalMaterial = eng::Engine::Get().GetSubsystem<eng::MaterialLibrary>().Get(agents->ThermalMaterial);
}

void ThermalController::Initialize() {
  _viewHandle.Reset(_d.View);
  // If the handle resolves, View() goes through it from now on; otherwise it returns the plain
  // pointer.
  _viewIsObject = _viewHandle.Get() != nullptr;
  SetThermal(false, kSwitchSeconds);
  if (IThermalView* view = View()) view->SetThermalBlood(0.f);
  // Thermal vision exists only through the scope.
  if (_d.Settings && _d.Settings->ThermalFX && _d.Zoom)
    _lifetimeDisposables += _d.Zoom->IsZoom().Subscribe([this](const bool& zoomed) {
      if (!zoomed) SetThermal(false, kSwitchSeconds);
    });
}

void ThermalController::Dispose() {
  _lifetimeDisposables.Dispose();
  IThermalView* view = View();
  if (!view) return;
  // Dropped first, so that the switch-off below cannot run a callback that walks this level's
  // agents.
  view->DropOnDisabled();
  if (_isThermal.Value()) {
    _isThermal.SetValue(false);
    view->SetThermal(false, 0.f, nullptr);
  }
}

void ThermalController::SetThermal(bool on, float duration) {
  _isThermal.SetValue(on);
  if (IThermalView* view = View())
    view->SetThermal(on, duration, [this] {
      for (IAgentFacade* agent : _d.Enemies) agent->ResetMaterial();
    });
  // Must follow the view's switch: that call may complete a fade-out still running, whose callback
  // resets the agents' materials and would undo the thermal skin.
  if (on && _d.ThermalMaterial)
    for (IAgentFacade* agent : _d.Enemies) agent->SetMaterial(_d.ThermalMaterial);
}

}  // namespace game
