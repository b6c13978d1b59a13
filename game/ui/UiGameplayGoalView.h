// UiGameplayGoalView and UiGameplayGoalController: the HUD's mission goal: the first goal
// of the level with its target portrait and, when the goal names more than one unit, a
// "killed/total" counter; the check icon and a shaded portrait once every one is dead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/ui/Graphic.h"

namespace game {

class IGcLevel;
class IUnitFacade;
struct LevelsConfig;

class IUiGameplayGoalView {
 public:
  virtual ~IUiGameplayGoalView() = default;
  virtual void SetActive(bool active) = 0;
  virtual void SetActiveCheckIcon(bool active) = 0;
  virtual void SetAvatar(const std::string& sprite) = 0;
  virtual void SetCount(const std::string& count) = 0;
  virtual void ShowHideCount(bool show) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetIconShading(bool shaded) = 0;
};

class UiGameplayGoalView : public eng::Component, public IUiGameplayGoalView {
 public:
  eng::Handle<eng::Text> GoalText, CountText;
  eng::Handle<eng::Image> Avatar, AvatarMask, Background;
  eng::Handle<eng::GameObject> CheckIcon;
  eng::Color ShadingColor{0.35f, 0.35f, 0.35f, 1.f};

  void SetActive(bool active) override { GetGameObject()->SetActive(active); }
  void SetActiveCheckIcon(bool active) override;
  void SetAvatar(const std::string& sprite) override;
  void SetCount(const std::string& count) override;
  // Also switches the portrait's mask on and the background white with the counter, off
  // and black without it.
  void ShowHideCount(bool show) override;
  void SetText(const std::string& text) override;
  void SetIconShading(bool shaded) override;
  void Describe(eng::Fields& f) override;
};

// One per level: counts the deaths of the units of goal 0 onto every goal view.
class UiGameplayGoalController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void ShowCount(int killed, int total);

  std::vector<IUiGameplayGoalView*> _uiGoalViews;
  std::vector<IUnitFacade*> _enemies;
  IGcLevel* _gcLevel = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  int _killed = 0;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
