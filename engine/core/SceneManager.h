// SceneManager: owns every scene, loads and unloads them by name, additively and
// asynchronously, spread over frames. Completion callbacks run on the main thread at the
// end of a frame. Scene content comes from sources: code-built scenes registered by name,
// and whatever other sources are installed (scene files, in engine/assets).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

// Progress of one load or unload.
class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }
  // The scene being loaded or unloaded (null once it is gone).
  Scene* GetScene() const { return _scene.Get(); }
  // Runs when done (at once if it already is).
  void OnCompleted(std::function<void(AsyncOperation&)> fn);

 private:
  friend class SceneManager;
  void Finish();
  float _progress = 0.f;
  bool _done = false;
  std::string _error;
  Handle<Scene> _scene;
  std::vector<std::function<void(AsyncOperation&)>> _completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// Fills a scene over one or more frames. Step returns the progress so far; 1 means done.
class ISceneLoadJob {
 public:
  virtual ~ISceneLoadJob() = default;
  virtual float Step(Scene& scene) = 0;
  // Non-empty when the load failed; the half-built scene is then discarded.
  virtual std::string Error() const { return {}; }
};

// Knows how to make scenes of some names.
class ISceneSource {
 public:
  virtual ~ISceneSource() = default;
  // Null when this source does not know the name.
  virtual std::unique_ptr<ISceneLoadJob> Open(const std::string& name) = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using SceneHook = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // --- Sources ---
  // A scene built by code, by name (tests, and scenes assembled from parts in code).
  void RegisterBuilder(std::string name, Builder builder);
  // Tried after the builders, in the order added.
  void AddSource(std::shared_ptr<ISceneSource> source);
  bool CanLoad(const std::string& name) const;

  // --- Loading ---
  // Additive: the scene joins the loaded ones. Completes on a later frame.
  AsyncOperationPtr LoadSceneAsync(const std::string& name);
  AsyncOperationPtr UnloadSceneAsync(Scene* scene);
  // An empty live scene, now (null if a built hook refused it).
  Scene* CreateScene(std::string name);
  // Unloads every scene now (shutdown). Pending operations complete: unloads with their
  // scene gone, loads cancelled (failed); their callbacks run before this returns.
  void UnloadAll();

  // --- Lookup ---
  size_t SceneCount() const { return _scenes.size(); }
  Scene* GetSceneAt(size_t i) const { return i < _scenes.size() ? _scenes[i].get() : nullptr; }
  // The most recently loaded live scene of that name; if none is live, the newest loading one.
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> GetScenesByName(std::string_view name) const;
  Scene* GetActiveScene() const;
  bool SetActiveScene(Scene* scene);  // false unless the scene is live

  // --- Hooks (composition uses these) ---
  // After a scene's objects exist, before any of them is created or enabled. A hook that
  // throws keeps the scene from going live: the load fails with its message and the
  // scene's objects are destroyed without having run any callback.
  void OnSceneBuilt(SceneHook hook) { _onBuilt.push_back(std::move(hook)); }
  // After a scene went live (objects created and enabled).
  void OnSceneLoaded(SceneHook hook) { _onLoaded.push_back(std::move(hook)); }
  // Before a scene's objects are destroyed.
  void OnSceneUnloading(SceneHook hook) { _onUnloading.push_back(std::move(hook)); }
  // After a scene's objects are destroyed (their last callbacks have run), before the
  // scene itself goes.
  void OnSceneUnloaded(SceneHook hook) { _onUnloaded.push_back(std::move(hook)); }

  // Advances loads and unloads; the engine calls this at the end of every frame.
  void Step();
  bool Busy() const { return !_pending.empty(); }

 private:
  struct Pending;
  // Empty when the scene went live; else why it could not.
  std::string GoLive(Scene& scene);
  void Remove(Scene* scene);

  std::vector<std::pair<std::string, Builder>> _builders;
  std::vector<std::shared_ptr<ISceneSource>> _sources;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::vector<std::unique_ptr<Pending>> _pending;
  Handle<Scene> _active;
  std::vector<SceneHook> _onBuilt, _onLoaded, _onUnloading, _onUnloaded;
};

}  // namespace eng
