/*
 * Gives scripted steps their shared parts: a closing delay, label text and a way to run one step
 * by itself. A step's index is its object's place among its siblings, so reordering them renumbers
 * the steps.
 */
#include "game/prototype/CommonScenario.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game::proto {

void CommonScenario::Describe(eng::Fields& f) {
  f.Field("wait", _wait);
  f.Field("delayAfter", _delayAfter);
}

eng::Routine CommonScenario::CommonTail() {
  // Even a zero delay waits one frame, so the tail doesn't finish within the frame it began.
  if (_delayAfter < 0.001f) co_await eng::WaitFrames(1);
  else co_await eng::WaitSeconds(_delayAfter);
}

int CommonScenario::Index() const { return static_cast<int>(GetGameObject()->SiblingIndex()); }

std::string CommonScenario::WaitSuffix() const { return _wait ? fmt::format("wait, delay {}", _delayAfter) : std::string("no-wait"); }

double CommonScenario::GameTime() { return eng::Time::TimeSinceStart(); }

std::string CommonScenario::ObjectName() const { return GetGameObject()->GetName(); }

void CommonScenario::ApplyLabel() { GetGameObject()->SetName(Label()); }

eng::RoutineHandle CommonScenario::RunAlone() { return eng::StartRoutine(this, GetRoutine()); }

}  // namespace game::proto
