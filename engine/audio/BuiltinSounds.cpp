// The built-in sound set, synthesised at first use: noise bursts shaped by envelopes and
// filters, a few tones. Good enough to play with until recorded sounds exist.
#include <cmath>
#include <map>

#include "engine/audio/AudioSystem.h"

namespace eng {
namespace {

constexpr int kRate = 22050;

// A xorshift generator giving values from about -1 to 1. The seed must not be zero: the state
// would stay zero and each call would return -1. Fixed seeds make a sound come out the same on
// each run.
struct Noise {
  uint32_t s = 0x12345678u;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

std::vector<int16_t> ToPcm(const std::vector<float>& v) {
  // Scales the loudest sample to 90 % of full range, about 29490, so only relative levels matter
  // in the generators. The tiny starting peak avoids dividing by zero on silence.
  float peak = 1e-6f;
  for (float x : v) peak = std::max(peak, std::fabs(x));
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<int16_t>(v[i] / peak * 0.9f * 32767.f);
  return out;
}

// A burst of noise through a one-pole low-pass, with an exponential decay and a thump.
std::vector<float> Shot(float seconds, float decay, float cutoff, float thumpHz, uint32_t seed) {
  Noise n{seed};
  const int count = static_cast<int>(seconds * kRate);
  std::vector<float> v(count);
  float lp = 0.f;
  // The share of the gap to the new noise value closed per sample: a cutoff of 2500 Hz gives about
  // 0.51, while 600 Hz gives about 0.16 and a duller sound.
  const float a = 1.f - std::exp(-2.f * kPi * cutoff / kRate);
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    lp += a * (n.Next() - lp);
    const float env = std::exp(-t * decay);
    // The t * (1 - t) phase makes the thump fall in pitch at first: 90 Hz at the start is 45 Hz
    // after 0.25 s. Its own decay comes on top of env, so it fades faster than the noise.
    const float thump = std::sin(2.f * kPi * thumpHz * t * (1.f - t)) * std::exp(-t * decay * 0.7f);
    v[i] = (lp * 0.8f + thump * 0.6f) * env;
  }
  return v;
}

std::vector<float> Clicks(const std::vector<std::pair<float, float>>& clicks, float seconds) {
  Noise n{99};
  std::vector<float> v(static_cast<size_t>(seconds * kRate), 0.f);
  for (auto [at, pitch] : clicks) {
    const int start = static_cast<int>(at * kRate);
    // A click lasts 882 samples, or 40 ms, by which time its envelope is below 1 %. The second
    // test cuts off a click that would run past the buffer, and adding lets clicks overlap.
    for (int i = 0; i < kRate / 25 && start + i < static_cast<int>(v.size()); ++i) {
      const float t = static_cast<float>(i) / kRate;
      v[start + i] += (std::sin(2.f * kPi * pitch * t) * 0.7f + n.Next() * 0.3f) * std::exp(-t * 120.f);
    }
  }
  return v;
}

std::vector<float> Glass() {
  Noise n{7};
  const int count = kRate;
  std::vector<float> v(count);
  const float partials[] = {2200.f, 3170.f, 4630.f, 5900.f};
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float s = n.Next() * std::exp(-t * 30.f) * 0.5f;
    // Higher partials die sooner: 2200 Hz decays at 6 per second and 5900 Hz at 15. The added k
    // staggers their phases.
    for (int k = 0; k < 4; ++k) s += std::sin(2.f * kPi * partials[k] * t + k) * std::exp(-t * (6.f + 3.f * k)) * 0.25f;
    v[i] = s;
  }
  return v;
}

std::vector<float> Click() {
  std::vector<float> v(kRate / 20);
  for (size_t i = 0; i < v.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    v[i] = std::sin(2.f * kPi * 1800.f * t) * std::exp(-t * 90.f);
  }
  return v;
}

}  // namespace

// Unknown names return null and are not cached, which sends LoadSound on to the WAV files. A
// built-in name therefore wins over a file of the same name.
AudioClipPtr BuiltinSound(const std::string& name) {
  static std::map<std::string, AudioClipPtr> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::vector<float> v;
  if (name == "rifle_shot") v = Shot(0.9f, 7.f, 2500.f, 90.f, 1);
  else if (name == "enemy_shot") v = Shot(0.5f, 11.f, 4000.f, 140.f, 2);
  else if (name == "bullet_impact") v = Shot(0.25f, 28.f, 1800.f, 220.f, 3);
  else if (name == "explosion") v = Shot(2.2f, 2.2f, 600.f, 45.f, 4);
  else if (name == "reload") v = Clicks({{0.05f, 900.f}, {0.35f, 650.f}, {0.62f, 1200.f}}, 0.8f);
  else if (name == "glass") v = Glass();
  else if (name == "ui_click") v = Click();
  else return nullptr;
  auto clip = std::make_shared<AudioClip>(name, ToPcm(v), kRate);
  cache[name] = clip;
  return clip;
}

}  // namespace eng
