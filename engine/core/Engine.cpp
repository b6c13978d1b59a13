/*
 * Runs the frame: Step advances the clocks, then alternates between dispatching component lists
 * and running the hooks of each phase. An enabled component first waits in the start queue and
 * enters the lists only after its OnStart. Because callbacks can change the lists, hooks and
 * queues being walked, removals leave null entries and the clean-up waits until a loop or the
 * frame is over. Destroyed objects are likewise queued and freed at the end of the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
constexpr int kFixedList = 0, kUpdateList = 1, kLateList = 2;
constexpr uint32_t kListBits[3] = {kCallsFixedStep, kCallsUpdate, kCallsLateUpdate};
}  // namespace

Engine::Engine() {
  if (g_engine) Log::Error("Engine", "a second engine was created while one is running");
  g_engine = this;
  _scenes = std::make_unique<SceneManager>();
}

// Scenes unload and queued destroys run while the subsystems still exist, so components can reach
// them as they go. The global pointer is cleared last, which keeps Engine::Get valid throughout
// the teardown.
Engine::~Engine() {
  _scenes->UnloadAll();
  FlushDestroys();
  // Newest first; a system being destroyed can no longer be found, the older ones can.
  while (!_subsystems.empty()) {
    std::unique_ptr<EngineSubsystem> system = std::move(_subsystems.back().second);
    _bySlot[_subsystems.back().first] = nullptr;
    _subsystems.pop_back();
    system.reset();
  }
  _scenes.reset();
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }

size_t Engine::NextSubsystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}
bool Engine::Exists() { return g_engine != nullptr; }

HookId Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  const HookId id = _nextHook++;
  Hook hook{id, order, std::move(fn)};
  // Inserting into the running phase would shift the hooks after it: one would run twice
  // and another not at all. It waits for the end of the frame instead.
  if (_runningPhase == static_cast<int>(phase)) _arrivingHooks.emplace_back(phase, std::move(hook));
  else InsertHook(phase, std::move(hook));
  return id;
}

void Engine::InsertHook(FramePhase phase, Hook hook) {
  auto& list = _hooks[static_cast<int>(phase)];
  // upper_bound lands after equal orders, which keeps insertion order: a new 0 added to orders 0,
  // 0, 5 goes to index 2.
  auto it = std::upper_bound(list.begin(), list.end(), hook.Order, [](int o, const Hook& h) { return o < h.Order; });
  list.insert(it, std::move(hook));
}

void Engine::RemoveHook(HookId id) {
  for (auto& list : _hooks)
    for (auto& h : list)
      if (h.Id == id) h.Fn = nullptr;  // erased after the phase, so a running loop stays valid
  for (auto& [phase, h] : _arrivingHooks)
    if (h.Id == id) h.Fn = nullptr;
}

HookId Engine::AddDisableListener(std::function<void(Component*)> fn) {
  const HookId id = _nextHook++;
  _disableListeners.emplace_back(id, std::move(fn));
  return id;
}

void Engine::RemoveDisableListener(HookId id) {
  std::erase_if(_disableListeners, [id](const auto& l) { return l.first == id; });
}

void Engine::RunPhase(FramePhase p) {
  auto& list = _hooks[static_cast<int>(p)];
  // Saved and restored so that a phase run from inside another phase's hook leaves the outer one
  // marked as running.
  const int outer = _runningPhase;
  _runningPhase = static_cast<int>(p);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Fn) {
      auto fn = list[i].Fn;  // the hook may remove itself while it runs
      fn();
    }
  _runningPhase = outer;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.Fn; }), list.end());
}

void Engine::AddToList(int list, Component* c) {
  // Skips classes that don't override this callback, and components already listed, which would
  // otherwise be called twice per frame.
  if (!(c->Type().Callbacks & kListBits[list]) || c->_listIndex[list] >= 0) return;
  c->_listIndex[list] = static_cast<int32_t>(_lists[list].size());
  _lists[list].push_back(c);
}

void Engine::OnComponentEnabled(Component* c) {
  if (!c->_started) {
    QueueStart(c);
    return;
  }
  for (int l = 0; l < 3; ++l) AddToList(l, c);
}

void Engine::OnComponentDisabled(Component* c) {
  for (int l = 0; l < 3; ++l) {
    const int32_t i = c->_listIndex[l];
    if (i < 0) continue;
    // Nulled instead of erased: a dispatch may be walking this list, and the other components'
    // stored indices must stay correct.
    _lists[l][i] = nullptr;
    c->_listIndex[l] = -1;
    ++_holes[l];
  }
  TellDisableListeners(c);
}

void Engine::OnComponentLeftHierarchy(Component* c) { TellDisableListeners(c); }

void Engine::TellDisableListeners(Component* c) {
  for (size_t i = 0; i < _disableListeners.size(); ++i) {
    auto fn = _disableListeners[i].second;  // a listener may add or remove listeners
    fn(c);
  }
}

void Engine::QueueStart(Component* c) {
  if (c->_startQueued || c->_started) return;
  c->_startQueued = true;
  _startQueue.emplace_back(c);
}

void Engine::RunPendingStarts() {
  // Starts may enable more components; those join this same pass.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    // The queue holds handles, so a component destroyed while it waits reads as null and is
    // skipped.
    Component* c = _startQueue[i].Get();
    if (!c) continue;
    c->_startQueued = false;
    if (!c->_enabledState || c->_started) continue;  // re-queued when enabled again
    c->_started = true;
    c->OnStart();
    // OnStart may have disabled the component, which must then stay out of the lists.
    if (c->_enabledState)
      for (int l = 0; l < 3; ++l) AddToList(l, c);
  }
  _startQueue.clear();
}

namespace {
// Components enabled during the loop start next frame; disabled ones leave a null hole.
template <void (Component::*Callback)()>
void CallEach(std::vector<Component*>& v) {
  const size_t n = v.size();
  // Goes by index because a callback can append to v and move its storage; the size taken
  // beforehand leaves the newcomers out.
  for (size_t i = 0; i < n; ++i)
    if (Component* c = v[i]) (c->*Callback)();
}
}  // namespace

void Engine::Dispatch(int list) {
  switch (list) {
    case kFixedList: CallEach<&Component::OnFixedStep>(_lists[list]); break;
    case kUpdateList: CallEach<&Component::OnUpdate>(_lists[list]); break;
    default: CallEach<&Component::OnLateUpdate>(_lists[list]); break;
  }
}

// Closes the holes in place, keeping call order and renumbering what moves: A, null, B becomes A,
// B, with B's index going from 2 to 1. It must not run during a dispatch, whose loop relies on
// fixed positions and size.
void Engine::Compact(int list) {
  if (_holes[list] == 0) return;
  auto& v = _lists[list];
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    if (!v[r]) continue;
    v[r]->_listIndex[list] = static_cast<int32_t>(w);
    v[w++] = v[r];
  }
  v.resize(w);
  _holes[list] = 0;
}

size_t Engine::ActiveComponentCount(int list) const { return _lists[list].size() - _holes[list]; }

void Engine::QueueDestroy(Object* o) { _destroyQueue.emplace_back(o); }

void Engine::FlushDestroys() {
  // Destroyed callbacks may destroy more; keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    // Takes the whole batch so that destroys queued meanwhile go to a fresh queue and can't
    // disturb this loop. A handle whose object went earlier, for example one queued twice, reads
    // as null.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& h : queue) {
      Object* o = h.Get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyImmediate(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyImmediate(c);
    }
  }
}

void Engine::Step(float realDeltaSeconds) {
  _inFrame = true;
  TimeState& t = _time;
  // A non-finite or negative delta counts as 0, and a long stall is cut to MaximumDeltaTime, so
  // the clocks never run backwards or jump far.
  const float real = std::clamp(std::isfinite(realDeltaSeconds) ? realDeltaSeconds : 0.f, 0.f, t.MaximumDeltaTime);
  t.UnscaledDeltaTime = real;
  t.UnscaledTime += real;
  const float scale = std::isfinite(t.TimeScale) ? std::max(0.f, t.TimeScale) : 0.f;
  t.DeltaTime = real * scale;
  t.Time += t.DeltaTime;

  RunPhase(FramePhase::Input);

  // Fixed steps: none at time scale 0 or fixed step 0, and never more than a frame cap's worth.
  if (t.FixedDeltaTime > 0.f && t.DeltaTime > 0.f) {
    t.FixedAccumulator += t.DeltaTime;
    // The cap covers the longest frame allowed: a maximum delta of 0.25 with a fixed step of 0.1
    // at scale 1 gives ceil(2.5) = 3 steps. Scales below 1 don't lower it.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(t.MaximumDeltaTime * std::max(1.f, scale) / t.FixedDeltaTime)));
    int steps = 0;
    const float frameDelta = t.DeltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulator just short of a
    // full one.
    while (t.FixedAccumulator + 1e-6f >= t.FixedDeltaTime && steps < maxSteps) {
      t.FixedAccumulator -= t.FixedDeltaTime;
      ++steps;
      t.InFixedStep = true;
      // Code that reads DeltaTime within a fixed step gets the step length; the frame's own delta
      // is put back afterwards.
      t.DeltaTime = t.FixedDeltaTime;
      t.FixedTime += t.FixedDeltaTime;
      RunPendingStarts();
      Dispatch(kFixedList);
      RunPhase(FramePhase::FixedStep);
      RunPhase(FramePhase::Physics);
      t.InFixedStep = false;
      t.DeltaTime = frameDelta;
    }
    // On reaching the cap, backlog beyond one step is dropped, so a slow frame doesn't make the
    // following ones slower still.
    if (steps == maxSteps) t.FixedAccumulator = std::min(t.FixedAccumulator, t.FixedDeltaTime);
  }

  RunPendingStarts();
  Dispatch(kUpdateList);
  RunPhase(FramePhase::Tick);
  RunPhase(FramePhase::Streams);
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animation);
  Dispatch(kLateList);
  RunPhase(FramePhase::LateTick);
  RunPhase(FramePhase::Camera);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::Ui);
  RunPhase(FramePhase::EndOfFrame);

  FlushDestroys();
  _scenes->Step();
  // Frees anything destroyed during the scene step within this same frame. Compacting comes after,
  // since destroyed components leave holes too.
  FlushDestroys();
  for (int l = 0; l < 3; ++l) Compact(l);
  auto arriving = std::move(_arrivingHooks);
  _arrivingHooks.clear();
  for (auto& [phase, hook] : arriving)
    if (hook.Fn) InsertHook(phase, std::move(hook));
  ++t.FrameCount;
  _inFrame = false;
}

}  // namespace eng
