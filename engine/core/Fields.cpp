/*
 * Walks a measured layout to read, write, copy or remap an object through each slot's function
 * table, and supplies the checked readers those tables use. ReadDescribed calls a slot's Read,
 * which comes back to ReadDescribed when the field is itself a described struct. The FieldReader
 * passed along holds the current path and the error list, so each PushPath needs its PopPath
 * before the next sibling is read. A failure is recorded there and returned as false.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

// Saves the old length as a mark for PopPath to cut back to. Pushing speed onto objects[2] marks
// 10 and gives objects[2].speed. An empty segment still leaves a mark, which keeps pushes and pops
// paired.
void FieldReader::PushPath(std::string_view segment) {
  _marks.push_back(_path.size());
  if (!segment.empty() && segment[0] != '[' && segment[0] != '.' && !_path.empty()) _path += '.';
  _path += segment;
}

void FieldReader::PopPath() {
  if (_marks.empty()) return;
  _path.resize(_marks.back());
  _marks.pop_back();
}

void FieldReader::ErrorAt(std::string_view segment, std::string message) {
  PushPath(segment);
  Error(std::move(message));
  PopPath();
}

// Compares whole paths: an error at states[0].name does not count when asked about states[0].
bool FieldReader::HasErrorAt(std::string_view segment) const {
  std::string path = _path;
  if (!segment.empty() && segment[0] != '[' && !path.empty()) path += '.';
  path += segment;
  for (const FieldError& e : _errors)
    if (e.Path == path) return true;
  return false;
}

bool ReadDescribed(const std::vector<FieldSlot>& layout, void* base, const Value& map, FieldReader& r) {
  if (!map.IsMap()) {
    r.Error(std::string("expected an object, found ") + Value::TypeName(map.GetType()));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : map.AsMap()) {
    const FieldSlot* slot = nullptr;
    for (const auto& s : layout)
      if (key == s.Name) slot = &s;
    r.PushPath(key);
    if (!slot && r.SkipsUnknownFields()) {
      r.Skip();
    } else if (!slot) {
      r.Error("unknown field");
      ok = false;
    } else if (!slot->Ops->Read) {
      r.Error("this field is not authored in content");
      ok = false;
    } else {
      // Read runs before && ok, so one pass collects the errors of all keys. Fields that did read
      // keep their new values, so a false result can leave the object partly updated.
      ok = slot->Ops->Read(static_cast<char*>(base) + slot->Offset, value, r) && ok;
    }
    r.PopPath();
  }
  for (const auto& s : layout)
    if (s.Required && !map.Find(s.Name)) {
      r.PushPath(s.Name);
      r.Error("missing");
      r.PopPath();
      ok = false;
    }
  return ok;
}

Value WriteDescribed(const std::vector<FieldSlot>& layout, const void* base, FieldWriter& w) {
  Value m = Value::MakeMap();
  // Copy-only fields have no Write and are left out; if written, they would be refused as not
  // authored when read back.
  for (const auto& s : layout)
    if (s.Ops->Write) m.Set(s.Name, s.Ops->Write(static_cast<const char*>(base) + s.Offset, w));
  return m;
}

// Copy is called without a null check, so every table must supply it.
void CopyDescribed(const std::vector<FieldSlot>& layout, const void* src, void* dst) {
  for (const auto& s : layout) s.Ops->Copy(static_cast<const char*>(src) + s.Offset, static_cast<char*>(dst) + s.Offset);
}

void RemapDescribed(const std::vector<FieldSlot>& layout, void* base, const RemapFn& fn) {
  for (const auto& s : layout)
    if (s.Ops->Remap) s.Ops->Remap(static_cast<char*>(base) + s.Offset, fn);
}

namespace detail {

bool ParseKeyInteger(const std::string& text, long long lo, long long hi, long long& out) {
  const bool negative = !text.empty() && text[0] == '-';
  const size_t first = negative ? 1 : 0;
  // Refuses empty text, a lone minus and more than 19 digits, leading zeros included.
  if (text.size() == first || text.size() - first > 19) return false;
  // Accumulated as a negative number: its range is one larger, so INT64_MIN parses too.
  long long v = 0;
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    const int digit = text[i] - '0';
    // Division rounds toward zero, which makes the bound exact. For a next digit of 8 it is
    // -922337203685477580, from which v just reaches the minimum; for 9 it is -922337203685477579,
    // so the same v is refused before it can overflow.
    if (v < (std::numeric_limits<long long>::min() + digit) / 10) return false;
    v = v * 10 - digit;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so unsigned 9223372036854775808 is refused before
    // the negation would overflow.
    if (v == std::numeric_limits<long long>::min()) return false;
    v = -v;
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

static std::string Found(const Value& v) { return std::string(", found ") + Value::TypeName(v.GetType()); }

bool ReadBool(bool& out, const Value& v, FieldReader& r) {
  if (!v.IsBool()) {
    r.Error("expected a boolean" + Found(v));
    return false;
  }
  out = v.AsBool();
  return true;
}

bool ReadInteger(int64_t& out, int64_t lo, int64_t hi, const Value& v, FieldReader& r) {
  int64_t x;
  if (v.IsInt()) {
    x = v.AsInt();
  } else if (v.IsFloat() && std::isfinite(v.AsDouble()) && std::floor(v.AsDouble()) == v.AsDouble() &&
             std::fabs(v.AsDouble()) < 9.0e15) {
    // Below 9.0e15, just under 2 to the power 53, a double holds whole numbers exactly, so the
    // cast loses nothing. 3.0 reads as 3; 3.5, infinity and NaN are errors.
    x = static_cast<int64_t>(v.AsDouble());
  } else {
    r.Error("expected an integer" + Found(v));
    return false;
  }
  if (x < lo || x > hi) {
    r.Error("integer " + std::to_string(x) + " out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return false;
  }
  out = x;
  return true;
}

bool ReadFloat(double& out, const Value& v, FieldReader& r) {
  if (!v.IsNumber()) {
    r.Error("expected a number" + Found(v));
    return false;
  }
  out = v.AsDouble();
  return true;
}

bool ReadString(std::string& out, const Value& v, FieldReader& r) {
  if (!v.IsString()) {
    r.Error("expected a string" + Found(v));
    return false;
  }
  out = v.AsString();
  return true;
}

bool ReadFloats(float* out, int count, const Value& v, FieldReader& r) {
  if (!v.IsArray() || v.Size() != static_cast<size_t>(count)) {
    std::string msg = "expected an array of ";
    msg += std::to_string(count);
    msg += " numbers";
    msg += Found(v);
    if (v.IsArray()) msg += " of " + std::to_string(v.Size());
    r.Error(std::move(msg));
    return false;
  }
  // Into a scratch copy first: a bad element must leave the field as it was.
  float scratch[16];
  // Keeps the loop below within scratch; a larger field type needs both numbers raised.
  if (count > 16) {
    r.Error("at most 16 numbers per vector field");
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const Value& e = v.AsArray()[i];
    if (!e.IsNumber()) {
      // Built in steps: g++ 12 warns falsely (-Wrestrict) on "[" + to_string(i).
      std::string segment = "[";
      segment += std::to_string(i);
      segment += ']';
      r.PushPath(segment);
      r.Error("expected a number" + Found(e));
      r.PopPath();
      return false;
    }
    scratch[i] = static_cast<float>(e.AsDouble());
  }
  std::copy(scratch, scratch + count, out);
  return true;
}

Value WriteFloats(const float* in, int count) {
  Value a = Value::MakeArray();
  for (int i = 0; i < count; ++i) a.Push(static_cast<double>(in[i]));
  return a;
}

bool ReadReference(Object*& out, const Value& v, FieldReader& r) {
  if (v.IsNull()) {
    out = nullptr;
    return true;
  }
  std::string error;
  // Null was accepted above without asking the reader, so even PlainFieldReader lets a null
  // reference through.
  if (!r.ResolveReference(v, out, error)) {
    r.Error(error.empty() ? "unresolved reference" : error);
    return false;
  }
  return true;
}

Object* ComponentOn(Object* o, bool (*match)(Object*)) {
  auto* go = dynamic_cast<GameObject*>(o);
  if (!go) return nullptr;
  // The transform is tested before the list, so it wins over a component that also matches; after
  // it, the lowest index wins.
  if (match(go->GetTransform())) return go->GetTransform();
  for (size_t i = 0; i < go->ComponentCount(); ++i)
    if (match(go->GetComponentAt(i))) return go->GetComponentAt(i);
  return nullptr;
}

}  // namespace detail
}  // namespace eng
