/*
 * Works in two stages. Subscriptions set conditions and UpdateIndexToPlay notes the first wanted
 * entry; PlaySelected then compares that index with the current one and starts a cross-fade.
 * Changes between two passes therefore lead to at most one cross-fade. Callbacks hold list
 * indices, so entries must not be removed or reordered.
 */
#include "game/units/AgentAnimatorBase.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "game/config/AnimationConfig.h"

namespace game {

void AgentAnimatorBase::Inject(eng::Injector& in) {
  _animator = in.TryGet<eng::Animator>();
  _animConfig = in.TryGet<AnimationConfig>();
}

void AgentAnimatorBase::AddPriority(std::string anim, float transitionDuration, bool condition, bool silentReset) {
  _priorities.push_back({std::move(anim), transitionDuration, condition, silentReset});
}

void AgentAnimatorBase::AddLoop(std::string anim, float transitionDuration, const eng::IObservable<bool>* condition) {
  // Taken before the entry is appended, so it is the new entry's index.
  const size_t index = _priorities.size();
  AddPriority(std::move(anim), transitionDuration, condition == nullptr, false);
  if (!condition) {
    UpdateIndexToPlay();
    return;
  }
  // By index: the list may grow (and move) after this subscription is made.
  _lifetimeDisposables += condition->Subscribe([this, index](const bool& wanted) {
    _priorities[index].Condition = wanted;
    UpdateIndexToPlay();
  });
}

void AgentAnimatorBase::AddShot(std::string anim, float transitionDuration, const eng::IObservable<eng::Unit>& trigger) {
  const size_t index = _priorities.size();
  AddPriority(std::move(anim), transitionDuration, false, true);
  _lifetimeDisposables += trigger.Subscribe([this, index](const eng::Unit&) {
    // The wish stays set until a pass starts the shot, so two triggers before that pass play it
    // once.
    _priorities[index].Condition = true;
    UpdateIndexToPlay();
  });
}

void AgentAnimatorBase::OnConditionUpdated(const std::string& anim, bool condition) {
  for (AnimPriority& p : _priorities) {
    if (p.Anim != anim) continue;
    p.Condition = condition;
    UpdateIndexToPlay();
    return;
  }
  throw std::out_of_range("AgentAnimatorBase: no animation entry named " + anim);
}

// With conditions false, true, true the result is 1. When none holds, the earlier index is kept
// and the last choice carries on.
void AgentAnimatorBase::UpdateIndexToPlay() {
  for (size_t i = 0; i < _priorities.size(); ++i) {
    if (_priorities[i].Condition) {
      _indexToPlay = static_cast<int>(i);
      return;
    }
  }
}

void AgentAnimatorBase::PlaySelected() {
  if (_indexToPlay < 0 || _indexToPlay == _currentIndex) return;
  AnimPriority& entry = _priorities[static_cast<size_t>(_indexToPlay)];
  if (_animator) _animator->CrossFadeInFixedTime(entry.Anim, entry.TransitionDuration);
  const AnimationChange change{entry.Anim, entry.SilentReset};
  if (entry.SilentReset) {
    entry.Condition = false;
    // With loop 2 current and shot 0 started, the index returns to 2. It then equals the current
    // one, so the next pass does not restart the loop.
    _indexToPlay = _currentIndex;
  } else {
    _currentIndex = _indexToPlay;
  }
  // Raised last and with a copied name, so a handler may change wishes or add entries without this
  // method overwriting or misreading them.
  OnAnimationChange.Execute(change);
}

}  // namespace game
