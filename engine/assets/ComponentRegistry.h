// ComponentRegistry: the component classes content files may name, by name. Each module
// registers its components explicitly from one Register<Module>Components function
// (static libraries drop self-registering objects). Owns nothing but the name table; the
// ComponentType records themselves live with TypeOf<T>().
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class ComponentRegistry {
 public:
  // Stores TypeOf<T>() under name and renames the type to it, so written files and
  // messages use the content name. A name already taken by another class is refused
  // (logged); a class registered twice keeps its first name.
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "content makes components with their default constructor");
    Add(const_cast<ComponentType&>(TypeOf<T>()), std::move(name));
  }

  // Null when no class is registered under the name.
  const ComponentType* Find(std::string_view name) const;
  // The registered name of a type, or empty when the type is not registered here.
  const std::string* NameOf(const ComponentType& type) const;
  std::vector<std::string> Names() const;  // sorted
  size_t Count() const { return _byName.size(); }

  // The registry the game's modules fill at start-up and the loaders use by default.
  static ComponentRegistry& Default();

 private:
  // TypeOf<T>() hands out a const view of a mutable per-class record; the registry is
  // the one place allowed to rename it.
  void Add(ComponentType& type, std::string name);

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, const ComponentType*, StringHash, std::equal_to<>> _byName;
  std::unordered_map<const ComponentType*, std::string> _byType;
};

}  // namespace eng
