// The social SDK as the prototype sees it, and the component that reports an app
// activation when its scene starts. LoggingSocialSdk is the stand-in until a real SDK
// is bound: it initialises at once and records what it was told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"

namespace game::proto {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
};

class LoggingSocialSdk final : public ISocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  const std::vector<std::string>& Reports() const { return _reports; }

 private:
  bool _initialized = false;
  std::vector<std::function<void()>> _waiting;
  std::vector<std::string> _reports;
};

class SocialActivation final : public eng::Component, public eng::IInjectable {
 public:
  // Needs ISocialSdk (optional: without one, nothing is reported).
  void Inject(eng::Injector& in) override { _sdk = in.TryGet<ISocialSdk>(); }
  void OnCreate() override;

 private:
  ISocialSdk* _sdk = nullptr;
};

}  // namespace game::proto
