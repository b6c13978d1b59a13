#include "engine/di/ObjectContext.h"

#include "engine/di/Container.h"

namespace eng {

ObjectContext::~ObjectContext() { EndScope(); }

void ObjectContext::OnDestroy() { EndScope(); }

void ObjectContext::EndScope() {
  Container* scope = _scope;
  _scope = nullptr;
  if (!scope) return;
  if (Container* parent = scope->GetParent()) parent->DestroyChild(*scope);
  else scope->Dispose();
}

}  // namespace eng
