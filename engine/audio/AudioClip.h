// AudioClip: mono 16-bit PCM shared by the sources that play it. Made procedurally or
// read from a WAV file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  const std::vector<int16_t>& Samples() const { return _samples; }
  float Length() const { return _sampleRate > 0 ? static_cast<float>(_samples.size()) / _sampleRate : 0.f; }

  // Reads a PCM WAV (8 or 16 bit, mono or stereo, mixed down to mono). Null and an error
  // message on anything else or on a damaged file.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::vector<uint8_t>& bytes, std::string& error);

  // Backend data (a buffer id), owned by the audio system.
  uint32_t BackendHandle = 0;

 private:
  std::string _name;
  std::vector<int16_t> _samples;
  int _sampleRate;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace eng
