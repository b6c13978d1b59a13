// IGcUnlocks: the fixed track of rewards reached by level number. Implemented by GcUnlocks.
#pragma once

#include "game/config/EUnlock.h"
#include "game/config/UnlocksConfig.h"

namespace game {

class IGcUnlocks {
 public:
  virtual ~IGcUnlocks() = default;
  virtual const UnlockData& GetNextUnlockData() const = 0;
  virtual float GetNextUnlockProgress() const = 0;  // 0 .. 1
  virtual bool IsNextUnlockReached() const = 0;
  virtual bool HasUnlock(EUnlock unlock) const = 0;
  virtual void GiveNextUnlock() = 0;  // not saved here
  virtual int GetNextUnlockIndex() const = 0;
  virtual const UnlockData& GetPrevUnlockData() const = 0;  // an empty record before the first
  virtual EUnlock GetNextUnlock() const = 0;
};

}  // namespace game
