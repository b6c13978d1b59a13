// WeakWeaponPopupView: the warning before a mission that the rifle in hand falls short:
// up to three rows of what the mission asks, a play-anyway button, an improve button that
// stays in the arsenal, and an exit button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game {

struct WeakWeaponPopupData {
  eng::Handle<eng::GameObject> Object;
  eng::Handle<eng::Text> Text;

  void Describe(eng::Fields& f) {
    f.Field("Object", Object);
    f.Field("Text", Text);
  }
};

class IWeakWeaponPopupView {
 public:
  virtual ~IWeakWeaponPopupView() = default;
  virtual const eng::IObservable<eng::Unit>& OnExit() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnPlay() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnImprove() const = 0;
  // Row `number` reads "{name} {value}".
  virtual void SetProposed(const std::string& name, int value, int number) = 0;
  virtual void Clear() = 0;
  virtual void ShowHide(bool show) = 0;
};

class WeakWeaponPopupView : public eng::Component, public IWeakWeaponPopupView {
 public:
  eng::Handle<eng::Button> ExitButton, PlayButton, ImproveButton;
  std::vector<WeakWeaponPopupData> Proposals;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;
  const eng::IObservable<eng::Unit>& OnExit() const override { return _onExit; }
  const eng::IObservable<eng::Unit>& OnPlay() const override { return _onPlay; }
  const eng::IObservable<eng::Unit>& OnImprove() const override { return _onImprove; }
  void SetProposed(const std::string& name, int value, int number) override;
  void Clear() override;
  void ShowHide(bool show) override { GetGameObject()->SetActive(show); }

 private:
  eng::ReactiveCommand<> _onExit, _onPlay, _onImprove;
};

}  // namespace game
