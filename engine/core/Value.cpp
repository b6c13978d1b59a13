/*
 * Looks up and builds value trees in place. Maps are vectors searched from the front, so a
 * lookup's cost grows with the member count.
 */
#include "engine/core/Value.h"

namespace eng {

const Value* Value::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  for (const auto& [k, v] : AsMap())
    if (k == key) return &v;
  return nullptr;
}

Value* Value::Find(std::string_view key) { return const_cast<Value*>(static_cast<const Value*>(this)->Find(key)); }

Value& Value::Set(std::string key, Value v) {
  if (IsNull()) _data = Map{};
  // Replacing keeps the member's place: setting a to 3 in {a:1, b:2} gives {a:3, b:2}.
  if (Value* existing = Find(key)) {
    *existing = std::move(v);
    return *existing;
  }
  // Throws std::bad_variant_access when the value is neither null nor a map. The reference
  // returned below may dangle once another member is added.
  auto& m = AsMap();
  m.emplace_back(std::move(key), std::move(v));
  return m.back().second;
}

Value& Value::Push(Value v) {
  if (IsNull()) _data = Array{};
  auto& a = AsArray();
  a.push_back(std::move(v));
  return a.back();
}

size_t Value::Size() const {
  if (IsMap()) return AsMap().size();
  if (IsArray()) return AsArray().size();
  return 0;
}

const char* Value::TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Int: return "integer";
    case Type::Float: return "number";
    case Type::String: return "string";
    case Type::Bytes: return "bytes";
    case Type::Array: return "array";
    case Type::Map: return "object";
  }
  return "?";
}

}  // namespace eng
