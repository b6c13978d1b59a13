/*
 * Plays the SoundController of its own object on a button click while enabled; it is looked up at
 * each click, so without one the click is silent.
 */
#include "game/props/UiClickSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/props/SoundController.h"

namespace game {

void UiClickSound::OnEnable() {
  _subscription += eng::UiSystem::Get().OnAnyButtonClick().Subscribe([this](const eng::Unit&) {
    if (auto* sound = GetGameObject()->GetComponent<SoundController>()) sound->PlaySound();
  });
}

void UiClickSound::OnDisable() { _subscription.Clear(); }

}  // namespace game
