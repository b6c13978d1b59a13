// IVeil: the full-screen fade that covers level changes. Implemented by Veil.
#pragma once

#include <functional>

namespace game {

class IVeil {
 public:
  virtual ~IVeil() = default;
  virtual void DoVeil(std::function<void()> onComplete) = 0;
  virtual void DoUnveil() = 0;
};

// IUiLoading: the loading screen; also replays a timed fake loading bar.
class IUiLoading {
 public:
  virtual ~IUiLoading() = default;
  virtual void SetFakeLoading(std::function<void()> onComplete) = 0;
};

}  // namespace game
