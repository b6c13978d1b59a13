// UiMissionInfoView: a briefing panel: headline, mission text, reward and picture, with its
// start button. The map's panel and the "CONTRACT TO KILL" panel are both one of these.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace game {

class IUiMissionInfoView {
 public:
  virtual ~IUiMissionInfoView() = default;
  virtual const eng::IObservable<eng::Unit>& OnStart() const = 0;
  virtual void SetLevelNumber(const std::string& text) = 0;
  virtual void SetReward(const std::string& text) = 0;
  virtual void SetLevelInfo(const std::string& text) = 0;
  virtual void SetLevelImage(const std::string& sprite) = 0;
};

class UiMissionInfoView : public eng::Component, public IUiMissionInfoView {
 public:
  eng::Handle<eng::Text> LevelNumber, LevelInfo;
  eng::Handle<eng::Button> StartButton;
  eng::Handle<eng::Text> Reward;
  eng::Handle<eng::Image> LevelImage;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnStart() const override { return _onStart; }
  void SetLevelNumber(const std::string& text) override;
  void SetReward(const std::string& text) override;
  void SetLevelInfo(const std::string& text) override;
  void SetLevelImage(const std::string& sprite) override;

 private:
  eng::ReactiveCommand<> _onStart;
};

}  // namespace game
