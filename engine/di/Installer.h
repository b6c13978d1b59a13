// IInstaller: fills a scope with bindings, in its fixed order. An installer is a class
// registered by name in an InstallerRegistry (what scene and object contexts name), or a
// component placed on a context's object when it carries authored settings. A scope calls
// an installer's Inject (when it has one) before InstallBindings, so an installer may read
// what the outer scopes hold.
#pragma once

namespace eng {

class Container;

class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(Container& scope) = 0;
};

}  // namespace eng
