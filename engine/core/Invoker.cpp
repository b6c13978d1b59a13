/*
 * Keeps delayed calls in one list and runs the due ones from an engine hook on the Streams phase.
 * Invoke appends, the cancel methods only mark entries, and Run alone erases, so its indexes stay
 * good while a running call schedules or cancels others.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

Invoker::Invoker(Engine& engine) : _engine(engine) {
  _hook = engine.AddHook(FramePhase::Streams, [this] { Run(); }, 100);
}

Invoker::~Invoker() { _engine.RemoveHook(_hook); }

void Invoker::Invoke(Component& owner, std::string operation, float delaySeconds, std::function<void()> call) {
  // A negative delay counts as zero; asked for at 10 s with a delay of 2.5, a call falls due at
  // 12.5.
  _calls.push_back({Handle<Component>(&owner), std::move(operation), Time::TimeSinceStart() + std::max(0.f, delaySeconds), std::move(call)});
}

void Invoker::CancelInvoke(const Component& owner, std::string_view operation) {
  for (auto& c : _calls)
    if (c.Owner.Get() == &owner && c.Operation == operation) c.Cancelled = true;
}

void Invoker::CancelAll(const Component& owner) {
  for (auto& c : _calls)
    if (c.Owner.Get() == &owner) c.Cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(_calls.begin(), _calls.end(),
                     [&](const Call& c) { return !c.Cancelled && c.Owner.Get() == &owner && c.Operation == operation; });
}

void Invoker::Run() {
  const double now = Time::TimeSinceStart();
  // Calls made while running are kept for a later frame: a zero delay never re-enters.
  const size_t n = _calls.size();
  for (size_t i = 0; i < n; ++i) {
    Call& c = _calls[i];
    if (c.Cancelled) continue;
    Component* owner = c.Owner.Get();
    // Tested before the due time, so a call with time left is dropped too once a run finds its
    // object inactive.
    if (!owner || !owner->GetGameObject() || !owner->GetGameObject()->IsActiveInHierarchy()) {
      c.Cancelled = true;
      continue;
    }
    if (c.Due > now) continue;
    // Marked before fn runs, so IsInvoking is already false inside the call unless it is scheduled
    // again.
    c.Cancelled = true;
    auto fn = std::move(c.Fn);
    fn();  // may push new calls; `c` is not touched after this
  }
  _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.Cancelled; }), _calls.end());
}

}  // namespace eng
