// ReactiveConfig: base of tuning records that announce edits. Nothing fires OnChanged at
// run time; subscribers treat the record as changed once when they subscribe.
#pragma once

#include "engine/rx/ReactiveCommand.h"

namespace game {

struct ReactiveConfig {
  eng::ReactiveCommand<> OnChanged;
};

}  // namespace game
