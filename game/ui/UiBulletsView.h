// UiBulletsView: the ammunition counter: the sniper's "07" with its reload fill, or the
// assault rifle's "x30" with its own; one group shows at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

class IUiBulletsView {
 public:
  virtual ~IUiBulletsView() = default;
  virtual void SetIsReload(bool reload) = 0;
  virtual void SetReloadFill(float fill) = 0;
  virtual void SetCurCount(int count) = 0;
  virtual void SetIsReloadM16(bool reload) = 0;
};

class UiBulletsView : public eng::Component, public IUiBulletsView {
 public:
  eng::Handle<eng::GameObject> ParentNormal;
  eng::Handle<eng::Text> BulletsCount;
  eng::Handle<eng::GameObject> ParentReload, ParentM16Reload;
  eng::Handle<eng::Image> ReloadFill, ReloadFillM16;
  eng::Handle<eng::GameObject> ParentM16;
  eng::Handle<eng::Text> BulletsM16Count;

  void SetIsReload(bool reload) override;
  void SetReloadFill(float fill) override;
  void SetCurCount(int count) override;
  void SetIsReloadM16(bool reload) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
