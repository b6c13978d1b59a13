/*
 * Shows one item of the parts list as it is told to, and passes its clicks out through a command
 * of its own. It holds no selection or level, only the running upgrade animation, of which there
 * is one at a time. Unset handles to strokes, slots, button and glow are skipped.
 */
#include "game/ui/UiArsenalPartView.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UiTweenEase.h"

namespace game {

void UiArsenalPartView::OnCreate() {
  // The sweep starts off the item's edge, so the glow is out of sight until it plays.
  if (eng::RawImage* g = Glow.Get()) g->UvRect = {GlowFrom, 0.f, 1.f, 1.f};
  if (eng::Button* b = Button.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onClick.Execute(); });
}

void UiArsenalPartView::SetStrokes(int owned, int next, int levels) {
  // With owned 2, next 2 and levels 4, white strokes 0 and 1, green stroke 2 and slots 0 to 3 are
  // on. Objects past those counts are switched off, so one item layout can serve parts with fewer
  // levels.
  for (size_t i = 0; i < WhiteStrokes.size(); ++i)
    if (eng::GameObject* go = WhiteStrokes[i].Get()) go->SetActive(static_cast<int>(i) < owned);
  for (size_t i = 0; i < GreenStrokes.size(); ++i)
    if (eng::GameObject* go = GreenStrokes[i].Get()) go->SetActive(static_cast<int>(i) == next);
  for (size_t i = 0; i < Slots.size(); ++i)
    if (eng::GameObject* go = Slots[i].Get()) go->SetActive(static_cast<int>(i) < levels);
}

void UiArsenalPartView::PlayUpgradedTween() {
  // The old run must end before the scale is read: a size taken in mid-bounce would become the new
  // rest size, and the item would grow with quick upgrades.
  _upgradedSequence.Kill(true);
  eng::Transform* t = GetTransform();
  const eng::Vec3 rest = t->GetLocalScale();
  // Two yoyo loops go out and back, so with the default values the item grows to 1.1 and returns
  // in 0.24 seconds.
  eng::Tween bounce = eng::tween::Scale(t, rest * ScaleTo, ScaleDur).SetLoops(2, eng::LoopType::Yoyo);
  SetTweenEase(bounce, ScaleEase);
  _upgradedSequence = eng::tween::MakeSequence();
  _upgradedSequence.Insert(0.f, bounce);
  if (Glow.Get()) {
    // A member and not a local, because the tween goes on changing it after this method has
    // returned.
    _glowX = GlowFrom;
    eng::Tween sweep = eng::tween::To(_glowX, GlowTo, GlowDur).OnUpdate([this] {
      if (eng::RawImage* g = Glow.Get()) g->UvRect = {_glowX, 0.f, 1.f, 1.f};
    });
    SetTweenEase(sweep, GlowEase);
    // GlowPlace is the sweep's start time within the sequence; at 0 it starts together with the
    // bounce.
    _upgradedSequence.Insert(GlowPlace, sweep);
  }
  _upgradedSequence.SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
}

void UiArsenalPartView::Describe(eng::Fields& f) {
  // The quoted keys are separate from the member names, so renaming a member leaves its key
  // unchanged.
  f.Field("_button", Button);
  f.Field("_whiteStrokes", WhiteStrokes);
  f.Field("_greenStrokes", GreenStrokes);
  f.Field("_slots", Slots);
  f.Field("_partDatas", PartDatas);
  f.Field("_glowFrom", GlowFrom);
  f.Field("_glowTo", GlowTo);
  f.Field("_glowDur", GlowDur);
  f.Field("_glowEase", GlowEase);
  f.Field("_glowPlace", GlowPlace);
  f.Field("_scaleTo", ScaleTo);
  f.Field("_scaleDur", ScaleDur);
  f.Field("_scaleEase", ScaleEase);
  f.Field("_glow", Glow);
}

}  // namespace game
