// Haptics: short rumble pulses where a haptic device exists, nothing elsewhere. A global
// flag turns them off. Every pulse asked for is counted, device or not.
#pragma once

#include <cstdint>

namespace eng {

enum class HapticPulse { Light, Medium };

class Haptics {
 public:
  static Haptics& Instance();
  void Pulse(HapticPulse kind);
  bool Enabled = true;
  bool HasDevice() const { return _device != nullptr; }
  int PulseCount() const { return _pulses; }
  // Opens the first haptic device (the windowed program calls this after SDL starts).
  void OpenDevice();
  ~Haptics();

 private:
  void* _device = nullptr;
  int _pulses = 0;
};

}  // namespace eng
