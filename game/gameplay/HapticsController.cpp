/*
 * Turns changes in the cartridge count, the UI state and purchases into light pulses through
 * IHaptics. EngineHaptics keeps no state of its own: the switch lives in the engine's single
 * instance. IHaptics must be injected before Initialize, while a missing source merely loses its
 * pulse.
 */
#include "game/gameplay/HapticsController.h"

#include "engine/platform/Haptics.h"
#include "game/economy/IGcUpgrades.h"
#include "game/gameplay/HeroState.h"
#include "game/ui/UiNavigator.h"

namespace game {

bool EngineHaptics::IsActive() const { return eng::Haptics::Instance().Enabled; }
void EngineHaptics::SetActive(bool active) { eng::Haptics::Instance().Enabled = active; }
void EngineHaptics::Light() { eng::Haptics::Instance().Pulse(eng::HapticPulse::Light); }
void EngineHaptics::Medium() { eng::Haptics::Instance().Pulse(eng::HapticPulse::Medium); }

void HapticsController::Inject(eng::Injector& in) {
  _haptics = in.Get<IHaptics>();
  _heroState = in.TryGet<HeroState>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _upgrades = in.TryGet<IGcUpgrades>();
}

void HapticsController::Initialize() {
  _haptics->SetActive(true);
  // The remembered count starts at 0, so a first value of 5 is no drop and stays silent; 5 to 4
  // pulses, and 0 to 5 does not.
  if (_heroState)
    _lifetimeDisposables += _heroState->BulletsCur.Subscribe([this, before = 0](const int& now) mutable {
      if (now < before) _haptics->Light();  // a shot; a refill goes up and says nothing
      before = now;
    });
  if (_uiNavigator)
    _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& state) {
      if (state == EUiState::Gameplay) _haptics->Light();
    });
  if (_upgrades) _lifetimeDisposables += _upgrades->OnBought().Subscribe([this](const WeaponPurchase&) { _haptics->Light(); });
}

}  // namespace game
