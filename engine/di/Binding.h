// Binding: one entry of a scope. The definition says what the binding is and is shared by every
// scope that holds a copy of it (bindings placed in all child scopes); the per-scope part
// holds the objects this scope made or found for it. Filled by BindingBuilder; read by
// Container. Objects are kept as void* to the bound class T and cast per contract.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace eng {

class Container;
class GameObject;

enum class BindingKind : uint8_t {
  Single,     // made by the scope, once
  Instance,   // a given object, or a value the binding holds
  Method,     // taken from a function, once per scope
  SceneOne,   // the one component found in the scope's objects
  SceneAll,   // every such component, as a list
  NewObject,  // a component on a new object, made when the scope starts
  Pool,       // a pool of template copies (see ComponentPool.h)
};

namespace detail {

using CastFn = void* (*)(void*);

template <class From, class To>
void* UpCast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

// A role interface of an object made as T: T is its exact class, so the type says it all.
template <class Role, class T>
Role* RoleCast(void* p) {
  if constexpr (std::is_base_of_v<Role, T>) return static_cast<Role*>(static_cast<T*>(p));
  else return nullptr;
}
// The same for an object found as T (an interface or a base of its class): asked at run time.
template <class Role, class T>
Role* FoundRoleCast(void* p) {
  if constexpr (std::is_base_of_v<Role, T>) return static_cast<Role*>(static_cast<T*>(p));
  else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<Role*>(static_cast<T*>(p));
  else return nullptr;
}

template <class T>
concept HasInject = requires(T& t, Injector& in) { t.Inject(in); };

struct ContractEntry {
  const std::type_info* Type;
  CastFn Cast;
};

struct BindingDef {
  BindingKind Kind = BindingKind::Single;
  const std::type_info* Bound = nullptr;  // the T of Bind<T>
  CastFn SelfCast = nullptr;
  std::vector<ContractEntry> Contracts;   // empty means "under T itself"
  const std::type_info* OnlyInto = nullptr;
  bool ForChildren = false;  // placed in every child scope, not in its own
  bool NonLazy = false;
  bool MayHaveRoles = false;  // Single: T derives a role interface

  // Single, NewObject, Pool: makes the object (no dependencies yet); `keep` owns it.
  std::function<void*(Container&, std::shared_ptr<void>& keep)> Make;
  // Instance, Method, SceneOne, SceneAll: finds the objects.
  std::function<void(Container&, std::vector<void*>&)> Find;
  void (*Inject)(void*, Injector&) = nullptr;
  // After injection: placing a new object in its scene, filling a pool.
  std::function<void(Container&, void* obj, std::shared_ptr<void>& keep)> AfterInject;
  std::vector<std::function<void(Injector&, void*)>> OnInstantiated;

  IInitializable* (*AsInitializable)(void*) = nullptr;
  ITickable* (*AsTickable)(void*) = nullptr;
  ILateTickable* (*AsLateTickable)(void*) = nullptr;
  IDisposable* (*AsDisposable)(void*) = nullptr;

  // Whether the scope drives the roles of this binding's objects: it does for what it makes
  // or finds in its own objects, never for objects handed to it.
  bool DrivesRoles() const { return Kind != BindingKind::Instance && Kind != BindingKind::Method; }
};

struct Binding {
  enum class State : uint8_t { Empty, Resolving, Ready };
  std::shared_ptr<BindingDef> Def;
  State Status = State::Empty;
  bool Inherited = false;  // copied in from an outer scope's CopyIntoChildren
  std::vector<void*> Objects;
  std::shared_ptr<void> Keep;
};

}  // namespace detail
}  // namespace eng
