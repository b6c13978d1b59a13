// Field traits: how each authored type is read from data, written back and copied.
// Scalars, strings, enumerations (by number), object references, lists, maps, sets,
// optionals, raw values and structs that describe themselves. Included by Fields.h.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

template <>
struct FieldTraits<bool> {
  // The table is a function-local static, built on the first call. FieldSlot keeps a pointer to
  // it, so Ops() must keep returning one lasting object per type. A null third entry means the
  // type has no references to remap.
  static const FieldOps& Ops() {
    static const FieldOps ops{"boolean", detail::CopyAssign<bool>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) { return detail::ReadBool(*static_cast<bool*>(f), v, r); },
                              [](const void* f, FieldWriter&) { return Value(*static_cast<const bool*>(f)); }};
    return ops;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const FieldOps& Ops() {
    static const FieldOps ops{"integer", detail::CopyAssign<T>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                int64_t x;
                                // The range of T in 64 bits, so the check comes before the
                                // narrowing cast. For uint8_t it is 0 to 255: 256 is an error and
                                // the field keeps its value instead of wrapping to 0. Unsigned
                                // 8-byte types stop at INT64_MAX, the most ReadInteger can carry.
                                constexpr int64_t lo = std::is_signed_v<T> ? static_cast<int64_t>(std::numeric_limits<T>::min()) : 0;
                                constexpr int64_t hi = sizeof(T) >= 8 ? INT64_MAX : static_cast<int64_t>(std::numeric_limits<T>::max());
                                if (!detail::ReadInteger(x, lo, hi, v, r)) return false;
                                *static_cast<T*>(f) = static_cast<T>(x);
                                return true;
                              },
                              [](const void* f, FieldWriter&) { return Value(static_cast<int64_t>(*static_cast<const T*>(f))); }};
    return ops;
  }
};

// Enumerations are stored by their number.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const FieldOps& Ops() {
    using U = std::underlying_type_t<T>;
    static const FieldOps ops{"enumeration number", detail::CopyAssign<T>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                // Only the range of the underlying type is checked: a uint8_t
                                // enumeration with the values 0, 1 and 2 accepts 200 and refuses
                                // 300. Renumbering enumerators changes what data already written
                                // means.
                                int64_t x;
                                if (!detail::ReadInteger(x, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), v, r)) return false;
                                *static_cast<T*>(f) = static_cast<T>(x);
                                return true;
                              },
                              [](const void* f, FieldWriter&) { return Value(static_cast<int64_t>(*static_cast<const T*>(f))); }};
    return ops;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const FieldOps& Ops() {
    // Whole numbers are accepted too, so 4 in data fills a float with 4.0. Writing widens to
    // double: a float set to 0.1 goes out as about 0.100000001, the value it really holds.
    static const FieldOps ops{"number", detail::CopyAssign<T>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                double x;
                                if (!detail::ReadFloat(x, v, r)) return false;
                                *static_cast<T*>(f) = static_cast<T>(x);
                                return true;
                              },
                              [](const void* f, FieldWriter&) { return Value(static_cast<double>(*static_cast<const T*>(f))); }};
    return ops;
  }
};

template <>
struct FieldTraits<std::string> {
  static const FieldOps& Ops() {
    static const FieldOps ops{"string", detail::CopyAssign<std::string>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) { return detail::ReadString(*static_cast<std::string*>(f), v, r); },
                              [](const void* f, FieldWriter&) { return Value(*static_cast<const std::string*>(f)); }};
    return ops;
  }
};

