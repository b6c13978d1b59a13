// Engine: the frame loop. One engine runs at a time (the program's, or a test's); it owns
// the clocks, the scenes and the dispatch lists of components, and calls the systems
// hooked into each phase of a frame in this order:
//
//   Input                      pointer, finger and key state; UI pointer events
//   while a fixed step is due: components' OnFixedStep, FixedStep hooks (per-step streams),
//                              Physics hooks (world step, then trigger/collision callbacks)
//   components' OnUpdate, then Tick hooks (services), Streams, Routines, Tweens
//   Animation
//   components' OnLateUpdate, then LateTick hooks
//   Camera, Render, Ui
//   EndOfFrame hooks, deferred destroys, scene load/unload steps, frame counter
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {

enum class FramePhase {
  Input,
  FixedStep,
  Physics,
  Tick,
  Streams,
  Routines,
  Tweens,
  Animation,
  LateTick,
  Camera,
  Render,
  Ui,
  EndOfFrame,
  Count
};

using HookId = uint64_t;

// A per-engine system (physics world, nav meshes, renderer, ...). Made on first use by
// Engine::GetSubsystem<T>() with T(Engine&); destroyed with the engine, after every scene
// has unloaded, in reverse order of creation.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; there is exactly one while any engine exists.
  static Engine& Get();
  static bool Exists();

  // Runs one frame of realDeltaSeconds of real time (capped at TimeState::MaximumDeltaTime).
  void Step(float realDeltaSeconds);

  // Adds a system call to a phase; lower order runs first, equal orders by insertion.
  // Added while that phase runs, it joins the phase from the next frame on.
  HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(HookId id);
  size_t HookCount(FramePhase phase) const { return _hooks[static_cast<int>(phase)].size(); }

  // Hears of every component that stops being active and enabled (disabled, its object
  // deactivated, or destroyed), right after the engine drops it from its lists and before
  // its OnDisable; and of every disabled component whose object leaves the active
  // hierarchy (it has no OnDisable to give). For systems that hold work per component
  // (routines).
  HookId AddDisableListener(std::function<void(Component*)> fn);
  void RemoveDisableListener(HookId id);

  template <class T>
  T& GetSubsystem() {
    if (T* found = FindSubsystem<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T* raw = made.get();
    const size_t slot = SubsystemSlot<T>();
    if (_bySlot.size() <= slot) _bySlot.resize(slot + 1, nullptr);
    _bySlot[slot] = raw;
    _subsystems.emplace_back(slot, std::move(made));
    return *raw;
  }
  // One indexed load: systems look each other up every frame, often per component.
  template <class T>
  T* FindSubsystem() const {
    const size_t slot = SubsystemSlot<T>();
    return slot < _bySlot.size() ? static_cast<T*>(_bySlot[slot]) : nullptr;
  }

  SceneManager& Scenes() { return *_scenes; }
  TimeState& Clock() { return _time; }
  bool InFrame() const { return _inFrame; }

  // Runs pending OnStart calls now (the frame does this before fixed steps and updates).
  void RunPendingStarts();
  // Frees objects whose Destroy was requested (the frame does this at its end).
  void FlushDestroys();

  // --- Used by GameObject and Component ---
  void OnComponentEnabled(Component* c);
  void OnComponentDisabled(Component* c);
  void OnComponentLeftHierarchy(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object* o);
  size_t ActiveComponentCount(int list) const;

 private:
  struct Hook {
    HookId Id;
    int Order;
    std::function<void()> Fn;
  };
  void RunPhase(FramePhase p);
  void InsertHook(FramePhase phase, Hook hook);
  void TellDisableListeners(Component* c);
  void Dispatch(int list);
  void Compact(int list);
  void AddToList(int list, Component* c);
  // A small number per subsystem type, handed out on first use, for the look-up table.
  static size_t NextSubsystemSlot();
  template <class T>
  static size_t SubsystemSlot() {
    static const size_t slot = NextSubsystemSlot();
    return slot;
  }

  TimeState _time;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<std::pair<size_t, std::unique_ptr<EngineSubsystem>>> _subsystems;  // slot, system; creation order
  std::vector<EngineSubsystem*> _bySlot;
  std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
  std::vector<std::pair<FramePhase, Hook>> _arrivingHooks;  // added to the phase that was running
  int _runningPhase = -1;
  HookId _nextHook = 1;
  std::vector<std::pair<HookId, std::function<void(Component*)>>> _disableListeners;
  std::vector<Component*> _lists[3];  // fixed step, update, late update; nulls are holes
  size_t _holes[3] = {0, 0, 0};
  std::vector<Handle<Component>> _startQueue;
  std::vector<Handle<Object>> _destroyQueue;
  bool _inFrame = false;
};

}  // namespace eng
