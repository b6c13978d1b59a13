// Injector: what a class receives in `void Inject(Injector& in)` to name what it needs.
// It resolves from one scope and its parents, on behalf of one consumer class (which is
// what bindings limited to one consumer and error messages go by). Short-lived: made by
// the scope for one Inject call; never kept.
#pragma once

#include <span>
#include <typeinfo>
#include <vector>

namespace eng {

class Container;

// A value handed to one object's injection only (a pool's per-object argument).
struct InjectArg {
  const std::type_info* Type;
  void* Value;
};

class Injector {
 public:
  Injector(Container& scope, const std::type_info* consumer, std::span<const InjectArg> args = {})
      : _scope(&scope), _consumer(consumer), _args(args) {}

  // A required contract: throws InjectionError naming the contract and the consumer when
  // no scope binds it, when its binding found nothing, or when more than one object matches.
  template <class T>
  T* Get() const {
    return static_cast<T*>(Resolve(typeid(T), true));
  }
  // An optional contract: null when unbound or when its binding found nothing.
  template <class T>
  T* TryGet() const {
    return static_cast<T*>(Resolve(typeid(T), false));
  }
  // Every object bound under T, this scope's first, then each parent's; may be empty.
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<void*> raw;
    ResolveAll(typeid(T), raw);
    std::vector<T*> out;
    out.reserve(raw.size());
    for (void* p : raw) out.push_back(static_cast<T*>(p));
    return out;
  }

  Container& Scope() const { return *_scope; }
  const std::type_info* Consumer() const { return _consumer; }

 private:
  void* Resolve(const std::type_info& contract, bool required) const;
  void ResolveAll(const std::type_info& contract, std::vector<void*>& out) const;

  Container* _scope;
  const std::type_info* _consumer;
  std::span<const InjectArg> _args;
};

// Components that take injection derive from this (services need not: a scope calls the
// Inject of any class it makes). Scopes find it on scene components at run time.
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(Injector& in) = 0;
};

}  // namespace eng
