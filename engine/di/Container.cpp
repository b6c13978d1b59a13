/*
 * Runs a dependency injection scope from binding to disposal. While installing, a scope only
 * collects bindings; Prepare indexes them, injects queued objects and the object tree, and makes
 * the eager ones. Initialize then gathers the roles of what was made, calls Initialize on them and
 * hooks the ticks into the engine, and Dispose undoes this in reverse. Resolution walks from a
 * scope towards its parents, and Provide makes or finds a binding's objects on first use. The
 * state field guards the order: binding is refused after installing, and resolving skips scopes
 * that are installing or disposed.
 */
#include "engine/di/Container.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Installer.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ObjectContext.h"

namespace eng {

namespace {
std::string NameOf(const std::type_info* t) { return t ? detail::ShortTypeName(*t) : std::string(); }

// Runs a step of bringing `who` up. Anything other than a wiring fault it throws becomes
// one that names it, so the scope reports it the same way.
template <class F>
void AsConsumer(const std::type_info& who, const char* step, F&& f) {
  try {
    // A wiring fault passes through unchanged, so in a chain of nested injections the error still
    // names the place where it arose.
    f();
  } catch (const InjectionError&) {
    throw;
  } catch (const std::exception& e) {
    throw InjectionError("", NameOf(&who), fmt::format("{} failed in {}: {}", NameOf(&who), step, e.what()));
  }
}
}  // namespace

// --- Injector --------------------------------------------------------------------------
void* Injector::Resolve(const std::type_info& contract, bool required) const {
  // Per-object arguments win over anything the scopes bind. The match is on the exact type, so an
  // argument of a derived class does not answer for its base, and the first of two equal types is
  // taken.
  for (const InjectArg& a : _args)
    if (*a.Type == contract) return a.Value;
  return _scope->ResolveFor(contract, _consumer, required);
}

void Injector::ResolveAll(const std::type_info& contract, std::vector<void*>& out) const {
  for (const InjectArg& a : _args)
    if (*a.Type == contract) out.push_back(a.Value);
  _scope->ResolveAllFor(contract, _consumer, out);
}

// --- Life of a scope ----------------------------------------------------------------------
Container::Container(std::string name, Container* parent) : _name(std::move(name)), _parent(parent) {
  if (!_parent) return;
  _parent->_children.push_back(this);
  // What the outer scopes place in every scope below them comes first, each a fresh copy.
  auto inherit = [this](const std::shared_ptr<detail::BindingDef>& def) {
    _forChildren.push_back(def);
    auto b = std::make_unique<detail::Binding>();
    b->Def = def;
    b->Inherited = true;
    _bindings.push_back(std::move(b));
  };
  // Definitions the parent itself inherited come before those it declares. If the root marks X for
  // children and its child marks Y, a grandchild gets X, then Y. Only what the parent has bound by
  // now is copied.
  for (const auto& def : _parent->_forChildren) inherit(def);
  for (const auto& b : _parent->_bindings)
    if (b->Def->ForChildren && !b->Inherited) inherit(b->Def);
}

Container::~Container() {
  Dispose();
  // The memory goes only now: what a disposed service is asked in its consumers' last
  // callbacks is still there to answer.
  while (!_owned.empty()) _owned.pop_back();
  // The context object may outlive this scope, so its back pointer must not be left dangling.
  if (auto* ctx = static_cast<ObjectContext*>(_context.Get())) ctx->_scope = nullptr;
  for (auto it = _made.rbegin(); it != _made.rend(); ++it) {
    (*it)->Keep.reset();
    (*it)->Objects.clear();
  }
  _made.clear();
  // Owned children are already gone and have removed themselves from the list. Those left belong
  // to someone else and must stop looking up to this scope.
  for (Container* c : _children) c->_parent = nullptr;
  if (_parent) std::erase(_parent->_children, this);
}

// The nearest known scene wins. A root that is still a detached copy has no scene yet, so the
// question goes to the parent; only a scope without a parent falls back to the engine's active
// scene.
Scene* Container::PlacementScene() const {
  if (_scene) return _scene;
  if (_root && _root->GetScene()) return _root->GetScene();
  if (_parent) return _parent->PlacementScene();
  return Engine::Exists() ? Engine::Get().Scenes().GetActiveScene() : nullptr;
}

const InstallerRegistry* Container::GetInstallerRegistry() const {
  for (const Container* c = this; c; c = c->_parent)
    if (c->_registry) return c->_registry;
  return nullptr;
}

void Container::CheckInstalling(const std::type_info& bound) const {
  if (_state != State::Installing)
    throw InjectionError(NameOf(&bound), "", fmt::format("scope '{}' has already started: {} arrives too late (bind and install before it starts)", _name, NameOf(&bound)));
}

// The returned reference stays good while more bindings are added, because the definition lives on
// the heap and the vector only moves pointers. The index relies on the same for Binding.
detail::BindingDef& Container::AddBinding(std::shared_ptr<detail::BindingDef> def) {
  auto b = std::make_unique<detail::Binding>();
  b->Def = std::move(def);
  detail::BindingDef& s = *b->Def;
  _bindings.push_back(std::move(b));
  return s;
}

// --- Step 1 --------------------------------------------------------------------------------
void Container::Install(IInstaller& installer) {
  CheckInstalling(typeid(installer));
  // The scope is still installing here, so an installer is given what the parent scopes bind,
  // never what this scope is about to bind.
  if (auto* injectable = dynamic_cast<IInjectable*>(&installer)) {
    Injector in(*this, &typeid(installer));
    injectable->Inject(in);
  }
  installer.InstallBindings(*this);
}

void Container::Install(std::unique_ptr<IInstaller> installer) {
  Install(*installer);
  _installers.push_back(std::move(installer));
}

void Container::Install(const std::function<void(Container&)>& install) {
  CheckInstalling(typeid(install));
  install(*this);
}

// Named installers run first, in list order, followed by the installer components on the object
// itself; its children are not searched. An unknown name stops the installation with an error.
void Container::InstallFrom(const std::vector<std::string>& names, GameObject* obj) {
  for (const std::string& name : names) {
    const InstallerRegistry* registry = GetInstallerRegistry();
    std::unique_ptr<IInstaller> installer = registry ? registry->Create(name) : nullptr;
    if (!installer) throw InjectionError(name, "", fmt::format("no installer is registered as '{}' (scope '{}')", name, _name));
    Install(std::move(installer));
  }
  if (!obj) return;
  for (size_t i = 0; i < obj->ComponentCount(); ++i)
    if (auto* installer = dynamic_cast<IInstaller*>(obj->GetComponentAt(i))) Install(*installer);
}

// --- Steps 2 and 3 ----------------------------------------------------------------------
void Container::BuildIndex() {
  if (_indexed == 0) _index.reserve(_bindings.size());
  for (; _indexed < _bindings.size(); ++_indexed) {
    detail::Binding* b = _bindings[_indexed].get();
    const detail::BindingDef& def = *b->Def;
    // A binding meant for children does not resolve in the scope that declares it; each child
    // indexes its own inherited copy instead.
    if (def.ForChildren && !b->Inherited) continue;
    if (def.Contracts.empty()) {
      _index[std::type_index(*def.Bound)].push_back({b, def.SelfCast});
      continue;
    }
    // Each contract carries its own cast, because objects travel as void pointers and a base class
    // may sit at a different address than the whole object.
    for (const auto& c : def.Contracts) _index[std::type_index(*c.Type)].push_back({b, c.Cast});
  }
}

void Container::Prepare() {
  if (_state != State::Installing) return;
  BuildIndex();
  _state = State::Prepared;  // from here this scope's own bindings resolve

  for (const Queued& q : _queued) {
    Injector in(*this, q.Type);
    q.Inject(in);
  }
  if (_root) {
    // The root carries the ObjectContext of this very scope. The flag keeps InjectTree from taking
    // it for a nested scope and starting another one on it.
    InjectTree(*_root, {}, true);
  } else if (_scene) {
    for (size_t i = 0; i < _scene->RootCount(); ++i) InjectTree(*_scene->GetRoot(i), {}, false);
  }

  for (size_t i = 0; i < _bindings.size(); ++i) {
    detail::Binding& b = *_bindings[i];
    const detail::BindingDef& def = *b.Def;
    if (def.ForChildren && !b.Inherited) continue;
    // CollectRoles only looks at bindings that are Ready, and it runs once. A single that may have
    // roles must therefore exist by then, or it would never be initialized or ticked. Instances
    // and methods wait until asked unless marked non-lazy.
    bool eager = def.NonLazy;
    switch (def.Kind) {
      case BindingKind::Single: eager = eager || def.MayHaveRoles; break;
      case BindingKind::NewObject:
      case BindingKind::Pool:
      case BindingKind::SceneOne:
      case BindingKind::SceneAll: eager = true; break;
      case BindingKind::Instance:
      case BindingKind::Method: break;
    }
    if (eager) Provide(b);
  }
}

void Container::InjectTree(GameObject& obj, std::span<const InjectArg> args, bool isScopeRoot) {
  // A nested context cuts the walk: its whole subtree is injected by its own scope, and the args
  // given here do not reach it.
  if (!isScopeRoot && obj.GetComponent<ObjectContext>()) {
    StartObjectScope(obj);
    return;
  }
  for (size_t i = 0; i < obj.ComponentCount(); ++i) {
    Component* c = obj.GetComponentAt(i);
    if (dynamic_cast<IInstaller*>(c)) continue;  // injected when it installed
    if (auto* injectable = dynamic_cast<IInjectable*>(c)) {
      Injector in(*this, &typeid(*c), args);
      AsConsumer(typeid(*c), "Inject", [&] { injectable->Inject(in); });
    }
  }
  for (size_t i = 0; i < obj.ChildCount(); ++i) InjectTree(*obj.GetChild(i), args, false);
}

void Container::StartObjectScope(GameObject& obj) {
  auto* ctx = obj.GetComponent<ObjectContext>();
  Container& child = CreateChild(obj.GetName());
  child.SetRootObject(&obj);
  child._context = Handle<Component>(ctx);
  // The links are set before anything can throw, so that the destructor run by DestroyChild finds
  // the context and clears its pointer.
  ctx->_scope = &child;
  try {
    child.InstallFrom(ctx->Installers(), &obj);
    child.Prepare();
    // Under a running scope, as when a copy is instantiated in play, the child initializes at
    // once, before that copy joins the scene. Otherwise it waits in _awaitingInit until the outer
    // scope's own services are initialized.
    if (_state == State::Running) child.Initialize();
  } catch (...) {
    DestroyChild(child);  // a half-built scope serves nobody
    throw;
  }
  if (_state != State::Running) _awaitingInit.push_back(&child);
}

const std::vector<void*>& Container::Provide(detail::Binding& b) {
  using State = detail::Binding::State;
  if (b.Status == State::Ready) return b.Objects;
  const detail::BindingDef& def = *b.Def;
  // Reached only while the object is being constructed or searched for. If A's construction
  // resolves B and B's construction resolves A, there is no object to hand out yet.
  if (b.Status == State::Resolving)
    throw InjectionError(NameOf(def.Bound), "", fmt::format("{} depends on itself while it is being made (scope '{}')", NameOf(def.Bound), _name));
  b.Status = State::Resolving;
  Injector in(*this, def.Bound);
  if (def.Make) {
    // Made first and visible at once, injected after: two services that need each other
    // both get the other.
    void* obj = nullptr;
    AsConsumer(*def.Bound, "its construction", [&] { obj = def.Make(*this, b.Keep); });
    b.Objects.push_back(obj);
    // From here a nested request gets this object even though its own Inject has not finished, so
    // an Inject should store what it receives rather than rely on it being ready. A pool also
    // depends on this: its items can ask for the pool while Setup is filling it.
    b.Status = State::Ready;
    _made.push_back(&b);
    if (def.Inject) AsConsumer(*def.Bound, "Inject", [&] { def.Inject(obj, in); });
    if (def.AfterInject) def.AfterInject(*this, obj, b.Keep);
  } else {
    def.Find(*this, b.Objects);
    b.Status = State::Ready;
  }
  // Hooks come last, when the objects are injected and a pool is filled.
  for (const auto& hook : def.OnInstantiated)
    for (void* obj : b.Objects) hook(in, obj);
  return b.Objects;
}

// --- Resolution ------------------------------------------------------------------------------
void* Container::ResolveFor(const std::type_info& contract, const std::type_info* consumer, bool required) {
  const std::type_index key(contract);
  for (Container* c = this; c; c = c->_parent) {
    // A scope that is still installing resolves from its parents only.
    if (c->_state == State::Installing || c->_state == State::Disposed) continue;
    const auto it = c->_index.find(key);
    if (it == c->_index.end()) continue;
    void* found = nullptr;
    size_t count = 0;
    bool visible = false;
    for (const IndexEntry& e : it->second) {
      const std::type_info* only = e.Entry->Def->OnlyInto;
      if (only && (!consumer || *only != *consumer)) continue;
      visible = true;
      // The scope that owns the binding makes the object, so its dependencies resolve from there
      // and not from the scope that asked.
      for (void* obj : c->Provide(*e.Entry)) {
        found = e.Cast(obj);
        ++count;
      }
    }
    if (!visible) continue;
    if (count == 1) return found;
    if (count == 0) {
      if (!required) return nullptr;
      throw InjectionError(NameOf(&contract), NameOf(consumer),
                           fmt::format("{} needs {}, and its binding in scope '{}' found no object", NameOf(consumer), NameOf(&contract), c->_name));
    }
    throw InjectionError(NameOf(&contract), NameOf(consumer),
                         fmt::format("{} needs one {}, but scope '{}' binds {} of them", NameOf(consumer), NameOf(&contract), c->_name, count));
  }
  if (!required) return nullptr;
  throw InjectionError(NameOf(&contract), NameOf(consumer),
                       fmt::format("{} needs {}, which no scope binds (asked in scope '{}')", consumer ? NameOf(consumer) : "code", NameOf(&contract), _name));
}

// Unlike ResolveFor, this does not stop at the first match: two objects bound in the inner scope
// and one in the outer give three, inner ones first. Finding none is no error and leaves out as it
// was.
void Container::ResolveAllFor(const std::type_info& contract, const std::type_info* consumer, std::vector<void*>& out) {
  const std::type_index key(contract);
  for (Container* c = this; c; c = c->_parent) {
    if (c->_state == State::Installing || c->_state == State::Disposed) continue;
    const auto it = c->_index.find(key);
    if (it == c->_index.end()) continue;
    for (const IndexEntry& e : it->second) {
      const std::type_info* only = e.Entry->Def->OnlyInto;
      if (only && (!consumer || *only != *consumer)) continue;
      for (void* obj : c->Provide(*e.Entry)) out.push_back(e.Cast(obj));
    }
  }
}

// --- Step 4 to 6 --------------------------------------------------------------------------
void Container::CollectRoles(std::vector<IInitializable*>& inits) {
  // A component can be found by several bindings (or be a new object found again); it takes
  // each role once. What a single or pool binding made is its alone.
  std::unordered_set<const void*> seen;
  bool dedupe = false;
  auto add = [&seen, &dedupe](auto* role, auto& list) {
    if (role && (!dedupe || seen.insert(role).second)) list.push_back(role);
  };
  for (const auto& b : _bindings) {
    const detail::BindingDef& def = *b->Def;
    if (b->Status != detail::Binding::State::Ready || !def.DrivesRoles()) continue;
    if (def.ForChildren && !b->Inherited) continue;
    // A component found by both a SceneOne and a SceneAll binding enters each list once. Objects
    // of the other kinds skip the set altogether.
    dedupe = def.Kind == BindingKind::SceneOne || def.Kind == BindingKind::SceneAll || def.Kind == BindingKind::NewObject;
    for (void* obj : b->Objects) {
      add(def.AsInitializable(obj), inits);
      add(def.AsTickable(obj), _tickables);
      add(def.AsLateTickable(obj), _lateTickables);
      add(def.AsDisposable(obj), _disposables);
    }
  }
}

void Container::Start() {
  Prepare();
  Initialize();
}

void Container::Initialize() {
  if (_state == State::Installing) Prepare();
  if (_state != State::Prepared) return;
  std::vector<IInitializable*> inits;
  CollectRoles(inits);
  // Set before the callbacks, so that an object scope started from one of them initializes at once
  // instead of joining the waiting list, and a repeated call to Initialize returns early.
  _state = State::Running;
  for (IInitializable* i : inits) AsConsumer(typeid(*i), "Initialize", [i] { i->Initialize(); });
  std::vector<Container*> waiting;
  waiting.swap(_awaitingInit);
  for (Container* c : waiting)
    if (std::find(_children.begin(), _children.end(), c) != _children.end()) c->Initialize();
  if (Engine::Exists()) {
    _engine = &Engine::Get();
    // Hooked only after every Initialize has run, so no service is ticked before that. A scope
    // with nothing to tick adds no hook.
    if (!_tickables.empty()) _tickHook = Engine::Get().AddHook(FramePhase::Tick, [this] { Tick(); });
    if (!_lateTickables.empty()) _lateHook = Engine::Get().AddHook(FramePhase::LateTick, [this] { LateTick(); });
  }
}

void Container::Tick() {
  if (_state != State::Running) return;
  // The size is read again on each pass because a tick may dispose this scope, which empties the
  // list; the loop then ends without touching a stale element.
  for (size_t i = 0; i < _tickables.size(); ++i) _tickables[i]->Tick();
}

void Container::LateTick() {
  if (_state != State::Running) return;
  for (size_t i = 0; i < _lateTickables.size(); ++i) _lateTickables[i]->LateTick();
}

void Container::Unhook() {
  // Only from the engine the hooks went into; a scope can outlive a test's engine.
  if (_engine && Engine::Exists() && &Engine::Get() == _engine) {
    if (_tickHook) _engine->RemoveHook(_tickHook);
    if (_lateHook) _engine->RemoveHook(_lateHook);
  }
  _engine = nullptr;
  _tickHook = _lateHook = 0;
}

void Container::Dispose() {
  if (_state == State::Disposed) return;
  // Marked first, so a dispose callback that calls back in here returns at once, and lookups
  // already pass this scope by.
  _state = State::Disposed;
  Unhook();
  // Inner scopes end first, newest first.
  std::vector<Container*> children = _children;
  // Inner services may hold objects resolved from this scope, so they are told to finish while
  // those are still undisposed.
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
  _awaitingInit.clear();

  std::vector<IDisposable*> disposables;
  disposables.swap(_disposables);
  // Reverse of the order collected: A, B, C are disposed as C, B, A. The objects themselves stay
  // in memory until the destructor.
  for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) (*it)->Dispose();
  _tickables.clear();
  _lateTickables.clear();
  _queued.clear();
}

