/*
 * Brings the social SDK up if needed and reports one app activation when the component is created,
 * at once if the SDK is ready and otherwise from its initialisation callback.
 */
#include "game/prototype/SocialActivation.h"

#include "engine/core/Log.h"

namespace game::proto {

void LoggingSocialSdk::Init(std::function<void()> onInitialized) {
  if (onInitialized) _waiting.push_back(std::move(onInitialized));
  if (_waiting.size() > 1) return;  // already on its way
  _initialized = true;
  // The list is moved out first, so a callback that calls Init again does not change the vector
  // being iterated.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& fn : waiting) fn();
}

void LoggingSocialSdk::ActivateApp() {
  _reports.emplace_back("app activated");
  eng::Log::Info("Prototype", "social: app activated");
}

void SocialActivation::OnCreate() {
  if (!_sdk) return;
  if (_sdk->IsInitialized()) {
    _sdk->ActivateApp();
    return;
  }
  ISocialSdk* sdk = _sdk;
  _sdk->Init([sdk] { sdk->ActivateApp(); });
}

}  // namespace game::proto
