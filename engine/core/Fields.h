// Authored fields: a component (or a plain record struct) names its authored fields
// once, in Describe(Fields&). That one description drives reading from content files,
// writing them back, copying a template into an instance and remapping references.
//
//   void Soldier::Describe(Fields& f) {
//     f.Field("speed", _speed);          // number
//     f.Field("patrol", _patrolPoints);  // list of object references
//   }
//
// Describe must name the same fields every time it runs (no conditionals): the layout
// is measured once per type and reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace eng {

struct FieldError {
  std::string Path;     // JSON path, e.g. "objects[2].components[0].speed"
  std::string Message;  // what was expected
};

// Reading context: resolves references and collects errors with their path.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Turns a reference written in data (a path or id, or null) into an object.
  // Returns false (and sets error) when the reference cannot be resolved.
  virtual bool ResolveReference(const Value& v, Object*& out, std::string& error) = 0;

  void PushPath(std::string_view segment);  // ".name" or "[3]"
  void PopPath();
  const std::string& Path() const { return _path; }
  void Error(std::string message) { _errors.push_back({_path, std::move(message)}); }
  // An error one segment below the current path.
  void ErrorAt(std::string_view segment, std::string message);
  // Whether an error was already reported one segment below (or at) the current path, so
  // a later check does not report the same fault twice.
  bool HasErrorAt(std::string_view segment) const;
  static std::string Element(size_t i) { return "[" + std::to_string(i) + "]"; }

  // The path moved to segment for a scope: `FieldReader::At at(r, "states" + Element(i));`
  class At {
   public:
    At(FieldReader& r, std::string_view segment) : _r(r) { _r.PushPath(segment); }
    ~At() { _r.PopPath(); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

   private:
    FieldReader& _r;
  };
  const std::vector<FieldError>& Errors() const { return _errors; }
  bool Ok() const { return _errors.empty(); }
  // Stored data from a newer build may hold fields this one does not know: such a reader
  // skips them (their paths are kept in Skipped) instead of failing. Content never does.
  void SetSkipUnknownFields(bool skip) { _skipUnknown = skip; }
  bool SkipsUnknownFields() const { return _skipUnknown; }
  void Skip() { _skipped.push_back(_path); }
  const std::vector<std::string>& Skipped() const { return _skipped; }

 private:
  bool _skipUnknown = false;
  std::vector<std::string> _skipped;
  std::string _path;
  std::vector<size_t> _marks;
  std::vector<FieldError> _errors;
};

// For data that holds no object references (definitions, records): one in it is an error.
class PlainFieldReader final : public FieldReader {
 public:
  bool ResolveReference(const Value&, Object*&, std::string& error) override {
    error = "this file holds no object references";
    return false;
  }
};

class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual Value WriteReference(const Object* target) = 0;
};

using RemapFn = std::function<Object*(Object*)>;

// What a field's type can do. Read/Write are null for copy-only fields.
struct FieldOps {
  const char* TypeName;
  void (*Copy)(const void* src, void* dst);
  void (*Remap)(void* field, const RemapFn& fn);  // null when the type holds no references
  bool (*Read)(void* field, const Value& v, FieldReader& r);
  Value (*Write)(const void* field, FieldWriter& w);
};

template <class T, class Enable = void>
struct FieldTraits;  // specialised in FieldTraits.h and MathFields.h for every authored type

class Fields {
 public:
  virtual ~Fields() = default;
  // An authored field: read from data, written back, copied into instances.
  template <class T>
  void Field(const char* name, T& value) {
    Visit(name, &value, FieldTraits<T>::Ops(), false);
  }
  // An authored field every instance in data must give: a missing key is an error.
  template <class T>
  void Required(const char* name, T& value) {
    Visit(name, &value, FieldTraits<T>::Ops(), true);
  }
  // Runtime state that a copy carries over but content never sets (a mesh built in code).
  template <class T>
  void Copied(const char* name, T& value) {
    Visit(name, &value, CopyOnlyOps<T>(), false);
  }
  virtual void Visit(const char* name, void* field, const FieldOps& ops, bool required) = 0;

 private:
  template <class T>
  static const FieldOps& CopyOnlyOps() {
    static const FieldOps ops{"runtime", [](const void* s, void* d) { *static_cast<T*>(d) = *static_cast<const T*>(s); },
                              nullptr, nullptr, nullptr};
    return ops;
  }
};

// --- Reading and writing described structs ------------------------------------
// One field of a described layout, at a fixed byte offset from the object's base.
struct FieldSlot {
  const char* Name;
  std::ptrdiff_t Offset;
  const FieldOps* Ops;
  bool Required;
};

// Measures the layout of a described object (offsets from `base`).
template <class T>
std::vector<FieldSlot> MeasureFields(T& obj);

// Reads a map into the described fields of obj; unknown keys (unless the reader skips
// them), wrong types and missing required keys are errors. Other keys missing from the
// map leave the field as it is.
bool ReadDescribed(const std::vector<FieldSlot>& layout, void* base, const Value& map, FieldReader& r);
Value WriteDescribed(const std::vector<FieldSlot>& layout, const void* base, FieldWriter& w);
void CopyDescribed(const std::vector<FieldSlot>& layout, const void* src, void* dst);
void RemapDescribed(const std::vector<FieldSlot>& layout, void* base, const RemapFn& fn);

namespace detail {
class LayoutRecorder final : public Fields {
 public:
  LayoutRecorder(const void* base, std::vector<FieldSlot>& out) : _base(static_cast<const char*>(base)), _out(out) {}
  void Visit(const char* name, void* field, const FieldOps& ops, bool required) override {
    _out.push_back({name, static_cast<const char*>(field) - _base, &ops, required});
  }

 private:
  const char* _base;
  std::vector<FieldSlot>& _out;
};

template <class T>
concept Describable = requires(T& t, Fields& f) { t.Describe(f); };

// Shared readers for the scalar kinds (defined in Fields.cpp).
bool ReadBool(bool& out, const Value& v, FieldReader& r);
bool ReadInteger(int64_t& out, int64_t lo, int64_t hi, const Value& v, FieldReader& r);
bool ReadFloat(double& out, const Value& v, FieldReader& r);
bool ReadString(std::string& out, const Value& v, FieldReader& r);
bool ReadFloats(float* out, int count, const Value& v, FieldReader& r);
Value WriteFloats(const float* in, int count);
bool ReadReference(Object*& out, const Value& v, FieldReader& r);
// The first component (the transform included) of a GameObject that matches; null when o
// is not a GameObject or has none.
Object* ComponentOn(Object* o, bool (*match)(Object*));

template <class T>
void CopyAssign(const void* s, void* d) {
  *static_cast<T*>(d) = *static_cast<const T*>(s);
}
}  // namespace detail

template <class T>
std::vector<FieldSlot> MeasureFields(T& obj) {
  std::vector<FieldSlot> layout;
  detail::LayoutRecorder rec(&obj, layout);
  obj.Describe(rec);
  return layout;
}

}  // namespace eng

// What each authored type reads and writes as: scalars, strings, references, containers and
// described structs; then the math types (vectors, rotations, curves).
#include "engine/core/FieldTraits.h"
#include "engine/core/MathFields.h"
