// UiUpgradeView: one stat row of the upgrade panel: the value text, the bar with the
// current level and the gain or loss of the next one, the mission's requirement marker,
// and a light that flies along the bar and bursts when the stat improves.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The requirement marker of a stat row.
enum class EArsenalUpgradeState : int { None = 0, Normal = 1, Warning = 2, Complete = 3 };

class IUiUpgradeView {
 public:
  virtual ~IUiUpgradeView() = default;
  virtual void SetCurrentValue(const std::string& text) = 0;
  virtual void SetCurLevelFill(float fill) = 0;
  virtual void SetIncreaseFill(float fill) = 0;
  virtual void SetBarsActive(bool isActive, bool isIncrease) = 0;
  virtual void SetDecreaseFill(float cur01, float next01) = 0;
  virtual void SetUpgradeState(EArsenalUpgradeState state) = 0;
  virtual void SetProposedValue(int value) = 0;
  virtual void SetComparisonActive(bool active) = 0;
  virtual void PlayUpgradeTween() = 0;
  virtual void SetOrder(int order) = 0;
};

class UiUpgradeView : public eng::Component, public IUiUpgradeView {
 public:
  eng::Handle<eng::Text> Name, CurrentLevelText;
  eng::Handle<eng::Image> CurLevelFill, IncrementFill, DecrementFill;
  eng::Handle<eng::GameObject> Increment, Decrement;
  eng::Handle<eng::RectTransform> Green, Red, RedMain, From, To;
  eng::Handle<eng::GameObject> Normal, Warning, ProposedWarn, ProposedComplete, Comparisons;
  eng::Handle<eng::Text> ProposedVal;
  eng::Color WarnColor{1.f, 0.6f, 0.1f, 1.f}, CompleteColor{0.3f, 0.85f, 0.35f, 1.f};
  // The flight's light and its burst, one pair per slot.
  eng::Handle<eng::RectTransform> ParticleTrail1, ParticleTrail2, ParticleExplo1, ParticleExplo2;
  eng::Handle<eng::RectTransform> ShakePivot;
  float UpgradeTweenDur = 0.4f, TweenDelayMpl = 8.f;
  eng::AnimationCurve UpgradeTweenEase;
  float ShakeTweenDur = 0.25f, ShakeTweenStrength = 6.f;
  int ShakeTweenVibrato = 10;
  float ShakeTweenRandomness = 90.f;

  void OnCreate() override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;

  void SetCurrentValue(const std::string& text) override;
  void SetCurLevelFill(float fill) override;
  void SetIncreaseFill(float fill) override;
  void SetBarsActive(bool isActive, bool isIncrease) override;
  void SetDecreaseFill(float cur01, float next01) override;
  void SetUpgradeState(EArsenalUpgradeState state) override;
  void SetProposedValue(int value) override;
  void SetComparisonActive(bool active) override;
  void PlayUpgradeTween() override;
  void SetOrder(int order) override { _order = order; }

  // Which slots have a flight running (for the screen's tests and tools).
  bool IsFlying(int slot) const { return (slot == 0 ? _particleSequence1 : _particleSequence2).IsPlaying(); }

 private:
  // The bar's length in the row's own units: the ends' local x apart.
  float BarLength() const;
  eng::Sequence Flight(eng::Handle<eng::RectTransform> trail, eng::Handle<eng::RectTransform> burst, int slot);

  int _order = 0;
  eng::Sequence _particleSequence1, _particleSequence2;
  float _flight[2] = {0.f, 0.f};
  float _shake = 0.f;
  eng::Vec2 _shakeRest{0.f};
};

}  // namespace game
