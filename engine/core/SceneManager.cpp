/*
 * Loads and unloads scenes through a queue of which Step advances the front entry. A load gets its
 * Scene object at once, in the Loading state; its job then fills it over later steps, and GoLive
 * runs the built hooks, makes it live and runs the loaded hooks. Failures and unloads both end in
 * Remove, the one path that destroys a scene. Each request returns an AsyncOperation that Finish
 * closes, with an error text if it failed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  // On a finished operation the callback runs inside this call, so a caller may register late
  // without missing the end.
  if (_done) fn(*this);
  else _completed.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
  _done = true;
  // A failed operation keeps the progress it had reached.
  if (!Failed()) _progress = 1.f;
  // Moved out first, as a callback may register another one; with _done set, that one runs at once
  // instead of growing the list being walked.
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& fn : callbacks) fn(*this);
}

// One queued request. The scene is held by handle because it may be destroyed while the request
// waits.
struct SceneManager::Pending {
  enum class Kind { Load, Unload } kind;
  std::unique_ptr<ISceneLoadJob> job;
  Handle<Scene> scene;
  AsyncOperationPtr op;
  bool started = false;
};

namespace {
// A code-built scene: built in one go on its second step, so a load always spans frames.
class BuilderJob final : public ISceneLoadJob {
 public:
  explicit BuilderJob(SceneManager::Builder b) : _builder(std::move(b)) {}
  float Step(Scene& scene) override {
    _builder(scene);
    return 1.f;
  }

 private:
  SceneManager::Builder _builder;
};
}  // namespace

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
  // A second registration under a name replaces the first, so names in _builders stay unique.
  for (auto& [n, b] : _builders)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  _builders.emplace_back(std::move(name), std::move(builder));
}

void SceneManager::AddSource(std::shared_ptr<ISceneSource> source) { _sources.push_back(std::move(source)); }

bool SceneManager::CanLoad(const std::string& name) const {
  for (auto& [n, b] : _builders)
    if (n == name) return true;
  // Asks a source by really opening a job, which is dropped again straight away.
  for (auto& s : _sources)
    if (s->Open(name)) return true;
  return false;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  auto pending = std::make_unique<Pending>();
  pending->kind = Pending::Kind::Load;
  pending->op = op;
  for (auto& [n, b] : _builders)
    if (n == name) pending->job = std::make_unique<BuilderJob>(b);
  // Builders win over sources, and sources are tried in the order they were added until one gives
  // a job.
  for (size_t i = 0; !pending->job && i < _sources.size(); ++i) pending->job = _sources[i]->Open(name);
  if (!pending->job) {
    op->_error = "Scene '" + name + "' couldn't be loaded: no scene of that name";
    Log::Error("SceneManager", op->_error);
  } else {
    auto scene = std::make_unique<Scene>(name);
    pending->scene = scene.get();
    op->_scene = scene.get();
    _scenes.push_back(std::move(scene));
  }
  // A load with no job is queued as well, so its failure is delivered when its turn comes, not
  // inside this call.
  _pending.push_back(std::move(pending));
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  const bool known = scene && std::any_of(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
  // The scene is dereferenced only once it has been found in _scenes. One still loading is
  // accepted: its load stands earlier in the queue and ends first.
  if (!known || scene->GetState() == Scene::State::Unloading) {
    op->_error = "Cannot unload a scene that is not loaded";
    Log::Error("SceneManager", op->_error);
    op->Finish();
    return op;
  }
  auto pending = std::make_unique<Pending>();
  pending->kind = Pending::Kind::Unload;
  pending->op = op;
  pending->scene = scene;
  op->_scene = scene;
  _pending.push_back(std::move(pending));
  return op;
}

// Bypasses the queue: the scene is live when this returns, or the result is null if a built hook
// threw.
Scene* SceneManager::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(std::move(name));
  Scene* raw = scene.get();
  _scenes.push_back(std::move(scene));
  if (const std::string error = GoLive(*raw); !error.empty()) {
    Log::Error("SceneManager", "Scene '" + raw->GetName() + "' failed to load: " + error);
    Remove(raw);
    return nullptr;
  }
  return raw;
}

// Returns an empty string on success. On failure the scene is left in the list, and the caller has
// to Remove it.
std::string SceneManager::GoLive(Scene& scene) {
  // A scene whose composition failed never goes live: its objects would run against
  // services that are not there.
  try {
    for (auto& h : _onBuilt) h(scene);
  } catch (const std::exception& e) {
    return e.what();
  }
  Log::Info("SceneManager", "loaded '" + scene.GetName() + "'");
  scene.SetState(Scene::State::Live);
  // Set before the loaded hooks, so they already see an active scene. An existing active scene is
  // not displaced.
  if (!_active) _active = &scene;
  for (auto& h : _onLoaded) h(scene);
  return {};
}

// Also used for scenes that never went live, so the unloading hooks must cope with a half-built
// one. The order matters: unloading hooks still see the objects, unloaded hooks see an empty
// scene, and the erase then frees it, after which the pointer must not be used.
void SceneManager::Remove(Scene* scene) {
  for (auto& h : _onUnloading) h(*scene);
  scene->SetState(Scene::State::Unloading);
  while (scene->RootCount() > 0) DestroyImmediate(scene->GetRoot(scene->RootCount() - 1));
  for (auto& h : _onUnloaded) h(*scene);
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
  if (it != _scenes.end()) _scenes.erase(it);
  // If the active scene was the one erased, its handle now reads null and the oldest live scene
  // takes over.
  if (!_active) {
    for (auto& s : _scenes)
      if (s->IsLoaded()) {
        _active = s.get();
        break;
      }
  }
}

void SceneManager::UnloadAll() {
  // Whoever waits on an operation hears how it ended, once every scene has gone.
  auto pending = std::move(_pending);
  _pending.clear();
  while (!_scenes.empty()) Remove(_scenes.back().get());
  for (auto& p : pending) {
    // A load that already has an error keeps its own text. Unloads finish without one, since their
    // scenes are gone as asked.
    if (p->kind == Pending::Kind::Load && !p->op->IsDone() && p->op->_error.empty()) p->op->_error = "scene load cancelled";
    p->op->Finish();
  }
}

void SceneManager::Step() {
  // One operation advances per frame, in the order they were asked for.
  if (_pending.empty()) return;
  // Refers to the heap object, not the vector element, so a job or hook may queue further requests
  // while it is in use.
  Pending& p = *_pending.front();
  bool finished = false;
  if (p.kind == Pending::Kind::Load) {
    Scene* scene = p.scene.Get();
    if (!p.job || !scene) {
      // A request that never had a job carries its error from LoadSceneAsync; this text is for a
      // scene that vanished while waiting.
      if (p.op->_error.empty()) p.op->_error = "scene load cancelled";
      finished = true;
    } else if (!p.started) {
      p.started = true;  // a load never completes in the frame that asked for it
    } else {
      const float progress = p.job->Step(*scene);
      const std::string error = p.job->Error();
      if (!error.empty()) {
        p.op->_error = error;
        // Logged before Remove, which frees the scene and its name.
        Log::Error("SceneManager", "Scene '" + scene->GetName() + "' failed to load: " + error);
        Remove(scene);
        finished = true;
      } else if (progress >= 1.f) {
        // 0.9 means built but not yet live. A builder scene spends one step being marked started,
        // then on the next is built, shows 0.9 while the hooks run, and reaches 1 in Finish.
        p.op->_progress = 0.9f;
        if (const std::string failure = GoLive(*scene); !failure.empty()) {
          p.op->_error = failure;
          Log::Error("SceneManager", "Scene '" + scene->GetName() + "' failed to load: " + failure);
          Remove(scene);
        }
        finished = true;
      } else {
        // A job reporting 0.95 still shows as 0.9, so waiting code never sees a value near 1
        // before the scene is live.
        p.op->_progress = std::clamp(progress, 0.f, 0.9f);
      }
    }
  } else {
    // If an earlier request already removed the scene, there is nothing left to do and the
    // operation still succeeds.
    if (Scene* scene = p.scene.Get()) Remove(scene);
    finished = true;
  }
  if (finished) {
    // Taken off the queue before Finish, so callbacks that ask for another load find this request
    // gone; done keeps the operation alive meanwhile.
    auto done = std::move(_pending.front());
    _pending.erase(_pending.begin());
    done->op->Finish();
  }
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  Scene* loading = nullptr;
  // Walks from newest to oldest. A live scene wins even over a newer one still loading, and one
  // being unloaded is never returned.
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
    if ((*it)->GetName() != name) continue;
    if ((*it)->IsLoaded()) return it->get();
    if (!loading && (*it)->GetState() == Scene::State::Loading) loading = it->get();
  }
  return loading;
}

std::vector<Scene*> SceneManager::GetScenesByName(std::string_view name) const {
  std::vector<Scene*> out;
  for (auto& s : _scenes)
    if (s->GetName() == name) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetActiveScene() const { return _active.Get(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  // Only a live scene can be active; a refusal leaves the current one in place.
  if (!scene || !scene->IsLoaded()) return false;
  _active = scene;
  return true;
}

}  // namespace eng
