// UiWinScreen: the win screen. Each showing counts the level reward, the headshot bonus and
// their total up from 0 in real time ("$ 1 000"), then shows the next button; the first
// press blocks the panel and either runs a one-time override or moves to the next level.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/config/UnlocksConfig.h"
#include "game/ui/UiElem.h"

namespace game {

class IGameController;
class IGcUnlocks;
struct GameProfile;
struct UiConfig;
struct LevelsConfig;

class IUiWinScreen {
 public:
  virtual ~IUiWinScreen() = default;
  // The next press runs this instead of the normal continuation, once.
  virtual void OverrideNextButton(std::function<void()> onNext) = 0;
  virtual void Unblock() = 0;
};

class UiWinScreen : public UiElem, public IUiWinScreen {
 public:
  eng::Handle<eng::Button> NextButton;
  eng::Handle<eng::Text> LevelRewardText, TotalText, HeadshotsBonusText;
  eng::Handle<eng::Image> NextUnlockIcon, LevelImage;

  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnEnable() override;
  void Describe(eng::Fields& f) override;

  void OverrideNextButton(std::function<void()> onNext) override { _onNextOverride = std::move(onNext); }
  void Unblock() override { SetInteractable(true); }
  void OnNext();

  // "$ " and the amount in "N0" form; without the prefix for the total.
  static std::string AmountText(double amount, bool dollar);

 private:
  eng::Routine CountUp();
  eng::Routine Count(eng::Handle<eng::Text> text, int amount, bool dollar);

  IGameController* _gameController = nullptr;
  IGcUnlocks* _gcUnlocks = nullptr;
  GameProfile* _gameProfile = nullptr;
  const UiConfig* _uiConfig = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  int _levelReward = 0, _headshotReward = 0, _totalReward = 0;
  UnlockData _unlockData;
  std::function<void()> _onNextOverride;
};

}  // namespace game
