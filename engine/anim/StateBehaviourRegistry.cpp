/*
 * Maps behaviour names to the factories that make them on demand.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <map>

namespace eng {
namespace {
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Table() {
  // Built on the first call, so registering also works from another file's static initialiser;
  // std::less<> lets find take a string_view without making a string.
  static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

void StateBehaviourRegistry::Register(std::string name, Factory factory) { Table()[std::move(name)] = std::move(factory); }

void StateBehaviourRegistry::Unregister(std::string_view name) {
  if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

std::shared_ptr<IStateBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

}  // namespace eng