// A reference to another object or component, as a weak handle.
template <class T>
struct FieldTraits<Handle<T>> {
  static const FieldOps& Ops() {
    static const FieldOps ops{
        "object reference", detail::CopyAssign<Handle<T>>,
        [](void* f, const RemapFn& fn) {
          auto& h = *static_cast<Handle<T>*>(f);
          T* cur = h.Get();
          if (!cur) return;
          Object* asObject;
          // A T that does not derive from Object, such as an interface, has no implicit conversion
          // to it, so the Object is found by a cast at run time. With a plain if, the first branch
          // would not compile for such a T.
          if constexpr (std::is_base_of_v<Object, T>) asObject = cur;
          else asObject = dynamic_cast<Object*>(cur);
          Object* mapped = fn(asObject);
          // If fn returns the same object the handle is left alone; if it returns null the handle
          // is emptied. The static_cast is unchecked, so for a T derived from Object, fn must
          // return something that is itself a T.
          if (mapped != asObject) {
            if constexpr (std::is_base_of_v<Object, T>) h.Reset(static_cast<T*>(mapped));
            else h.Reset(dynamic_cast<T*>(mapped));
          }
        },
        [](void* f, const Value& v, FieldReader& r) {
          Object* o = nullptr;
          if (!detail::ReadReference(o, v, r)) return false;
          // The object itself is tried first, its components only when it is not a T. A null
          // reference passes both tests and empties the handle, while one of the wrong kind
          // returns before Reset and leaves it as it was.
          T* typed = o ? dynamic_cast<T*>(o) : nullptr;
          // Content names objects; a component-typed field takes that object's component.
          if (o && !typed)
            typed = dynamic_cast<T*>(detail::ComponentOn(o, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; }));
          if (o && !typed) {
            r.Error("a reference of another kind: the object has no such component");
            return false;
          }
          static_cast<Handle<T>*>(f)->Reset(typed);
          return true;
        },
        [](const void* f, FieldWriter& w) {
          T* cur = static_cast<const Handle<T>*>(f)->Get();
          const Object* asObject = nullptr;
          if (cur) {
            if constexpr (std::is_base_of_v<Object, T>) asObject = cur;
            else asObject = dynamic_cast<const Object*>(cur);
          }
          return w.WriteReference(asObject);
        }};
    return ops;
  }
};

// Lists of any authored type.
template <class T>
struct FieldTraits<std::vector<T>> {
  static const FieldOps& Ops() {
    // The list gets a Remap only when its element type has one, so RemapDescribed can skip lists
    // of plain numbers or strings. The unary + turns the lambda into a function pointer, without
    // which the two arms of the ?: have no common type.
    static const FieldOps ops{
        "array", detail::CopyAssign<std::vector<T>>,
        FieldTraits<T>::Ops().Remap ? +[](void* f, const RemapFn& fn) {
          for (auto& e : *static_cast<std::vector<T>*>(f)) FieldTraits<T>::Ops().Remap(&e, fn);
        } : nullptr,
        [](void* f, const Value& v, FieldReader& r) {
          if (!v.IsArray()) {
            r.Error(std::string("expected an array, found ") + Value::TypeName(v.GetType()));
            return false;
          }
          auto& out = *static_cast<std::vector<T>*>(f);
          // Emptied first, so each element is read onto a default T and not onto what the list
          // held before.
          out.clear();
          out.resize(v.Size());
          bool ok = true;
          for (size_t i = 0; i < v.Size(); ++i) {
            std::string segment = "[";  // in steps: g++ 12 warns falsely (-Wrestrict) on "[" + to_string(i)
            segment += std::to_string(i);
            segment += ']';
            r.PushPath(segment);
            // Read stands before && ok, so later elements are still read after a failure and one
            // pass reports all their errors. For a list of int, [1, "x", 3] ends as 1, 0, 3 with
            // an error at [1] and a false result; the failed slot stays, so indexes still match
            // the data.
            ok = FieldTraits<T>::Ops().Read(&out[i], v.AsArray()[i], r) && ok;
            r.PopPath();
          }
          return ok;
        },
        [](const void* f, FieldWriter& w) {
          Value a = Value::MakeArray();
          for (const auto& e : *static_cast<const std::vector<T>*>(f)) a.Push(FieldTraits<T>::Ops().Write(&e, w));
          return a;
        }};
    return ops;
  }
};

