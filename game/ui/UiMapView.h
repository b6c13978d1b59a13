// UiMapView: the mission map screen: the next main mission's panel, the special modes'
// locked panel, and the button into the arsenal. IUiMapView is what its controller sees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/config/ConfigEnums.h"

namespace game {

struct MapConfig;

class IUiMapView {
 public:
  virtual ~IUiMapView() = default;
  virtual const eng::IObservable<eng::Unit>& OnGoArsenal() const = 0;
  virtual void SetArsenalButtonActive(bool active) = 0;
  virtual void SetMainMissionInfo() = 0;
  virtual void SetSpecialMissionInfo(EGameMode mode) = 0;
};

class UiMapView : public eng::Component, public IUiMapView, public eng::IInjectable {
 public:
  eng::Handle<eng::Button> GoArsenalButton;
  eng::Handle<eng::GameObject> GoArsenalObject;
  eng::Handle<eng::GameObject> MainMissionPanel;
  eng::Handle<eng::GameObject> SpecialMissionPanel;
  eng::Handle<eng::Text> ModeName, SpecialLevelInfo, LockInfo;
  eng::Handle<eng::Image> MissionImage;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnGoArsenal() const override { return _onGoArsenal; }
  void SetArsenalButtonActive(bool active) override;
  void SetMainMissionInfo() override;
  void SetSpecialMissionInfo(EGameMode mode) override;

 private:
  const MapConfig* _mapConfig = nullptr;
  eng::ReactiveCommand<> _onGoArsenal;
};

}  // namespace game
