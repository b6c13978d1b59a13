// UiUnlock: the panel that announces the next unlock: its text in the header and its model
// in the showcase (and its picture) while the panel shows. The get button blocks the panel until it is next
// shown.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UiElem.h"

namespace game {

class IGameController;
class IGcUnlocks;
class IUiRenderActivator;

class UiUnlock : public UiElem {
 public:
  eng::Handle<eng::Button> GetButton;
  eng::Handle<eng::Text> HeaderText;
  // The unlock's picture, beside (or, with no showcase in the scene, instead of) its model.
  eng::Handle<eng::Image> Icon;

  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;

 private:
  IGameController* _gameController = nullptr;
  IGcUnlocks* _gcUnlocks = nullptr;
  IUiRenderActivator* _renderActivator = nullptr;
};

}  // namespace game
