/*
 * Fills the win screen when it is enabled and runs its timed sequence as coroutines. OnEnable
 * stores the rewards in members before it starts CountUp, which launches one Count routine per
 * label and finally shows the next button. The panel's Interactable flag is the latch for OnNext,
 * and Unblock opens it again.
 */
#include "game/ui/UiWinScreen.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/core/GameController.h"
#include "game/economy/IGcUnlocks.h"
#include "game/profile/GameProfile.h"
#include "game/util/NumberFormat.h"
#include "game/ui/UiImages.h"

namespace game {

void UiWinScreen::Inject(eng::Injector& in) {
  UiElem::Inject(in);
  _gameController = in.TryGet<IGameController>();
  _gcUnlocks = in.TryGet<IGcUnlocks>();
  _gameProfile = in.TryGet<GameProfile>();
  _uiConfig = in.TryGet<UiConfig>();
  _levelsConfig = in.TryGet<LevelsConfig>();
}

std::string UiWinScreen::AmountText(double amount, bool dollar) { return (dollar ? "$ " : "") + NumberFormat::N0(amount); }

void UiWinScreen::OnCreate() {
  if (eng::Button* b = NextButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { OnNext(); });
}

void UiWinScreen::OnEnable() {
  if (eng::Button* b = NextButton.Get()) b->GetGameObject()->SetActive(false);
  // Without a profile the screen falls back to level 1, the first picture.
  const int level = _gameProfile ? _gameProfile->LevelNumber.Value() : 1;
  if (_levelsConfig && !_levelsConfig->Levels.empty()) {
    const int count = static_cast<int>(_levelsConfig->Levels.size());
    // Levels count from 1 and wrap round the list. With 5 levels, level 6 gives 5 % 5 = 0, the
    // first picture. Adding count before the second remainder keeps the index in range for a level
    // below 1: level 0 gives -1, then 4.
    SetImageSprite(LevelImage.Get(), _levelsConfig->Levels[static_cast<size_t>(((level - 1) % count + count) % count)].MissionImage);
  }
  // Kept in members because CountUp reads them again after its waits.
  _levelReward = _gameController ? _gameController->GetLevelReward() : 0;
  _headshotReward = _gameController ? _gameController->GetHeadshotsBonus() : 0;
  _totalReward = _levelReward + _headshotReward;
  if (_gcUnlocks) _unlockData = _gcUnlocks->GetNextUnlockData();
  SetImageSprite(NextUnlockIcon.Get(), _unlockData.Icon);
  eng::StartRoutine(this, CountUp());
}

eng::Routine UiWinScreen::Count(eng::Handle<eng::Text> text, int amount, bool dollar) {
  const float duration = _uiConfig ? _uiConfig->WinScreenRewardsDuration : 0.f;
  const double start = eng::Time::UnscaledTime();
  for (;;) {
    // A zero duration or a missing config gives t = 1 at once, which also avoids dividing by zero.
    const float t = duration > 0.f ? std::min(1.f, static_cast<float>(eng::Time::UnscaledTime() - start) / duration) : 1.f;
    // A record without an ease counts linearly rather than sitting at 0 until the end.
    const float eased = _uiConfig && !_uiConfig->WinScreenRewardsEase.Empty() ? _uiConfig->WinScreenRewardsEase.Evaluate(t) : t;
    // The label is looked up anew on each pass, because it may be gone after a wait. The last pass
    // ignores the ease and writes the exact amount, so a curve ending at 0.98 still finishes on
    // 100, not 98.
    if (eng::Text* label = text.Get())
      label->Content = AmountText(static_cast<double>(amount) * (t >= 1.f ? 1.f : eased), dollar);
    // Checked after the write, so the final amount is shown before the routine ends.
    if (t >= 1.f) co_return;
    co_await eng::NextFrame();
  }
}

eng::Routine UiWinScreen::CountUp() {
  // All three labels are zeroed up front; otherwise the later ones would show old text while they
  // wait for their turn.
  for (auto [text, dollar] : {std::pair{LevelRewardText, true}, std::pair{HeadshotsBonusText, true}, std::pair{TotalText, false}})
    if (eng::Text* label = text.Get()) label->Content = AmountText(0, dollar);
  const float between = _uiConfig ? _uiConfig->DelayBetweenShowElems : 0.f;
  const float beforeNext = _uiConfig ? _uiConfig->DelayBeforeNextAppear : 0.f;
  // Each count starts and the routine only waits the delay: a long count overlaps the next.
  eng::StartRoutine(this, Count(LevelRewardText, _levelReward, true));
  // With a delay of 0.5 s and a count of 1 s, the bonus starts when the level reward is halfway
  // through its time.
  co_await eng::WaitRealSeconds(between);
  eng::StartRoutine(this, Count(HeadshotsBonusText, _headshotReward, true));
  co_await eng::WaitRealSeconds(between);
  eng::StartRoutine(this, Count(TotalText, _totalReward, false));
  // This delay runs from the start of the total's count, so a delay shorter than the count shows
  // the button while the total is still moving.
  co_await eng::WaitRealSeconds(beforeNext);
  if (eng::Button* b = NextButton.Get()) b->GetGameObject()->SetActive(true);
}

void UiWinScreen::OnNext() {
  // Blocked at once: a second press before the next level does nothing.
  if (Group.Get() && !Group.Get()->Interactable) return;
  // Blocked before the action runs, so an override that calls Unblock has the last word.
  SetInteractable(false);
  if (_onNextOverride) {
    // The override is taken out and cleared before it is called, so an action that sets a new
    // override keeps it for the next press.
    auto action = std::move(_onNextOverride);
    _onNextOverride = nullptr;
    action();
    return;
  }
  if (_gameController) _gameController->WinSreen_OnNext();
}

void UiWinScreen::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_nextButton", NextButton);
  f.Field("_levelRewardText", LevelRewardText);
  f.Field("_totalText", TotalText);
  f.Field("_headshotsBonusText", HeadshotsBonusText);
  f.Field("_nextUnlockIcon", NextUnlockIcon);
  f.Field("_levelImage", LevelImage);
}

}  // namespace game
