// ThermalController: the level's thermal vision. Switching on gives every agent the thermal
// skin at once; switching off lets the view fade back first and gives the agents their own
// skins only when it has. Every level starts in normal vision, and on thermal levels the
// vision goes off whenever the scope comes down. Level scope.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/gameplay/IThermalController.h"

namespace eng {
class Material;
}

namespace game {

class IAgentFacade;
class IZoomController;
struct LevelSettings;

class ThermalController final : public IThermalController, public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  struct Deps {
    IThermalView* View = nullptr;  // none: the state alone (tools, level tests)
    std::vector<IAgentFacade*> Enemies;
    IZoomController* Zoom = nullptr;
    const LevelSettings* Settings = nullptr;
    std::shared_ptr<eng::Material> ThermalMaterial;  // none: agents keep their skins
  };
  void Wire(Deps d) { _d = std::move(d); }

  void Initialize() override;
  // The main scene's view outlives the level: it forgets this level's agents and, if
  // thermal vision is on, goes back to normal vision at once.
  void Dispose() override;

  const eng::IReadOnlyReactiveProperty<bool>& IsThermal() const override { return _isThermal; }
  void SwitchThermal() override { SetThermal(!_isThermal.Value()); }
  void SetThermal(bool on) override { SetThermal(on, kSwitchSeconds); }
  void SetThermal(bool on, float duration) override;

 private:
  // The view, or null once the main scene that holds it has gone (a view that is a
  // component is held by handle: at shutdown the main scene may go before this level).
  IThermalView* View() const { return _viewIsObject ? _viewHandle.Get() : _d.View; }

  Deps _d;
  eng::Handle<IThermalView> _viewHandle;
  bool _viewIsObject = false;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<bool> _isThermal{false};
};

}  // namespace game
