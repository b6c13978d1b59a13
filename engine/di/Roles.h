// The service roles a scope drives by itself. A class takes a role by deriving from its
// interface; the scope that made the object calls it (see Container.h for when). The
// disposable role is eng::IDisposable, the same interface subscriptions use, so a service
// that ends its subscriptions in Dispose needs nothing else.
#pragma once

#include "engine/core/Disposable.h"

namespace eng {

// Called once, after the whole scope is wired and before any scene component of it starts.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// Called every frame in FramePhase::Tick, after the components' regular update.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

// Called every frame in FramePhase::LateTick, after the components' after-update.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

}  // namespace eng
