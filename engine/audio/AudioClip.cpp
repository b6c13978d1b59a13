/*
 * Turns WAV bytes into mono 16-bit clips. LoadWav reads the file with a cap of 64 MiB and hands
 * the bytes to FromWavBytes, which first walks the chunks and only then decodes, so the order of
 * the format and data chunks does not matter. Failures come back as null with a message in error,
 * and LoadWav puts the path in front of a parse failure.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/FileSystem.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

namespace {
// Assembled byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened first, since shifting 0x80 or more by 24 would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Walk the chunks; every size is checked against what is left.
  while (pos + 8 <= b.size()) {
    const uint32_t size = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    // Comparing with what is left avoids the wrap that body + size could have; the loop condition
    // guarantees body <= b.size().
    if (size > b.size() - body) {
      error = "chunk runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      if (U16(&b[body]) != 1) {
        error = "only PCM WAV files are supported";
        return nullptr;
      }
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = &b[body];
      dataSize = size;
    }
    // Odd chunks carry a pad byte: a size of 5 advances by 6.
    pos = body + size + (size & 1);
  }
  if (!data || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate <= 0 || rate > 192000) {
    error = "missing or unsupported fmt/data chunk";
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  // A partial last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames.
  const size_t frames = dataSize / frameBytes;
  std::vector<int16_t> samples(frames);
  for (size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) {
      const uint8_t* s = data + f * frameBytes + c * (bits / 8);
      // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
      sum += bits == 8 ? (static_cast<int>(s[0]) - 128) * 256 : static_cast<int16_t>(U16(s));
    }
    samples[f] = static_cast<int16_t>(sum / channels);
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (FileSystem::ReadWhole(path, 64u << 20, bytes, error) != FileStatus::Ok) return nullptr;
  auto clip = FromWavBytes(path, bytes, error);
  if (!clip) error = path + ": " + error;
  return clip;
}

}  // namespace eng
