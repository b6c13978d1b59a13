// Input: the main scene's key states, fed by every Sensor of the main scene. Several
// sensors may share a key; the last change wins.
#pragma once

#include <vector>

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/input/IInput.h"

namespace game {

class Sensor;

class Input final : public IInput, public eng::IInitializable, public eng::IDisposable {
 public:
  Input() = default;
  explicit Input(std::vector<Sensor*> sensors) : _sensors(std::move(sensors)) {}
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  eng::ReactiveProperty<ETouchType>& CurTouchType() override { return _curTouchType; }
  eng::ReactiveCommand<eng::Vec2>& OnDrag() override { return _onDrag; }
  eng::ReactiveCommand<>& OnZoomOut() override { return _onZoomOut; }
  const std::map<EKey, eng::ReactiveProperty<bool>>& Keys() const override { return _keys; }

 private:
  std::vector<Sensor*> _sensors;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<ETouchType> _curTouchType{ETouchType::None};
  eng::ReactiveCommand<eng::Vec2> _onDrag;
  eng::ReactiveCommand<> _onZoomOut;
  std::map<EKey, eng::ReactiveProperty<bool>> _keys;
};

}  // namespace game
