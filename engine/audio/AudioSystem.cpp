/*
 * Plays clips through OpenAL, or through a silent backend that only keeps time. A backend hands
 * out voice ids and forgets a voice once it is stopped or Tick finds it finished; later calls with
 * that id do nothing. Each frame the late hook pushes the settings of followed sources to their
 * voices, and the end-of-frame hook ticks the backend, so a voice freed by Tick leaves the
 * followed list at the next late update. LoadSound resolves names to clips, trying the built-in
 * set first.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/AudioSource.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Plays nothing; keeps each voice's remaining time so IsPlaying behaves like a device.
class NullBackend final : public IAudioBackend {
 public:
  uint32_t Play(const AudioClip& clip, bool loop, float, float pitch, Vec3, bool) override {
    const uint32_t id = _next++;
    // Pitch shortens the playing time: a 2 s clip at pitch 2 lasts 1 s. The floor of 0.01 prevents
    // a division by zero or a negative duration.
    _voices[id] = {clip.Length() / std::max(0.01f, pitch), loop};
    return id;
  }
  void Stop(uint32_t voice) override { _voices.erase(voice); }
  bool IsPlaying(uint32_t voice) const override { return _voices.count(voice) != 0; }
  void SetParams(uint32_t voice, bool loop, float, float, Vec3) override {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.loop = loop;
  }
  void SetListener(Vec3, Quat) override {}
  void Tick(float dt) override {
    for (auto it = _voices.begin(); it != _voices.end();) {
      it->second.remaining -= dt;
      // A looping voice keeps counting below zero without being erased. If its loop flag is
      // cleared later, it ends at the next Tick once its time has run out.
      if (it->second.remaining <= 0.f && !it->second.loop) it = _voices.erase(it);
      else ++it;
    }
  }
  bool IsNull() const override { return true; }

 private:
  struct Voice {
    float remaining;
    bool loop;
  };
  std::unordered_map<uint32_t, Voice> _voices;
  uint32_t _next = 1;
};

class OpenAlBackend final : public IAudioBackend {
 public:
  static std::unique_ptr<OpenAlBackend> Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // From here on a failure must undo what was opened, the context before the device it belongs
    // to.
    if (!context || !alcMakeContextCurrent(context)) {
      if (context) alcDestroyContext(context);
      alcCloseDevice(device);
      return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. The object is built only once a
    // context is current, which its destructor relies on.
    auto b = std::unique_ptr<OpenAlBackend>(new OpenAlBackend());
    b->_device = device;
    b->_context = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
  }
  ~OpenAlBackend() override {
    // Sources go first because OpenAL refuses to delete a buffer that is still attached to one.
    // The context is then released before it is destroyed, and the device is closed last.
    for (auto& [id, src] : _sources) alDeleteSources(1, &src);
    for (auto& [clip, buf] : _buffers) alDeleteBuffers(1, &buf);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }
  uint32_t Play(const AudioClip& clip, bool loop, float volume, float pitch, Vec3 position, bool spatial) override {
    ALuint buffer = BufferFor(clip);
    ALuint src;
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(src, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    // With the clamped inverse model and the default rolloff of 1, a spatial sound has full gain
    // up to 5 units away, half at 10 and a quarter at 20.
    alSourcef(src, AL_REFERENCE_DISTANCE, 5.f);
    // Callers get a running number instead of the OpenAL name, because OpenAL may reuse a deleted
    // name and an old id could then stop someone else's sound.
    const uint32_t id = _next++;
    _sources[id] = src;
    SetParams(id, loop, volume, pitch, spatial ? position : Vec3(0.f));
    alSourcePlay(src);
    return id;
  }
  void Stop(uint32_t voice) override {
    if (auto it = _sources.find(voice); it != _sources.end()) {
      alSourceStop(it->second);
      alDeleteSources(1, &it->second);
      _sources.erase(it);
    }
  }
  bool IsPlaying(uint32_t voice) const override {
    auto it = _sources.find(voice);
    if (it == _sources.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void SetParams(uint32_t voice, bool loop, float volume, float pitch, Vec3 p) override {
    auto it = _sources.find(voice);
    if (it == _sources.end()) return;
    alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(it->second, AL_GAIN, std::max(0.f, volume));
    // OpenAL rejects a pitch of zero or less, so the value is kept between 0.05 and 4.
    alSourcef(it->second, AL_PITCH, std::clamp(pitch, 0.05f, 4.f));
    alSource3f(it->second, AL_POSITION, p.x, p.y, -p.z);  // OpenAL is right-handed
  }
  void SetListener(Vec3 p, Quat r) override {
    const Vec3 f = r * axis::Forward, u = r * axis::Up;
    // Forward and up are mirrored in z just as positions are; flipping only one of them would swap
    // left and right.
    const float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }
  void Tick(float) override {
    // Free the voices that ended by themselves.
    for (auto it = _sources.begin(); it != _sources.end();) {
      ALint state = 0;
      alGetSourcei(it->second, AL_SOURCE_STATE, &state);
      // A looping source does not reach this state by itself, so it lives until Stop or until its
      // loop flag is cleared.
      if (state == AL_STOPPED) {
        alDeleteSources(1, &it->second);
        it = _sources.erase(it);
      } else {
        ++it;
      }
    }
  }
  bool IsNull() const override { return false; }

 private:
  OpenAlBackend() = default;
  ALuint BufferFor(const AudioClip& clip) {
    auto it = _buffers.find(&clip);
    if (it != _buffers.end()) return it->second;
    ALuint buf;
    alGenBuffers(1, &buf);
    alBufferData(buf, AL_FORMAT_MONO16, clip.Samples().data(), static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)),
                 clip.SampleRate());
    _buffers[&clip] = buf;
    return buf;
  }
  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  std::unordered_map<uint32_t, ALuint> _sources;
  std::unordered_map<const AudioClip*, ALuint> _buffers;
  uint32_t _next = 1;
};

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
  if (!Application::IsHeadless()) {
    if (auto al = OpenAlBackend::Open()) _backend = std::move(al);
    else Log::Info("Audio", "no audio device; sound is off");
  }
  if (!_backend) _backend = std::make_unique<NullBackend>();
  // Unscaled time, because a device plays in real time whatever the game's time scale; the null
  // backend's voices should end at the same moments.
  _hook = engine.AddHook(FramePhase::EndOfFrame, [this] { _backend->Tick(Time::UnscaledDeltaTime()); });
  _voicesHook = engine.AddHook(FramePhase::LateTick, [this] { UpdateVoices(); });
}

AudioSystem::~AudioSystem() {
  // Both hooks capture this, so they must be gone before the object is.
  _engine.RemoveHook(_hook);
  _engine.RemoveHook(_voicesHook);
  // Sources may outlive this system. A flag left set would make a later Follow return early and
  // leave the source out of the new list.
  for (const auto& h : _followed)
    if (AudioSource* s = h.Get()) s->_followed = false;
}

// At 2048 entries the oldest 1024 are erased before the new one is added, leaving 1025. Between
// 1024 and 2048 calls are therefore held once the log has filled up.
void AudioSystem::Record(Call c) {
  // Dropping the older half at once keeps recording amortised constant time.
  if (_calls.size() >= 2 * kKeptCalls) _calls.erase(_calls.begin(), _calls.end() - static_cast<std::ptrdiff_t>(kKeptCalls));
  _calls.push_back(std::move(c));
}

void AudioSystem::Follow(AudioSource& source) {
  // Restarting a source that is already listed must not add it twice. The existing entry is
  // enough, because UpdateVoices reads the current Voice from the source each time.
  if (source._followed) return;
  source._followed = true;
  _followed.emplace_back(&source);
}

void AudioSystem::UpdateVoices() {
  // A source drops out once its voice is over (ended by itself or stopped) or it is gone;
  // its Voice id stays for Stop to report.
  std::erase_if(_followed, [this](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    if (!s) return true;
    if (!s->Voice || !_backend->IsPlaying(s->Voice)) {
      s->_followed = false;
      return true;
    }
    // The master volume is multiplied in here again, so a change to it reaches followed voices on
    // the next late update.
    _backend->SetParams(s->Voice, s->Loop, s->Volume * MasterVolume, s->Pitch, s->GetTransform()->GetPosition());
    return false;
  });
}

AudioClipPtr LoadSound(const std::string& name, std::string& error) {
  if (AudioClipPtr builtin = BuiltinSound(name)) return builtin;
  struct Loaded {
    std::filesystem::file_time_type Written;
    std::uintmax_t Size;
    AudioClipPtr Clip;
  };
  // Keyed by full path and kept for the life of the program. Each entry holds a shared pointer, so
  // a loaded clip stays in memory even when no source uses it.
  static std::unordered_map<std::string, Loaded> loaded;
  const std::string path = Application::ContentPath() + "/sounds/" + name + ".wav";
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
  if (!ec)
    if (auto it = loaded.find(path); it != loaded.end() && it->second.Written == written && it->second.Size == size) return it->second.Clip;
  // Reached on a first load, after a change of time or size, or when the file could not be
  // examined. In that last case the load still runs, so that error gets its message.
  AudioClipPtr clip = AudioClip::LoadWav(path, error);
  // A clip is cached only with a known time and size. Otherwise the old entry is dropped, while
  // sources that hold the old clip keep it alive.
  if (clip && !ec) loaded[path] = {written, size, clip};
  else loaded.erase(path);
  return clip;
}

}  // namespace eng
