// UiHeroHpView and UiHeroHpController: the hero's health as a percentage without the sign.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/ui/Graphic.h"

namespace game {

class HeroState;

class IUiHeroHpView {
 public:
  virtual ~IUiHeroHpView() = default;
  // Takes a percentage on the 0 to 100 scale, not a 0 to 1 share.
  virtual void SetValue(float percent) = 0;
};

class UiHeroHpView : public eng::Component, public IUiHeroHpView {
 public:
  eng::Handle<eng::Text> Value;
  void SetValue(float percent) override;
  void Describe(eng::Fields& f) override;
};

class UiHeroHpController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  // This and the view are optional: if either is null after Inject, Initialize subscribes to
  // nothing.
  HeroState* _heroState = nullptr;
  IUiHeroHpView* _uiHeroHpView = nullptr;
  // Holds the health subscriptions. Their handlers capture the controller, so Dispose has to end
  // them before it is destroyed.
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
