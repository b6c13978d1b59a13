/*
 * Owns the local advertisement provider and the SDK built on it, starts the SDK from the settings,
 * and on each Tick passes on window events before advancing the provider.
 */
#include "game/services/KorvantaStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/platform/Settings.h"
#include "game/services/KorvantaSDK.h"
#include "game/services/LocalAdsMediation.h"

namespace game {

KorvantaStartup::KorvantaStartup() : KorvantaStartup(eng::Settings::Instance()) {}

// The provider is declared before the SDK, so it is built first and destroyed last; the SDK's
// destructor still has subscriptions on it to drop.
KorvantaStartup::KorvantaStartup(eng::Settings& settings)
    : _settings(settings),
      _mediation(std::make_unique<LocalAdsMediation>()),
      _sdk(std::make_unique<KorvantaSDK>(*_mediation, settings)) {}

KorvantaStartup::~KorvantaStartup() = default;

void KorvantaStartup::Initialize() { _sdk->Start(KorvantaSettings::FromSettings(_settings)); }

void KorvantaStartup::Tick() {
  if (eng::Engine::Exists())
    if (const eng::Window* window = eng::Engine::Get().FindSubsystem<eng::Window>()) OnWindowEvents(window->Events());
  // Runs after the window events, so a pause seen in this frame already holds back loading.
  _mediation->Tick(eng::Time::UnscaledTime());
}

void KorvantaStartup::OnWindowEvents(std::span<const eng::WindowEvent> events) {
  for (const eng::WindowEvent& e : events)
    if (e.Type == eng::WindowEventType::Paused || e.Type == eng::WindowEventType::Resumed)
      _sdk->OnApplicationPause(e.Type == eng::WindowEventType::Paused);
}

}  // namespace game
