// InjectionError: a wiring fault of the build (a required contract nobody binds, two
// bindings where one is asked for, a binding that cannot be made). It stops the scope
// from coming up; scene scopes catch it and report it through DiSystem::Errors().
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class InjectionError : public std::runtime_error {
 public:
  InjectionError(std::string contract, std::string consumer, std::string message)
      : std::runtime_error(message), _contract(std::move(contract)), _consumer(std::move(consumer)) {}

  // Short class names; the consumer is empty when code outside any class asked.
  const std::string& Contract() const { return _contract; }
  const std::string& Consumer() const { return _consumer; }

 private:
  std::string _contract;
  std::string _consumer;
};

}  // namespace eng
