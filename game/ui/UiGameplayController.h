// UiGameplayController: the gameplay HUD's controller, one per level on an object of its
// own. For now only the zoom slider's reset, which the zoom input follows.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/ui/IUiGameplayController.h"

namespace game {

class IUiGameplayView;

class UiGameplayController : public eng::Component, public IUiGameplayController, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void ResetZoomSlider() override;
  const eng::IObservable<eng::Unit>& OnResetZoom() const override { return _onResetZoom; }

 private:
  IUiGameplayView* _uiGameplayView = nullptr;
  eng::ReactiveCommand<> _onResetZoom;
};

}  // namespace game
