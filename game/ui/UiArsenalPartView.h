// UiArsenalPartView: one part of the arsenal's parts list: its button, the level strip
// (a white stroke per level owned, a green one on the next level to buy, the slots of the
// levels the part has), the highlight looks and the little bounce and glow sweep when
// the part is upgraded.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/ArsenalSelectionData.h"

namespace game {

class IUiArsenalPartView {
 public:
  virtual ~IUiArsenalPartView() = default;
  virtual const eng::IObservable<eng::Unit>& OnClick() const = 0;
  virtual void SetSelection(EArsenalSelectionState state) = 0;
  // White strokes below `owned`, the green one at `next` (-1: none), slots below `levels`.
  virtual void SetStrokes(int owned, int next, int levels) = 0;
  virtual void PlayUpgradedTween() = 0;
};

class UiArsenalPartView : public eng::Component, public IUiArsenalPartView {
 public:
  eng::Handle<eng::Button> Button;
  std::vector<eng::Handle<eng::GameObject>> WhiteStrokes, GreenStrokes, Slots;
  std::vector<ArsenalSelectionData> PartDatas;
  float GlowFrom = -1.f, GlowTo = 1.f, GlowDur = 0.5f;
  eng::AnimationCurve GlowEase;
  float GlowPlace = 0.f, ScaleTo = 1.1f, ScaleDur = 0.12f;
  eng::AnimationCurve ScaleEase;
  eng::Handle<eng::RawImage> Glow;

  void OnCreate() override;
  void OnDisable() override { _upgradedSequence.Kill(true); }
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnClick() const override { return _onClick; }
  void SetSelection(EArsenalSelectionState state) override { ShowSelection(PartDatas, state); }
  void SetStrokes(int owned, int next, int levels) override;
  void PlayUpgradedTween() override;
  bool IsPlayingUpgraded() const { return _upgradedSequence.IsPlaying(); }

 private:
  eng::ReactiveCommand<> _onClick;
  eng::Sequence _upgradedSequence;
  float _glowX = 0.f;
};

}  // namespace game
