// AgentAnimatorBase: picks an agent's animation from an ordered list of wishes. The first
// entry whose condition holds plays; a lower entry never interrupts a higher one. Loops
// stay current until something above them is wanted or their own wish drops; a one-shot
// starts, clears its wish and leaves the loop that was current in charge (the animation
// controller leads back from the one-shot state by itself).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"

namespace eng {
class Animator;
}

namespace game {

struct AnimationConfig;

struct AnimPriority {
  std::string Anim;  // animation state name
  float TransitionDuration = 0.f;
  bool Condition = false;    // this entry wants to play
  bool SilentReset = false;  // a one-shot: clears its wish once started
};

// (anim, isShot): raised each time an entry starts playing.
using AnimationChange = std::pair<std::string, bool>;

class AgentAnimatorBase : public eng::Component, public eng::IInjectable {
 public:
  eng::ReactiveCommand<AnimationChange> OnAnimationChange;

  void Inject(eng::Injector& in) override;
  void OnLateUpdate() override { PlaySelected(); }

  // Appended below everything added so far.
  void AddPriority(std::string anim, float transitionDuration, bool condition, bool silentReset);
  // Without a condition the loop is always wanted; with one, every value becomes its wish
  // (properties deliver their current value at once).
  void AddLoop(std::string anim, float transitionDuration, const eng::IObservable<bool>* condition = nullptr);
  // Every event of the trigger wishes the one-shot.
  void AddShot(std::string anim, float transitionDuration, const eng::IObservable<eng::Unit>& trigger);
  // The first entry of that name; a name not in the list is a programming error.
  void OnConditionUpdated(const std::string& anim, bool condition);
  void UpdateIndexToPlay();

  // One selection pass (each frame after all updates).
  void PlaySelected();

  const std::vector<AnimPriority>& Priorities() const { return _priorities; }
  int IndexToPlay() const { return _indexToPlay; }
  int CurrentIndex() const { return _currentIndex; }
  // For bodies wired by hand.
  void SetAnimator(eng::Animator* animator, const AnimationConfig* config) {
    _animator = animator;
    _animConfig = config;
  }

 protected:
  eng::Animator* _animator = nullptr;
  const AnimationConfig* _animConfig = nullptr;
  std::vector<AnimPriority> _priorities;
  int _indexToPlay = -1;
  int _currentIndex = -1;
};

}  // namespace game
