// SafeArea: fits its UI rectangle to the device's safe area when it starts.
// SafeBottomPanel: makes a bottom bar taller so it reaches past the bottom inset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace game {

class SafeArea : public eng::Component {
 public:
  eng::Rect SafeAreaRect;  // the last safe area applied, in pixels
  void OnStart() override;
  void Describe(eng::Fields&) override {}
};

class SafeBottomPanel : public eng::Component {
 public:
  void OnStart() override;
  void Describe(eng::Fields&) override {}
};

}  // namespace game
