// Timer: a pausable countdown on game time (slows and stops with the time scale) or on
// real time. A new timer is ready at once.
#pragma once

#include <optional>

namespace game {

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual bool IsReady() const = 0;
  // 0..1 of the duration elapsed; 1 when the duration is 0 or less.
  virtual float Progress() const = 0;
  virtual void Set(float duration) = 0;
  // No value: never ready, infinitely long.
  virtual void Set(std::optional<float> duration) = 0;
  virtual void Add(float duration) = 0;
  virtual void SetDuration(float duration) = 0;
  virtual void Reset() = 0;
  virtual void Pause() = 0;
  virtual void Unpause() = 0;
  virtual bool IsPaused() const = 0;
};

class Timer final : public ITimer {
 public:
  explicit Timer(bool isUnscaled = false) : _isUnscaled(isUnscaled) {}

  bool IsReady() const override;
  float Progress() const override;
  void Set(float duration) override;
  void Set(std::optional<float> duration) override;
  void Add(float duration) override;
  void SetDuration(float duration) override;
  void Reset() override;
  void Pause() override;
  void Unpause() override;
  bool IsPaused() const override { return _t_Paused.has_value(); }

 private:
  double Now() const;
  double PausableTime() const { return _t_Paused ? *_t_Paused : Now(); }

  bool _isUnscaled;
  double _t_Bgn = 0;
  double _t_End = 0;
  std::optional<double> _t_Paused;
  double _duration = 0;
};

}  // namespace game
