// Emitter: spreads several emissions evenly inside one frame (a burst of shots in a
// long frame lands at its proper sub-frame times instead of all at once).
#pragma once

namespace game {

class IEmitter {
 public:
  virtual ~IEmitter() = default;
  virtual void SetTime(double time, double deltaTime) = 0;
  virtual bool CanEmit(double delay) const = 0;
  virtual void Emit(double delay) = 0;
  virtual double AccumulatedTime() const = 0;
};

struct Emitter final : IEmitter {
  // Start of a frame.
  void SetTime(double time, double deltaTime) override;
  // Whether one more emission `delay` after the last still falls inside this frame.
  bool CanEmit(double delay) const override;
  void Emit(double delay) override;
  // Time into the frame of the last emission.
  double AccumulatedTime() const override { return TimeLastEmit - Time; }

  double Time = 0;
  double DeltaTime = 0;
  double FrameTimeRemained = 0;
  double TimeLastEmit = 0;
};

}  // namespace game
