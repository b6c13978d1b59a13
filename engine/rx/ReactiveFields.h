// Described fields of observable values: a ReactiveProperty is read, written and copied as
// its current value, so records holding observables can be loaded, saved and cloned by
// field name. Subscribers stay with the property; reading a value notifies them.
#pragma once

#include "engine/core/Fields.h"
#include "engine/rx/ReactiveProperty.h"

namespace eng {

template <class T>
struct FieldTraits<ReactiveProperty<T>> {
  using P = ReactiveProperty<T>;
  static const FieldOps& Ops() {
    static const FieldOps ops{FieldTraits<T>::Ops().TypeName,
                              [](const void* s, void* d) { static_cast<P*>(d)->SetValue(static_cast<const P*>(s)->Value()); },
                              nullptr,
                              [](void* f, const eng::Value& v, FieldReader& r) {
                                auto& p = *static_cast<P*>(f);
                                T inner = p.Value();
                                if (!FieldTraits<T>::Ops().Read(&inner, v, r)) return false;
                                p.SetValue(inner);
                                return true;
                              },
                              [](const void* f, FieldWriter& w) {
                                return FieldTraits<T>::Ops().Write(&static_cast<const P*>(f)->Value(), w);
                              }};
    return ops;
  }
};

}  // namespace eng
