// Container: one dependency-injection scope. Scopes nest parent -> child; a child resolves
// everything its parents hold, nothing flows outward. A scope owns the services it makes
// (they live exactly as long as it does) and the object scopes below it; scene objects stay
// owned by their scene.
//
// A scope comes up in this order:
//   1. Install: installers run in the order given and register bindings in their order.
//   2. Prepare: queued outer objects, then every component of the scope's objects, get
//      Inject; objects under an ObjectContext get a child scope of their own instead.
//   3. Prepare: every single binding with a role (or NonLazy), every new-object, pool and
//      scene binding is resolved, in registration order; other singles on first use.
//   4. Initialize: IInitializable::Initialize in registration order, then the object
//      scopes prepared in step 2. Scene scopes do this before their scene goes live, so
//      before any of its components starts.
//   5. ITickable::Tick / ILateTickable::LateTick every frame (FramePhase::Tick, LateTick).
//   6. Dispose (the scene unloads): child scopes first, then IDisposable::Dispose in reverse
//      registration order. The services' memory goes later, newest first, when the scope
//      itself is destroyed: a scene's after its objects' last callbacks, an object scope's
//      with its ObjectContext, so those callbacks may still touch a disposed service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Binding.h"
#include "engine/di/InjectionError.h"
#include "engine/di/Injector.h"

namespace eng {

class GameObject;
class Scene;
class IInstaller;
class InstallerRegistry;
struct PoolSettings;
template <class T>
class BindingBuilder;

class Container {
 public:
  enum class State : uint8_t { Installing, Prepared, Running, Disposed };

  explicit Container(std::string name, Container* parent = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  const std::string& GetName() const { return _name; }
  Container* GetParent() const { return _parent; }
  State GetState() const { return _state; }

  // --- The scope's own objects (what injection and scene bindings look through) ---
  void SetScene(Scene* scene) { _scene = scene; }
  void SetRootObject(GameObject* root) { _root = root; }
  Scene* GetScene() const { return _scene; }
  GameObject* GetRootObject() const { return _root; }
  // Where new objects of this scope go when no parent object is named.
  Scene* PlacementScene() const;
  // Installer names of object contexts are looked up here; children inherit it.
  void SetInstallerRegistry(const InstallerRegistry* registry) { _registry = registry; }
  const InstallerRegistry* GetInstallerRegistry() const;

  // --- Step 1: installing ---
  void Install(IInstaller& installer);
  void Install(std::unique_ptr<IInstaller> installer);  // kept alive with the scope
  void Install(const std::function<void(Container&)>& install);
  // The installers a context names (from the registry), then every installer component
  // on obj, in component order.
  void InstallFrom(const std::vector<std::string>& names, GameObject* obj);

  // A single (made by the scope) under T; see BindingBuilder for the other kinds.
  template <class T>
  BindingBuilder<T> Bind();
  // A given object; the scope neither owns it nor drives its roles.
  template <class T>
  BindingBuilder<T> BindInstance(T& obj);
  // A value the binding keeps (enumerators, flags, small records).
  template <class T>
  BindingBuilder<T> BindValue(T value);
  // A pool P (derived from ComponentPool<...>), made and filled when the scope starts.
  // perObjectArgs reach the Inject of every object the pool makes.
  template <class P, class... A>
  BindingBuilder<P> BindPool(PoolSettings settings, A... perObjectArgs);
  // An object of an outer scope whose Inject runs again from this scope in step 2.
  template <class T>
  void QueueForInject(T& obj);

  // --- Steps 2 to 6 ---
  void Start();  // Prepare, then Initialize
  void Prepare();
  void Initialize();
  void Tick();
  void LateTick();
  void Dispose();

  // --- Use from code ---
  template <class T>
  T* Resolve() {
    return static_cast<T*>(ResolveFor(typeid(T), nullptr, true));
  }
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(ResolveFor(typeid(T), nullptr, false));
  }
  template <class T>
  std::vector<T*> ResolveAll() {
    return Injector(*this, nullptr).GetAll<T>();
  }
  // Runs obj.Inject from this scope.
  template <class T>
  void Inject(T& obj) {
    Injector in(*this, &typeid(obj));
    obj.Inject(in);
  }
  // Injects every component of obj and its children (object contexts get their scopes).
  void InjectGameObject(GameObject& obj, std::span<const InjectArg> args = {});
  // A copy of the template, injected before it is placed under parent (or at the root of
  // PlacementScene), so its creation callbacks already see their dependencies.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

  // A scope owned by this one (object scopes); disposed and freed with it.
  Container& CreateChild(std::string name);
  void DestroyChild(Container& child);
  size_t BindingCount() const { return _bindings.size(); }

  // --- Used by Injector ---
  void* ResolveFor(const std::type_info& contract, const std::type_info* consumer, bool required);
  void ResolveAllFor(const std::type_info& contract, const std::type_info* consumer, std::vector<void*>& out);

 private:
  struct IndexEntry {
    detail::Binding* Entry;
    detail::CastFn Cast;
  };
  struct Queued {
    const std::type_info* Type;
    std::function<void(Injector&)> Inject;
  };
  template <class T>
  friend class BindingBuilder;
  friend class ComponentPoolBase;

  detail::BindingDef& AddBinding(std::shared_ptr<detail::BindingDef> def);
  void CheckInstalling(const std::type_info& bound) const;
  void BuildIndex();
  const std::vector<void*>& Provide(detail::Binding& b);
  void InjectTree(GameObject& obj, std::span<const InjectArg> args, bool isScopeRoot);
  void StartObjectScope(GameObject& obj);
  void CollectRoles(std::vector<IInitializable*>& inits);
  void Unhook();

  std::string _name;
  Container* _parent;
  State _state = State::Installing;
  Scene* _scene = nullptr;
  GameObject* _root = nullptr;
  const InstallerRegistry* _registry = nullptr;

  std::vector<std::unique_ptr<detail::Binding>> _bindings;   // registration order
  std::vector<std::shared_ptr<detail::BindingDef>> _forChildren;
  std::unordered_map<std::type_index, std::vector<IndexEntry>> _index;
  size_t _indexed = 0;  // bindings already in _index
  std::vector<detail::Binding*> _made;  // creation order, freed in reverse
  std::vector<Queued> _queued;
  std::vector<std::unique_ptr<IInstaller>> _installers;

  std::vector<Container*> _children;
  std::vector<std::unique_ptr<Container>> _owned;
  std::vector<Container*> _awaitingInit;  // object scopes prepared in our step 2

  std::vector<ITickable*> _tickables;
  std::vector<ILateTickable*> _lateTickables;
  std::vector<IDisposable*> _disposables;
  Engine* _engine = nullptr;  // where the tick hooks are
  HookId _tickHook = 0;
  HookId _lateHook = 0;
  Handle<Component> _context;  // the ObjectContext of an object scope
};

}  // namespace eng

#include "engine/di/BindingBuilder.h"
