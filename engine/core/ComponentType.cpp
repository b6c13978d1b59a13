/*
 * Works out two facts about a component class: its field layout, recorded by one Describe call and
 * then cached, and its short name.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Component.h"

namespace eng {

const std::vector<FieldSlot>& ComponentType::Layout(Component& probe) const {
  if (!_measured) {
    detail::LayoutRecorder rec(static_cast<const void*>(&probe), _layout);
    probe.Describe(rec);
    _measured = true;
  }
  return _layout;
}

namespace detail {
std::string ShortTypeName(const std::type_info& info) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : info.name();
  // The demangled name is malloc'd, or null on failure, which free accepts.
  std::free(demangled);
  // Drop namespaces but keep template arguments readable: "eng::Foo" -> "Foo".
  const size_t lt = full.find('<');
  // Searches back from the first '<', so eng::Foo<eng::Bar> becomes Foo<eng::Bar> and not Bar>.
  const size_t cut = full.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}
}  // namespace detail

}  // namespace eng
