// UiAdsPanel: the full-screen advertisement of this build's advertisement provider. Shown
// while the provider plays one, over every screen, with the seconds it still runs and a
// close button; closing ends it early and the provider tells the game on a later frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game {

class LocalAdsMediation;

class UiAdsPanel final : public eng::Component, public eng::IInjectable {
 public:
  eng::Handle<eng::GameObject> Panel;  // inactive while no advertisement plays
  eng::Handle<eng::Button> CloseButton;
  eng::Handle<eng::Text> Countdown;
  eng::Handle<eng::Text> Kind;  // "ADVERTISEMENT" or "REWARDED VIDEO"

  void Inject(eng::Injector& in) override;
  // The provider driven here (tests; the program's comes from the project scope).
  void SetMediation(LocalAdsMediation* mediation) { _mediation = mediation; }
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override { _lifetimeDisposables.Dispose(); }

 private:
  LocalAdsMediation* _mediation = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
