// BindingBuilder: the fluent side of Container::Bind. A binding starts as a single made by
// the scope under T itself; the calls below change its contracts, its source, who may see
// it and when it is made. Everything here runs while the scope installs.
//
//   c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil>();          single under interfaces
//   c.Bind<LevelState>().As<ILevelState>().AndSelf();           ... and under itself
//   c.Bind<UnitHealth>().AndSelf().As<IUnit>().WithArguments(true);
//   c.Bind<IUnitFacade>().FromComponents(filter);               every such component
//   c.Bind<LevelController>().FromNewObject();                  made when the scope starts
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

namespace eng {

// Active by its own flag and every parent's. Scene scopes come up before their scene goes
// live, when no object is active in the hierarchy yet; filters that mean "active" use this.
inline bool IsActiveInTree(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->GetParent())
    if (!o->IsActiveSelf()) return false;
  return true;
}

namespace detail {
template <class T>
std::shared_ptr<BindingDef> MakeDef(BindingKind kind) {
  auto def = std::make_shared<BindingDef>();
  def->Kind = kind;
  def->Bound = &typeid(T);
  def->SelfCast = &UpCast<T, T>;
  def->MayHaveRoles = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                       std::is_base_of_v<ILateTickable, T> || std::is_base_of_v<IDisposable, T>;
  def->AsInitializable = &RoleCast<IInitializable, T>;
  def->AsTickable = &RoleCast<ITickable, T>;
  def->AsLateTickable = &RoleCast<ILateTickable, T>;
  def->AsDisposable = &RoleCast<IDisposable, T>;
  if constexpr (HasInject<T>) def->Inject = [](void* p, Injector& in) { static_cast<T*>(p)->Inject(in); };
  return def;
}

// Where a component of the scope's objects is looked for: an object scope's subtree, or
// every root of a scene scope's scene. Inactive objects are included.
template <class T>
void FindComponents(Container& c, std::vector<T*>& out, bool firstOnly) {
  if (GameObject* root = c.GetRootObject()) {
    if (firstOnly) {
      if (T* t = root->GetComponentInChildren<T>(true)) out.push_back(t);
    } else {
      root->GetComponentsInChildren<T>(out, true);
    }
  } else if (Scene* scene = c.GetScene()) {
    if (firstOnly) {
      if (T* t = scene->FindOne<T>(true)) out.push_back(t);
    } else {
      scene->FindAll<T>(out, true);
    }
  }
}
}  // namespace detail

template <class T>
class BindingBuilder {
 public:
  explicit BindingBuilder(detail::BindingDef& def) : _def(&def) {}

  // --- Contracts (none named: T itself) ---
  template <class... I>
  BindingBuilder& As() {
    (AddContract<I>(), ...);
    return *this;
  }
  BindingBuilder& AndSelf() {
    AddContract<T>();
    return *this;
  }

