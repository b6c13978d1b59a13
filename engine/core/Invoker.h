// Invoker: calls scheduled on a component by operation name, after a delay in game time
// (scaled; they wait while the game is frozen). A call is dropped when its component is
// destroyed or its object stops being active, and can be cancelled by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace eng {

class Invoker final : public EngineSubsystem {
 public:
  explicit Invoker(Engine& engine);
  ~Invoker() override;
  static Invoker& Get() { return Engine::Get().GetSubsystem<Invoker>(); }

  void Invoke(Component& owner, std::string operation, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view operation);
  void CancelAll(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view operation) const;

 private:
  struct Call {
    Handle<Component> Owner;
    std::string Operation;
    double Due;
    std::function<void()> Fn;
    bool Cancelled = false;
  };
  void Run();

  Engine& _engine;
  std::vector<Call> _calls;
  HookId _hook;
};

}  // namespace eng