// --- Use from code ---------------------------------------------------------------------------
void Container::InjectGameObject(GameObject& obj, std::span<const InjectArg> args) {
  // Prepared is accepted as well as Running, because pools fill themselves during Prepare.
  if (_state == State::Installing || _state == State::Disposed)
    throw InjectionError("", "", fmt::format("scope '{}' cannot inject {} before it starts or after it ended", _name, obj.GetName()));
  InjectTree(obj, args, false);
}

GameObject* Container::Instantiate(const GameObject& original, GameObject* parent) {
  Scene* scene = parent ? nullptr : PlacementScene();
  if (!parent && !scene) throw InjectionError("", "", fmt::format("scope '{}' has no scene to place a copy of {} in", _name, original.GetName()));
  auto copy = CloneDetached(original);
  GameObject* raw = copy.get();
  // Injected while detached, so components have their dependencies before the copy enters a scene,
  // and a throw leaves nothing half-wired in it.
  InjectGameObject(*raw);
  if (parent) parent->AdoptChild(std::move(copy));
  else scene->AddRoot(std::move(copy));
  return raw;
}

Container& Container::CreateChild(std::string name) {
  _owned.push_back(std::make_unique<Container>(std::move(name), this));
  return *_owned.back();
}

void Container::DestroyChild(Container& child) {
  const auto it = std::find_if(_owned.begin(), _owned.end(), [&child](const auto& p) { return p.get() == &child; });
  if (it == _owned.end()) return;
  // Taken out of the list before it is destroyed, so a callback during its teardown sees a
  // consistent _owned, and a second request for the same child finds nothing.
  std::unique_ptr<Container> gone = std::move(*it);
  _owned.erase(it);
  gone.reset();
}

}  // namespace eng