namespace detail {
// Map keys are written as JSON object keys: numbers (and enumerations, by number) as
// their decimal text, strings as they are.
template <class K>
std::string KeyToText(const K& k) {
  if constexpr (std::is_same_v<K, std::string>) return k;
  else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<long long>(k));
  else return std::to_string(k);
}
// Whole decimal text within [lo, hi]; false on anything else, overflow included.
bool ParseKeyInteger(const std::string& text, long long lo, long long hi, long long& out);
// The conditional picks a trait and only then takes its ::type, so underlying_type is not asked
// for a type when K is no enumeration and has none.
template <class K>
constexpr long long KeyMin() {
  using U = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
  return static_cast<long long>(std::numeric_limits<U>::min());
}
template <class K>
constexpr long long KeyMax() {
  using U = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
  // The largest unsigned 64-bit value does not fit in long long. Cast, it would become -1 and
  // leave no valid key, so the limit is capped at 9223372036854775807.
  return sizeof(U) >= sizeof(long long) && std::is_unsigned_v<U> ? std::numeric_limits<long long>::max()
                                                                  : static_cast<long long>(std::numeric_limits<U>::max());
}
template <class K>
bool KeyFromText(const std::string& text, K& out) {
  if constexpr (std::is_same_v<K, std::string>) {
    out = text;
    return true;
  } else {
    long long v;
    // The whole text must be a number within K's range, or out stays untouched. With uint8_t keys
    // "7" gives 7, while "256", "7a" and "" are refused.
    if (!ParseKeyInteger(text, KeyMin<K>(), KeyMax<K>(), v)) return false;
    out = static_cast<K>(v);
    return true;
  }
}
// Not usable for string keys, which have no numeric limits to print; the map reader therefore
// guards its call with if constexpr.
template <class K>
std::string KeyExpectation() {
  return "expected a whole-number key from " + std::to_string(KeyMin<K>()) + " to " + std::to_string(KeyMax<K>());
}
}  // namespace detail

// Maps with number, enumeration or string keys: a JSON object {"1": value, ...}.
template <class K, class V>
struct FieldTraits<std::map<K, V>> {
  using M = std::map<K, V>;
  // Values that cannot be assigned are copied key by key through their own traits;
  // keys only in the destination are dropped.
  static auto CopyOps() -> void (*)(const void*, void*) {
    // std::map claims to be copyable whatever V is: ask V.
    if constexpr (std::is_copy_assignable_v<V> && std::is_copy_constructible_v<V>) {
      return detail::CopyAssign<M>;
    } else {
      return [](const void* s, void* d) {
        const auto& src = *static_cast<const M*>(s);
        auto& dst = *static_cast<M*>(d);
        // Entries present on both sides stay in place and have their values overwritten there.
        // Copying keys 1 and 2 over keys 2 and 3 erases 3, updates 2 and creates 1. A created
        // entry starts as a default V, so V needs a default constructor.
        std::erase_if(dst, [&](const auto& e) { return src.find(e.first) == src.end(); });
        for (const auto& [k, v] : src) FieldTraits<V>::Ops().Copy(&v, &dst.try_emplace(k).first->second);
      };
    }
  }
  static const FieldOps& Ops() {
    static const FieldOps ops{
        "object of keys", CopyOps(),
        FieldTraits<V>::Ops().Remap ? +[](void* f, const RemapFn& fn) {
          for (auto& [k, v] : *static_cast<M*>(f)) FieldTraits<V>::Ops().Remap(&v, fn);
        } : nullptr,
        [](void* f, const Value& v, FieldReader& r) {
          if (!v.IsMap()) {
            r.Error(std::string("expected an object, found ") + Value::TypeName(v.GetType()));
            return false;
          }
          auto& out = *static_cast<M*>(f);
          // Keys absent from the data disappear, unlike the fields of a described struct, which
          // keep their value when missing.
          out.clear();
          bool ok = true;
          for (const auto& [key, value] : v.AsMap()) {
            r.PushPath(key);
            K k{};
            if (!detail::KeyFromText(key, k)) {
              if constexpr (!std::is_same_v<K, std::string>) r.Error(detail::KeyExpectation<K>());
              ok = false;
            } else {
              // Built in place: values may be neither copyable nor movable (observables).
              auto [it, inserted] = out.try_emplace(k);
              if (!FieldTraits<V>::Ops().Read(&it->second, value, r)) {
                // A value that fails takes its entry with it, where a list keeps the slot. With
                // int keys and values, {"1": 5, "x": 6, "2": true} leaves only key 1 and reports
                // errors at x and at 2.
                out.erase(it);
                ok = false;
              }
            }
            r.PopPath();
          }
          return ok;
        },
        [](const void* f, FieldWriter& w) {
          Value m = Value::MakeMap();
          for (const auto& [k, v] : *static_cast<const M*>(f)) m.Set(detail::KeyToText(k), FieldTraits<V>::Ops().Write(&v, w));
          return m;
        }};
    return ops;
  }
};

