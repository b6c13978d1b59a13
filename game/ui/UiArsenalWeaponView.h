// UiArsenalWeaponView: one rifle of the arsenal's list: its button, name, the bought image
// or the lock, and the highlight looks (selected, in hand, both).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/ArsenalSelectionData.h"

namespace game {

class IUiArsenalWeaponView {
 public:
  virtual ~IUiArsenalWeaponView() = default;
  virtual const eng::IObservable<eng::Unit>& OnClick() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetBought(bool bought) = 0;
  virtual void SetSelection(EArsenalSelectionState state) = 0;
};

class UiArsenalWeaponView : public eng::Component, public IUiArsenalWeaponView {
 public:
  eng::Handle<eng::Button> Button;
  eng::Handle<eng::Text> Name;
  eng::Handle<eng::GameObject> BoughtImage, LockImage;
  std::vector<ArsenalSelectionData> WeaponDatas;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;
  const eng::IObservable<eng::Unit>& OnClick() const override { return _onClick; }
  void SetName(const std::string& name) override;
  void SetBought(bool bought) override;
  void SetSelection(EArsenalSelectionState state) override { ShowSelection(WeaponDatas, state); }

 private:
  eng::ReactiveCommand<> _onClick;
};

}  // namespace game
