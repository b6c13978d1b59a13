// A self-describing tagged value tree: null, bool, integer, float, string, bytes,
// array and map (keys kept in insertion order). Content files are read into it and
// the save file is written from it; the byte and text encodings live in engine/assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Value {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Float, String, Bytes, Array, Map };
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Map = std::vector<Member>;
  using Bytes = std::vector<uint8_t>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : _data(b) {}
  Value(int v) : _data(static_cast<int64_t>(v)) {}
  Value(int64_t v) : _data(v) {}
  Value(uint32_t v) : _data(static_cast<int64_t>(v)) {}
  Value(float v) : _data(static_cast<double>(v)) {}
  Value(double v) : _data(v) {}
  Value(const char* s) : _data(std::string(s)) {}
  Value(std::string s) : _data(std::move(s)) {}
  Value(std::string_view s) : _data(std::string(s)) {}
  Value(Bytes b) : _data(std::move(b)) {}
  Value(Array a) : _data(std::move(a)) {}
  Value(Map m) : _data(std::move(m)) {}

  static Value MakeArray() { return Value(Array{}); }
  static Value MakeMap() { return Value(Map{}); }

  Type GetType() const { return static_cast<Type>(_data.index()); }
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsBool() const { return GetType() == Type::Bool; }
  bool IsInt() const { return GetType() == Type::Int; }
  bool IsFloat() const { return GetType() == Type::Float; }
  bool IsNumber() const { return IsInt() || IsFloat(); }
  bool IsString() const { return GetType() == Type::String; }
  bool IsBytes() const { return GetType() == Type::Bytes; }
  bool IsArray() const { return GetType() == Type::Array; }
  bool IsMap() const { return GetType() == Type::Map; }

  // Accessors assume the type was checked; numbers convert between int and float.
  bool AsBool() const { return std::get<bool>(_data); }
  int64_t AsInt() const { return IsInt() ? std::get<int64_t>(_data) : static_cast<int64_t>(std::get<double>(_data)); }
  double AsDouble() const { return IsFloat() ? std::get<double>(_data) : static_cast<double>(std::get<int64_t>(_data)); }
  const std::string& AsString() const { return std::get<std::string>(_data); }
  const Bytes& AsBytes() const { return std::get<Bytes>(_data); }
  const Array& AsArray() const { return std::get<Array>(_data); }
  Array& AsArray() { return std::get<Array>(_data); }
  const Map& AsMap() const { return std::get<Map>(_data); }
  Map& AsMap() { return std::get<Map>(_data); }

  // Map members: Find returns null when absent (or when this is not a map).
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Sets or replaces a member; turns a null value into a map first.
  Value& Set(std::string key, Value v);
  // Appends to an array; turns a null value into an array first.
  Value& Push(Value v);
  size_t Size() const;  // members of a map, elements of an array, else 0

  static const char* TypeName(Type t);
  bool operator==(const Value& o) const { return _data == o._data; }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, Array, Map> _data;
};

}  // namespace eng