// Sets: arrays of distinct values.
template <class T>
struct FieldTraits<std::set<T>> {
  using S = std::set<T>;
  static const FieldOps& Ops() {
    static const FieldOps ops{"array of distinct values", detail::CopyAssign<S>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                // Read into a temporary list first, so a bad element leaves the
                                // set as it was. Duplicates merge without an error: for int, [3,
                                // 1, 3] becomes 1 and 3 and is written back as [1, 3], in the
                                // set's order and not the authored one.
                                std::vector<T> items;
                                if (!FieldTraits<std::vector<T>>::Ops().Read(&items, v, r)) return false;
                                auto& out = *static_cast<S*>(f);
                                out = S(items.begin(), items.end());
                                return true;
                              },
                              [](const void* f, FieldWriter& w) {
                                const auto& s = *static_cast<const S*>(f);
                                std::vector<T> items(s.begin(), s.end());
                                return FieldTraits<std::vector<T>>::Ops().Write(&items, w);
                              }};
    return ops;
  }
};

// Optional values: absent (or null) in data is empty, and an empty one is written as null.
// For fields whose presence itself means something.
template <class T>
struct FieldTraits<std::optional<T>> {
  using O = std::optional<T>;
  static const FieldOps& Ops() {
    static const FieldOps ops{"optional", detail::CopyAssign<O>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                auto& out = *static_cast<O*>(f);
                                if (v.IsNull()) {
                                  out.reset();
                                  return true;
                                }
                                // Read needs an existing T to write into. A value already present
                                // is kept and read over, so a described struct inside keeps the
                                // fields its data leaves out.
                                if (!out) out.emplace();
                                return FieldTraits<T>::Ops().Read(&*out, v, r);
                              },
                              [](const void* f, FieldWriter& w) {
                                const auto& in = *static_cast<const O*>(f);
                                return in ? FieldTraits<T>::Ops().Write(&*in, w) : Value();
                              }};
    return ops;
  }
};

// A value of any type, kept as authored for the reader's own later check.
template <>
struct FieldTraits<Value> {
  static const FieldOps& Ops() {
    static const FieldOps ops{"any value", detail::CopyAssign<Value>, nullptr,
                              [](void* f, const Value& v, FieldReader&) {
                                *static_cast<Value*>(f) = v;
                                return true;
                              },
                              [](const void* f, FieldWriter&) { return *static_cast<const Value*>(f); }};
    return ops;
  }
};

// Plain structs that describe themselves are maps of their fields.
template <detail::Describable T>
struct FieldTraits<T> {
  // Structs holding non-copyable fields (observables) copy field by field.
  static auto CopyOps() -> void (*)(const void*, void*) {
    // Assignment also carries members that Describe does not name. The field-by-field way copies
    // only the described ones and leaves the destination's other members alone.
    if constexpr (std::is_copy_assignable_v<T>) return detail::CopyAssign<T>;
    else return [](const void* s, void* d) { CopyDescribed(Layout(), s, d); };
  }
  static const std::vector<FieldSlot>& Layout() {
    // Measured once on a throwaway object, of which only offsets, names and table pointers are
    // kept. The offsets hold for every T only if Describe names members stored inside the object
    // itself; something reached through a pointer would get an offset that means nothing
    // elsewhere.
    static const std::vector<FieldSlot> layout = [] {
      T probe{};
      return MeasureFields(probe);
    }();
    return layout;
  }
  static const FieldOps& Ops() {
    // The lambdas call Layout() when they run, not while this table is built. Measuring a struct
    // that holds a list of its own type asks for this very table, so a call to Layout() here would
    // re-enter a static still being initialised.
    static const FieldOps ops{"object", CopyOps(),
                              [](void* f, const RemapFn& fn) { RemapDescribed(Layout(), f, fn); },
                              [](void* f, const Value& v, FieldReader& r) { return ReadDescribed(Layout(), f, v, r); },
                              [](const void* f, FieldWriter& w) { return WriteDescribed(Layout(), f, w); }};
    return ops;
  }
};

}  // namespace eng
