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
std::shared_ptr<BindingSpec> MakeSpec(BindingKind kind) {
  auto spec = std::make_shared<BindingSpec>();
  spec->Kind = kind;
  spec->Bound = &typeid(T);
  spec->SelfCast = &UpCast<T, T>;
  spec->MayHaveRoles = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                       std::is_base_of_v<ILateTickable, T> || std::is_base_of_v<IDisposable, T>;
  spec->AsInitializable = &RoleCast<IInitializable, T>;
  spec->AsTickable = &RoleCast<ITickable, T>;
  spec->AsLateTickable = &RoleCast<ILateTickable, T>;
  spec->AsDisposable = &RoleCast<IDisposable, T>;
  if constexpr (HasInject<T>) spec->Inject = [](void* p, Injector& in) { static_cast<T*>(p)->Inject(in); };
  return spec;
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
  explicit BindingBuilder(detail::BindingSpec& spec) : _spec(&spec) {}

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
    _spec->Kind = BindingKind::Single;
    _spec->Make = [args...](Container&, std::shared_ptr<void>& keep) -> void* {
      auto made = std::make_shared<T>(args...);
      keep = made;
      return made.get();
    };
    return *this;
  }
  // The one T in the scope's objects (inactive included). A required Get fails when there
  // is none; more than one is ambiguous.
  BindingBuilder& FromComponent() {
    _spec->Kind = BindingKind::SceneOne;
    _spec->Make = nullptr;
    _spec->Find = [](Container& c, std::vector<void*>& out) { FindInto(c, out, true, nullptr); };
    FindRolesAtRunTime();
    return *this;
  }
  // Every T in the scope's objects (inactive included) that passes the filter, taken once
  // when first resolved.
  BindingBuilder& FromComponents(std::function<bool(const T&)> filter = {}) {
    _spec->Kind = BindingKind::SceneAll;
    _spec->Make = nullptr;
    _spec->Find = [filter = std::move(filter)](Container& c, std::vector<void*>& out) {
      FindInto(c, out, false, filter ? &filter : nullptr);
    };
    FindRolesAtRunTime();
    return *this;
  }
  // A T on a new object made when the scope starts, named after T unless a name is given,
  // under parent or at the root of the scope's scene. It is injected before it is placed.
  BindingBuilder& FromNewObject(std::string objectName = {}, GameObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "FromNewObject needs a component class");
    _spec->Kind = BindingKind::NewObject;
    _spec->Make = [objectName](Container&, std::shared_ptr<void>& keep) -> void* {
      auto holder = std::make_shared<std::unique_ptr<GameObject>>(
          std::make_unique<GameObject>(objectName.empty() ? detail::ShortTypeName(typeid(T)) : objectName));
      T* made = (*holder)->template AddComponent<T>();
      keep = holder;
      return made;
    };
    _spec->AfterInject = [parent = Handle<GameObject>(parent), hasParent = parent != nullptr](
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
    _spec->Kind = BindingKind::Method;
    _spec->Make = nullptr;
    _spec->Find = [method = std::move(method)](Container& c, std::vector<void*>& out) {
      Injector in(c, &typeid(T));
      if (T* t = method(in)) out.push_back(t);
    };
    return *this;
  }

  // --- Visibility and timing ---
  // Only C's Inject sees this binding; everyone else resolves as if it were not there.
  template <class C>
  BindingBuilder& WhenInjectedInto() {
    _spec->OnlyInto = &typeid(C);
    return *this;
  }
  // The binding is placed in every scope below this one (each makes its own object) and
  // is not visible in this scope itself.
  BindingBuilder& CopyIntoChildren() {
    _spec->ForChildren = true;
    return *this;
  }
  // Made when the scope starts even without a role.
  BindingBuilder& NonLazy() {
    _spec->NonLazy = true;
    return *this;
  }
  // Runs once per object of this binding, after its injection.
  BindingBuilder& OnInstantiated(std::function<void(Injector&, T&)> hook) {
    _spec->OnInstantiated.push_back([hook = std::move(hook)](Injector& in, void* p) { hook(in, *static_cast<T*>(p)); });
    return *this;
  }

 private:
  template <class I>
  void AddContract() {
    static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a binding's contract must be the class or one of its bases");
    for (const auto& c : _spec->Contracts)
      if (*c.Type == typeid(I)) return;
    _spec->Contracts.push_back({&typeid(I), &detail::UpCast<T, I>});
  }
  void FindRolesAtRunTime() {
    _spec->AsInitializable = &detail::FoundRoleCast<IInitializable, T>;
    _spec->AsTickable = &detail::FoundRoleCast<ITickable, T>;
    _spec->AsLateTickable = &detail::FoundRoleCast<ILateTickable, T>;
    _spec->AsDisposable = &detail::FoundRoleCast<IDisposable, T>;
  }
  static void FindInto(Container& c, std::vector<void*>& out, bool firstOnly, const std::function<bool(const T&)>* filter) {
    std::vector<T*> found;
    detail::FindComponents<T>(c, found, firstOnly);
    for (T* t : found)
      if (!filter || (*filter)(*t)) out.push_back(t);
  }

  detail::BindingSpec* _spec;
};

// --- Container's binding templates ------------------------------------------------
template <class T>
BindingBuilder<T> Container::Bind() {
  CheckInstalling(typeid(T));
  auto spec = detail::MakeSpec<T>(BindingKind::Single);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    spec->Make = [](Container&, std::shared_ptr<void>& keep) -> void* {
      auto made = std::make_shared<T>();
      keep = made;
      return made.get();
    };
  } else {
    spec->Make = [](Container&, std::shared_ptr<void>&) -> void* {
      throw InjectionError(detail::ShortTypeName(typeid(T)), "",
                           detail::ShortTypeName(typeid(T)) + " cannot be made without arguments; give its binding WithArguments or another source");
    };
  }
  return BindingBuilder<T>(AddBinding(std::move(spec)));
}

template <class T>
BindingBuilder<T> Container::BindInstance(T& obj) {
  CheckInstalling(typeid(T));
  auto spec = detail::MakeSpec<T>(BindingKind::Instance);
  spec->Inject = nullptr;
  spec->Find = [p = &obj](Container&, std::vector<void*>& out) { out.push_back(p); };
  return BindingBuilder<T>(AddBinding(std::move(spec)));
}

template <class T>
BindingBuilder<T> Container::BindValue(T value) {
  CheckInstalling(typeid(T));
  auto spec = detail::MakeSpec<T>(BindingKind::Instance);
  spec->Inject = nullptr;
  auto held = std::make_shared<T>(std::move(value));
  spec->Find = [held](Container&, std::vector<void*>& out) { out.push_back(held.get()); };
  return BindingBuilder<T>(AddBinding(std::move(spec)));
}

template <class T>
void Container::QueueForInject(T& obj) {
  static_assert(detail::HasInject<T>, "QueueForInject needs a class with Inject(Injector&)");
  CheckInstalling(typeid(T));
  _queued.push_back({&typeid(T), [p = &obj](Injector& in) { p->Inject(in); }});
}

}  // namespace eng
