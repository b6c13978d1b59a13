// MouseAndKeyboardControl: the prototype's device input as commands and one movement
// vector (x right, y forward; opposite keys cancel, up to √2 long, not normalised). The
// right button starts a drag: the cursor is locked and hidden, RMB_Pressed is raised a
// frame later, and mouse deltas and positions flow from the press on until the release.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/math/Math.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace game::proto {

class IInputManager;

class IMouseAndKeyboardControl {
 public:
  virtual ~IMouseAndKeyboardControl() = default;
  virtual eng::Vec2 MousePosBeforeLock() const = 0;
  virtual eng::ReactiveCommand<eng::Unit>& Fire() = 0;
  virtual eng::ReactiveCommand<eng::Unit>& Reload() = 0;
  virtual eng::ReactiveCommand<eng::Unit>& AimModeToggle() = 0;
  virtual eng::ReactiveCommand<eng::Unit>& RMB_Pressed() = 0;
  virtual eng::ReactiveCommand<eng::Unit>& RMB_Released() = 0;
  virtual eng::ReactiveCommand<eng::Vec2>& RMB_PositionChanged() = 0;
  virtual eng::ReactiveCommand<eng::Vec2>& RMB_DeltaChanged() = 0;
  virtual const eng::ReactiveProperty<eng::Vec2>& MoveDirection() const = 0;
};

class MouseAndKeyboardControl final : public IMouseAndKeyboardControl, public eng::IInitializable, public eng::IDisposable {
 public:
  explicit MouseAndKeyboardControl(IInputManager& input) : _inputManager(input) {}
  void Initialize() override;
  void Dispose() override;

  eng::Vec2 MousePosBeforeLock() const override { return _mousePosBeforeLock; }
  eng::ReactiveCommand<eng::Unit>& Fire() override { return _fire; }
  eng::ReactiveCommand<eng::Unit>& Reload() override { return _reload; }
  eng::ReactiveCommand<eng::Unit>& AimModeToggle() override { return _aimModeToggle; }
  eng::ReactiveCommand<eng::Unit>& RMB_Pressed() override { return _rmbPressed; }
  eng::ReactiveCommand<eng::Unit>& RMB_Released() override { return _rmbReleased; }
  eng::ReactiveCommand<eng::Vec2>& RMB_PositionChanged() override { return _rmbPositionChanged; }
  eng::ReactiveCommand<eng::Vec2>& RMB_DeltaChanged() override { return _rmbDeltaChanged; }
  const eng::ReactiveProperty<eng::Vec2>& MoveDirection() const override { return _moveDirection; }

 private:
  void StartDrag();
  void EndDrag();
  bool DragRunning() const { return _isTouching && !_waitTouch; }
  void AddMove(const eng::Vec2& delta) { _moveDirection.SetValue(_moveDirection.Value() + delta); }

  IInputManager& _inputManager;
  bool _isTouching = false;
  bool _waitTouch = false;
  eng::CompositeDisposable _disposables;
  eng::Vec2 _mousePosBeforeLock{0.f};
  eng::ReactiveCommand<eng::Unit> _fire, _reload, _aimModeToggle, _rmbPressed, _rmbReleased;
  eng::ReactiveCommand<eng::Vec2> _rmbPositionChanged, _rmbDeltaChanged;
  eng::ReactiveProperty<eng::Vec2> _moveDirection{eng::Vec2(0.f)};
  eng::Subject<eng::Unit> _pressNextFrame;
};

}  // namespace game::proto
