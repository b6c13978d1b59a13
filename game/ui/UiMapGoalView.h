// UiMapGoalView and UiMapGoalController: the map's mission goal: the first goal of the
// current level's entry, its text and target portrait, on every goal view alike.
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
struct LevelsConfig;

class IUiMapGoalView {
 public:
  virtual ~IUiMapGoalView() = default;
  virtual void SetActive(bool active) = 0;
  virtual void SetMissionGoal(const std::string& goal) = 0;
  virtual void SetAvatar(const std::string& sprite) = 0;
};

class UiMapGoalView : public eng::Component, public IUiMapGoalView {
 public:
  eng::Handle<eng::Text> MissionGoalText;
  eng::Handle<eng::Image> Avatar;

  void SetActive(bool active) override { GetGameObject()->SetActive(active); }
  void SetMissionGoal(const std::string& goal) override;
  void SetAvatar(const std::string& sprite) override;
  void Describe(eng::Fields& f) override;
};

class UiMapGoalController final : public eng::IInitializable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;

 private:
  std::vector<IUiMapGoalView*> _uiGoalViews;
  IGcLevel* _gcLevel = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
};

}  // namespace game
