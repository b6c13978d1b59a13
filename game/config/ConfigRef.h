// ConfigRef<T>: one record referenced from another record file, written in data as the
// referenced file's name (relative to the referencing file). The loader fills Record.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace game {

template <class T>
struct ConfigRef {
  std::string File;
  using element_type = T;
  std::shared_ptr<T> Record;

  const T& operator*() const { return *Record; }
  const T* operator->() const { return Record.get(); }
  explicit operator bool() const { return Record != nullptr; }
};

}  // namespace game

namespace eng {

template <class T>
struct FieldTraits<game::ConfigRef<T>> {
  using R = game::ConfigRef<T>;
  static const FieldOps& Ops() {
    static const FieldOps ops{"record file name", detail::CopyAssign<R>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) { return detail::ReadString(static_cast<R*>(f)->File, v, r); },
                              [](const void* f, FieldWriter&) { return Value(static_cast<const R*>(f)->File); }};
    return ops;
  }
};

}  // namespace eng