  // --- Source ---
  // Constructor arguments for this binding's object only.
  template <class... A>
  BindingBuilder& WithArguments(A... args) {
    static_assert(std::is_constructible_v<T, A...>, "WithArguments: no matching constructor");
    _def->Kind = BindingKind::Single;
    _def->Make = [args...](Container&, std::shared_ptr<void>& keep) -> void* {
      auto made = std::make_shared<T>(args...);
      keep = made;
      return made.get();
    };
    return *this;
  }
  // A single made by a factory that resolves what the constructor needs; owned by the scope
  // and driven in its roles like any single (for classes built with constructor arguments).
  BindingBuilder& FromFactory(std::function<std::shared_ptr<T>(Injector&)> factory) {
    _def->Kind = BindingKind::Single;
    _def->Make = [factory = std::move(factory)](Container& c, std::shared_ptr<void>& keep) -> void* {
      Injector in(c, &typeid(T));
      auto made = factory(in);
      keep = made;
      return made.get();
    };
    return *this;
  }
  // The one T in the scope's objects (inactive included). A required Get fails when there
  // is none; more than one is ambiguous.
  BindingBuilder& FromComponent() {
    _def->Kind = BindingKind::SceneOne;
    _def->Make = nullptr;
    _def->Find = [](Container& c, std::vector<void*>& out) { FindInto(c, out, true, nullptr); };
    FindRolesAtRunTime();
    return *this;
  }
  // Every T in the scope's objects (inactive included) that passes the filter, taken once
  // when first resolved.
  BindingBuilder& FromComponents(std::function<bool(const T&)> filter = {}) {
    _def->Kind = BindingKind::SceneAll;
    _def->Make = nullptr;
    _def->Find = [filter = std::move(filter)](Container& c, std::vector<void*>& out) {
      FindInto(c, out, false, filter ? &filter : nullptr);
    };
    FindRolesAtRunTime();
    return *this;
  }
  // A T on a new object made when the scope starts, named after T unless a name is given,
  // under parent or at the root of the scope's scene. It is injected before it is placed.
  BindingBuilder& FromNewObject(std::string objectName = {}, GameObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "FromNewObject needs a component class");
    _def->Kind = BindingKind::NewObject;
    _def->Make = [objectName](Container&, std::shared_ptr<void>& keep) -> void* {
      auto holder = std::make_shared<std::unique_ptr<GameObject>>(
          std::make_unique<GameObject>(objectName.empty() ? detail::ShortTypeName(typeid(T)) : objectName));
      T* made = (*holder)->template AddComponent<T>();
      keep = holder;
      return made;
    };
    _def->AfterInject = [parent = Handle<GameObject>(parent), hasParent = parent != nullptr](
                             Container& c, void*, std::shared_ptr<void>& keep) {
      auto holder = std::static_pointer_cast<std::unique_ptr<GameObject>>(keep);
      keep.reset();
      if (hasParent) {
        if (GameObject* p = parent.Get()) {
          p->AdoptChild(std::move(*holder));
          return;
        }
        throw InjectionError(detail::ShortTypeName(typeid(T)), "", "the parent object of new " + detail::ShortTypeName(typeid(T)) + " is gone");
      }
      if (Scene* scene = c.PlacementScene()) {
        scene->AddRoot(std::move(*holder));
        return;
      }
      throw InjectionError(detail::ShortTypeName(typeid(T)), "", "scope '" + c.GetName() + "' has no scene for new " + detail::ShortTypeName(typeid(T)));
    };
    return *this;
  }
  // Taken from a function once per scope (not owned; roles not driven).
  BindingBuilder& FromMethod(std::function<T*(Injector&)> method) {
    _def->Kind = BindingKind::Method;
    _def->Make = nullptr;
    _def->Find = [method = std::move(method)](Container& c, std::vector<void*>& out) {
      Injector in(c, &typeid(T));
      if (T* t = method(in)) out.push_back(t);
    };
    return *this;
  }

  // --- Visibility and timing ---
  // Only C's Inject sees this binding; everyone else resolves as if it were not there.
  template <class C>
  BindingBuilder& WhenInjectedInto() {
    _def->OnlyInto = &typeid(C);
    return *this;
  }
  // The binding is placed in every scope below this one (each makes its own object) and
  // is not visible in this scope itself.
  BindingBuilder& CopyIntoChildren() {
    _def->ForChildren = true;
    return *this;
  }
  // Made when the scope starts even without a role.
  BindingBuilder& NonLazy() {
    _def->NonLazy = true;
    return *this;
  }
  // Runs once per object of this binding, after its injection.
  BindingBuilder& OnInstantiated(std::function<void(Injector&, T&)> hook) {
    _def->OnInstantiated.push_back([hook = std::move(hook)](Injector& in, void* p) { hook(in, *static_cast<T*>(p)); });
    return *this;
  }

 private:
  template <class I>
  void AddContract() {
    static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a binding's contract must be the class or one of its bases");
    for (const auto& c : _def->Contracts)
      if (*c.Type == typeid(I)) return;
    _def->Contracts.push_back({&typeid(I), &detail::UpCast<T, I>});
  }
  void FindRolesAtRunTime() {
    _def->AsInitializable = &detail::FoundRoleCast<IInitializable, T>;
    _def->AsTickable = &detail::FoundRoleCast<ITickable, T>;
    _def->AsLateTickable = &detail::FoundRoleCast<ILateTickable, T>;
    _def->AsDisposable = &detail::FoundRoleCast<IDisposable, T>;
  }
  static void FindInto(Container& c, std::vector<void*>& out, bool firstOnly, const std::function<bool(const T&)>* filter) {
    std::vector<T*> found;
    detail::FindComponents<T>(c, found, firstOnly);
    for (T* t : found)
      if (!filter || (*filter)(*t)) out.push_back(t);
  }

  detail::BindingDef* _def;
};

// --- Container's binding templates ------------------------------------------------
template <class T>
BindingBuilder<T> Container::Bind() {
  CheckInstalling(typeid(T));
  auto def = detail::MakeDef<T>(BindingKind::Single);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    def->Make = [](Container&, std::shared_ptr<void>& keep) -> void* {
      auto made = std::make_shared<T>();
      keep = made;
      return made.get();
    };
  } else {
    def->Make = [](Container&, std::shared_ptr<void>&) -> void* {
      throw InjectionError(detail::ShortTypeName(typeid(T)), "",
                           detail::ShortTypeName(typeid(T)) + " cannot be made without arguments; give its binding WithArguments or another source");
    };
  }
  return BindingBuilder<T>(AddBinding(std::move(def)));
}

template <class T>
BindingBuilder<T> Container::BindInstance(T& obj) {
  CheckInstalling(typeid(T));
  auto def = detail::MakeDef<T>(BindingKind::Instance);
  def->Inject = nullptr;
  def->Find = [p = &obj](Container&, std::vector<void*>& out) { out.push_back(p); };
  return BindingBuilder<T>(AddBinding(std::move(def)));
}

template <class T>
BindingBuilder<T> Container::BindValue(T value) {
  CheckInstalling(typeid(T));
  auto def = detail::MakeDef<T>(BindingKind::Instance);
  def->Inject = nullptr;
  auto held = std::make_shared<T>(std::move(value));
  def->Find = [held](Container&, std::vector<void*>& out) { out.push_back(held.get()); };
  return BindingBuilder<T>(AddBinding(std::move(def)));
}

template <class T>
void Container::QueueForInject(T& obj) {
  static_assert(detail::HasInject<T>, "QueueForInject needs a class with Inject(Injector&)");
  CheckInstalling(typeid(T));
  _queued.push_back({&typeid(T), [p = &obj](Injector& in) { p->Inject(in); }});
}

}  // namespace eng
