#include "engine/di/ObjectContext.h"

#include "engine/di/Container.h"

namespace eng {

ObjectContext::~ObjectContext() { FreeScope(); }

Container* ObjectContext::Scope() const { return _scope && _scope->GetState() != Container::State::Disposed ? _scope : nullptr; }

// Disposed now; the subtree's own OnDestroy calls, which run after this one, may still
// reach its services.
void ObjectContext::OnDestroy() {
  if (_scope) _scope->Dispose();
}

void ObjectContext::FreeScope() {
  Container* scope = _scope;
  _scope = nullptr;
  if (!scope) return;
  if (Container* parent = scope->GetParent()) parent->DestroyChild(*scope);
  else scope->Dispose();
}

}  // namespace eng
