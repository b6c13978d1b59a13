// IRemoteSettingsService: the remote key/value settings side of the analytics service,
// which is all the game asks of it.
#pragma once

#include <string>

#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

namespace game {

class IRemoteSettingsService {
 public:
  virtual ~IRemoteSettingsService() = default;
  virtual bool IsRemoteSettingsReady() const = 0;
  // Fires each time the remote settings are (re)delivered.
  virtual const eng::IObservable<eng::Unit>& OnRemoteSettingsUpdated() const = 0;
  // The remote string of key, or defaultValue when the key has none.
  virtual std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const = 0;
};

}  // namespace game
