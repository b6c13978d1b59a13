// UiFireButtonView and UiFireButtonController: the fire button's picture, the assault
// rifle's on M16 levels and the sniper's control crosshair otherwise, set as each level
// starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/ui/Graphic.h"

namespace game {

struct LevelSettings;
struct UiConfig;

class IUiFireButtonView {
 public:
  virtual ~IUiFireButtonView() = default;
  virtual void SetImage(bool isM16) = 0;
};

class UiFireButtonView : public eng::Component, public IUiFireButtonView, public eng::IInjectable {
 public:
  eng::Handle<eng::Image> ButtonImage;

  void Inject(eng::Injector& in) override;
  void SetImage(bool isM16) override;
  void Describe(eng::Fields& f) override;

 private:
  const UiConfig* _uiConfig = nullptr;
};

class UiFireButtonController final : public eng::IInitializable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;

 private:
  IUiFireButtonView* _view = nullptr;
  const LevelSettings* _levelSettings = nullptr;
};

}  // namespace game
