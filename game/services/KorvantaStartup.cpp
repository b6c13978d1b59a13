#include "game/services/KorvantaStartup.h"

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/services/KorvantaSDK.h"
#include "game/services/LocalAdsMediation.h"

namespace game {

KorvantaStartup::KorvantaStartup() : KorvantaStartup(eng::Settings::Instance()) {}

KorvantaStartup::KorvantaStartup(eng::Settings& settings)
    : _settings(settings),
      _mediation(std::make_unique<LocalAdsMediation>()),
      _sdk(std::make_unique<KorvantaSDK>(*_mediation, settings)) {}

KorvantaStartup::~KorvantaStartup() = default;

void KorvantaStartup::Initialize() { _sdk->Start(KorvantaSettings::FromSettings(_settings)); }

void KorvantaStartup::Tick() { _mediation->Tick(eng::Time::UnscaledTime()); }

}  // namespace game
