/*
 * Converts a Value tree to CBOR bytes and back. Encoding walks the tree recursively and writes a
 * head, made of a major type and an argument, before each payload. Decoding runs one loop over the
 * input with an explicit stack of open containers, placing each value straight into its parent
 * inside the output tree. The first failure records a byte offset and a message and unwinds
 * through false returns, after which the public entry point resets the output to null.
 */
#include "engine/assets/ValueBinary.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_set>

namespace eng {
namespace {

// The values are the top three bits of a CBOR head byte, so they can't be renumbered.
enum Major : uint8_t { kUnsigned = 0, kNegative = 1, kBytes = 2, kText = 3, kArray = 4, kMap = 5, kTag = 6, kSimple = 7 };

// Writes the major type in the top three bits and the argument in the shortest form that holds it.
// Below 24 it sits in the head byte itself; otherwise 24 to 27 announce 1, 2, 4 or 8 big-endian
// bytes. Unsigned 10 becomes 0A, and unsigned 500 becomes 19 01 F4.
void Head(std::vector<uint8_t>& out, uint8_t major, uint64_t arg) {
  const uint8_t m = static_cast<uint8_t>(major << 5);
  if (arg < 24) {
    out.push_back(static_cast<uint8_t>(m | arg));
    return;
  }
  int bytes;
  if (arg <= 0xFF) {
    out.push_back(m | 24);
    bytes = 1;
  } else if (arg <= 0xFFFF) {
    out.push_back(m | 25);
    bytes = 2;
  } else if (arg <= 0xFFFFFFFFull) {
    out.push_back(m | 26);
    bytes = 4;
  } else {
    out.push_back(m | 27);
    bytes = 8;
  }
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(arg >> (8 * i)));
}

void Encode(const Value& v, std::vector<uint8_t>& out) {
  switch (v.GetType()) {
    case Value::Type::Null: out.push_back(0xF6); break;
    case Value::Type::Bool: out.push_back(v.AsBool() ? 0xF5 : 0xF4); break;
    case Value::Type::Int: {
      const int64_t i = v.AsInt();
      // CBOR stores a negative i as -1 - i, which in two's complement is its bitwise complement:
      // -500 is sent as 499. Working on the unsigned form also covers INT64_MIN, whose plain
      // negation would overflow.
      if (i >= 0) Head(out, kUnsigned, static_cast<uint64_t>(i));
      else Head(out, kNegative, ~static_cast<uint64_t>(i));  // -1 - i
      break;
    }
    case Value::Type::Float: {
      const double d = v.AsDouble();
      const float f = static_cast<float>(d);
      uint64_t bits;
      // Takes five bytes instead of nine when nothing is lost: 1.5 is written as a single, while
      // 0.1 changes when narrowed and stays a double. Either way the decoder returns the same
      // double.
      if (static_cast<double>(f) == d) {  // exact in single precision (NaN goes wide)
        uint32_t b;
        std::memcpy(&b, &f, 4);
        out.push_back(0xFA);
        bits = b;
        for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
      } else {
        std::memcpy(&bits, &d, 8);
        out.push_back(0xFB);
        for (int i = 7; i >= 0; --i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
      }
      break;
    }
    case Value::Type::String:
      Head(out, kText, v.AsString().size());
      out.insert(out.end(), v.AsString().begin(), v.AsString().end());
      break;
    case Value::Type::Bytes:
      Head(out, kBytes, v.AsBytes().size());
      out.insert(out.end(), v.AsBytes().begin(), v.AsBytes().end());
      break;
    case Value::Type::Array:
      Head(out, kArray, v.Size());
      for (const Value& e : v.AsArray()) Encode(e, out);
      break;
    case Value::Type::Map:
      Head(out, kMap, v.Size());
      for (const auto& [k, e] : v.AsMap()) {
        Head(out, kText, k.size());
        out.insert(out.end(), k.begin(), k.end());
        Encode(e, out);
      }
      break;
  }
}

// Checks one sequence at a time: the lead byte gives the number of continuation bytes, their low
// six bits are gathered into a code point, and that is then range checked. An empty text is valid.
bool ValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    const uint8_t c = s[i];
    int extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Needs the lead byte and all its continuation bytes to be present before any is read. E2 82
    // at the end has 2 bytes left and extra = 2, so it is refused.
    if (n - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The smallest code point that deserves each length, indexed by extra. C0 80 decodes to 0,
    // below 0x80, so this overlong form is refused, as are surrogates and anything above 0x10FFFF.
    static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Widens a half float, which the decoder accepts although Encode doesn't write it. Normal values
// gain the implicit leading bit: 0x3C00 has exp 15 and mant 0, giving 1024 * 2^-10 = 1. Exponent 0
// means zero or a subnormal, in steps of 2^-24, and 31 means infinity or NaN.
double HalfToDouble(uint16_t h) {
  const int exp = (h >> 10) & 0x1F;
  const int mant = h & 0x3FF;
  double v;
  if (exp == 0) v = std::ldexp(mant, -24);
  else if (exp != 31) v = std::ldexp(mant + 1024, exp - 25);
  else v = mant == 0 ? INFINITY : NAN;
  return (h & 0x8000) ? -v : v;
}

// Single-use decoder for one input. It keeps pointers to the caller's bytes and limits, so both
// must outlive it, and error has meaning only after Run returned false.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> data, const BinaryLimits& limits) : _p(data.data()), _n(data.size()), _limits(limits) {}

  bool Run(Value& out) {
    if (_n > _limits.MaxBytes)
      return Fail("at most " + std::to_string(_limits.MaxBytes) + " bytes in all, found " + std::to_string(_n));
    if (_n == 0) return Fail("a value (the input is empty)");
    bool haveRoot = false;
    while (true) {
      // Finishing one container can also finish its parent, so this repeats until a frame still
      // expects something. An empty container is pushed with remaining 0 and is closed here on the
      // next pass.
      while (!_stack.empty() && _stack.back().remaining == 0) {
        if (!Close()) return false;
      }
      if (_stack.empty() && haveRoot) break;
      Frame* top = _stack.empty() ? nullptr : &_stack.back();
      uint8_t major;
      uint64_t arg;
      if (!ReadHead(major, arg)) return false;
      // A key is parked in the frame until its value arrives on a later pass. Keys don't count
      // toward MaxValues, and remaining drops only once the pair is complete.
      if (top && top->container->IsMap() && top->wantKey) {
        if (major != kText) return Fail("a text key in a map");
        if (!ReadText(arg, top->key)) return false;
        top->wantKey = false;
        continue;
      }
      Value v;
      uint64_t children = 0;
      if (!MakeValue(major, arg, v, children)) return false;
      // Counted after the value is made, so inside MakeValue the total covers earlier values only.
      if (++_values > _limits.MaxValues)
        return Fail("at most " + std::to_string(_limits.MaxValues) + " values in all");
      Value* placed;
      if (!top) {
        out = std::move(v);
        placed = &out;
        haveRoot = true;
      } else if (top->container->IsArray()) {
        placed = &top->container->Push(std::move(v));  // reserved: never reallocates
        --top->remaining;
      } else {
        auto& m = top->container->AsMap();
        m.emplace_back(std::move(top->key), std::move(v));
        placed = &m.back().second;
        --top->remaining;
        top->wantKey = true;
      }
      if (placed->IsArray() || placed->IsMap()) {
        // The stack holds the containers around this one. With MaxDepth 64 the 65th nested
        // container is refused even if empty, while a plain value at that level is fine.
        if (static_cast<int>(_stack.size()) >= _limits.MaxDepth)
          return Fail("at most " + std::to_string(_limits.MaxDepth) + " levels of nesting");
        _stack.push_back({placed, children, true, {}});
      }
    }
    if (_pos != _n) return Fail("the end of the input after one value (" + std::to_string(_n - _pos) + " trailing bytes)");
    return true;
  }

  BinaryDecodeError error;

 private:
  // One open container. The pointer leads into the output tree and stays valid because the parent
  // reserved room for all its children before the first was added. For a map, remaining counts
  // pairs, and wantKey says which half of a pair comes next; arrays ignore it.
  struct Frame {
    Value* container;
    uint64_t remaining;
    bool wantKey;
    std::string key;
  };

  // Returns false so that callers can report and leave in one statement. The offset is wherever
  // _pos stands, so checks should run before _pos moves past the bytes at fault.
  bool Fail(std::string expected) {
    error.Offset = _pos;
    error.Message = "expected " + std::move(expected);
    return false;
  }
  size_t Left() const { return _n - _pos; }

  // Splits a head into major type and argument. _pos moves only once the whole head is known to be
  // present, so errors point at the head byte. It also sets _headWidth, which MakeSimple needs to
  // tell a float from a simple value.
  bool ReadHead(uint8_t& major, uint64_t& arg) {
    if (Left() < 1) return Fail("another value (the input ends early)");
    const uint8_t b = _p[_pos];
    major = b >> 5;
    const uint8_t info = b & 0x1F;
    if (info < 24) {
      ++_pos;
      arg = info;
      _headWidth = 0;
      return true;
    }
    if (info == 31) return Fail("a definite length (indefinite lengths are not accepted)");
    if (info > 27) return Fail("a valid head byte (additional information " + std::to_string(info) + " is reserved)");
    // Maps 24, 25, 26 and 27 to 1, 2, 4 and 8 bytes.
    const size_t bytes = size_t{1} << (info - 24);
    if (Left() < 1 + bytes) return Fail("a " + std::to_string(bytes) + "-byte argument (the input ends early)");
    ++_pos;
    _headWidth = bytes;
    arg = 0;
    for (size_t i = 0; i < bytes; ++i) arg = (arg << 8) | _p[_pos++];
    return true;
  }

  bool ReadText(uint64_t len, std::string& out) {
    if (len > Left()) return Fail("a text of " + std::to_string(len) + " bytes, but only " + std::to_string(Left()) + " remain");
    const uint8_t* s = _p + _pos;
    if (!ValidUtf8(s, static_cast<size_t>(len))) return Fail("UTF-8 text");
    out.assign(reinterpret_cast<const char*>(s), static_cast<size_t>(len));
    _pos += static_cast<size_t>(len);
    return true;
  }

  // Builds the value for a head already read, consuming the payload of texts and byte strings.
  // Containers come back empty but reserved, with children set so that Run can fill them.
  bool MakeValue(uint8_t major, uint64_t arg, Value& v, uint64_t& children) {
    switch (major) {
      case kUnsigned:
        if (arg > static_cast<uint64_t>(INT64_MAX)) return Fail("an integer that fits in 64 signed bits");
        v = Value(static_cast<int64_t>(arg));
        return true;
      case kNegative:
        // The largest argument let through, INT64_MAX, gives exactly INT64_MIN, so the subtraction
        // below can't overflow.
        if (arg > static_cast<uint64_t>(INT64_MAX)) return Fail("an integer that fits in 64 signed bits");
        v = Value(-1 - static_cast<int64_t>(arg));
        return true;
      case kBytes: {
        if (arg > Left()) return Fail("a byte string of " + std::to_string(arg) + " bytes, but only " + std::to_string(Left()) + " remain");
        Value::Bytes b(_p + _pos, _p + _pos + arg);
        _pos += static_cast<size_t>(arg);
        v = Value(std::move(b));
        return true;
      }
      case kText: {
        std::string s;
        if (!ReadText(arg, s)) return false;
        v = Value(std::move(s));
        return true;
      }
      case kArray: {
        // Every element takes at least one byte.
        if (arg > Left()) return Fail("an array of " + std::to_string(arg) + " elements, but only " + std::to_string(Left()) + " bytes remain");
        // Refuses the count before memory is reserved for it. _values never exceeds MaxValues
        // here, because Run stops as soon as it does, so the subtraction can't wrap.
        if (arg > _limits.MaxValues - _values) return Fail("at most " + std::to_string(_limits.MaxValues) + " values in all");
        Value::Array a;
        a.reserve(static_cast<size_t>(arg));
        v = Value(std::move(a));
        children = arg;
        return true;
      }
      case kMap: {
        // Every member takes at least two bytes (key and value).
        if (arg > Left() / 2) return Fail("a map of " + std::to_string(arg) + " members, but only " + std::to_string(Left()) + " bytes remain");
        if (arg > _limits.MaxValues - _values) return Fail("at most " + std::to_string(_limits.MaxValues) + " values in all");
        Value::Map m;
        m.reserve(static_cast<size_t>(arg));
        v = Value(std::move(m));
        children = arg;
        return true;
      }
      case kTag: return Fail("a value (tags are not accepted)");
      default: break;
    }
    return MakeSimple(arg, v);
  }

  bool MakeSimple(uint64_t arg, Value& v) {
    // ReadHead folded the float bits into arg; the width tells which one it was.
    switch (_headWidth) {
      case 0:
        // 20, 21 and 22 are the low bits of the F4, F5 and F6 bytes that Encode writes.
        if (arg == 20) v = Value(false);
        else if (arg == 21) v = Value(true);
        else if (arg == 22) v = Value();
        else return Fail("false, true, null or a float (simple value " + std::to_string(arg) + ")");
        return true;
      case 1: return Fail("false, true, null or a float (one-byte simple value)");
      case 2: v = Value(HalfToDouble(static_cast<uint16_t>(arg))); return true;
      case 4: {
        const uint32_t b = static_cast<uint32_t>(arg);
        float f;
        std::memcpy(&f, &b, 4);
        v = Value(static_cast<double>(f));
        return true;
      }
      default: {
        double d;
        std::memcpy(&d, &arg, 8);
        v = Value(d);
        return true;
      }
    }
  }

  // Checks a map's keys once all are in, so a duplicate is reported at the offset where the map
  // ends. The set holds views into the map's own keys, which don't change while it lives.
  bool Close() {
    Value* c = _stack.back().container;
    if (c->IsMap() && c->Size() > 1) {
      std::unordered_set<std::string_view> seen;
      seen.reserve(c->Size());
      for (const auto& [k, e] : c->AsMap())
        if (!seen.insert(k).second) return Fail("unique map keys ('" + k + "' appears twice)");
    }
    _stack.pop_back();
    return true;
  }

  const uint8_t* _p;
  size_t _n;
  size_t _pos = 0;
  const BinaryLimits& _limits;
  size_t _values = 0;
  size_t _headWidth = 0;  // bytes of the argument of the head just read (0: inline)
  std::vector<Frame> _stack;
};

}  // namespace

std::string BinaryDecodeError::ToString() const { return "at byte " + std::to_string(Offset) + ": " + Message; }

void EncodeBinary(const Value& v, std::vector<uint8_t>& out) { Encode(v, out); }

std::vector<uint8_t> EncodeBinary(const Value& v) {
  std::vector<uint8_t> out;
  Encode(v, out);
  return out;
}

bool DecodeBinary(std::span<const uint8_t> data, Value& out, BinaryDecodeError& error, const BinaryLimits& limits) {
  // Cleared first and again after a failure, because Run builds directly in out and may leave a
  // partial tree.
  out = Value();
  try {
    Decoder d(data, limits);
    if (d.Run(out)) return true;
    error = std::move(d.error);
  } catch (const std::bad_alloc&) {
    // Exceptions carry no position, so the offset is reported as 0.
    error = {0, "input that fits in memory"};
  } catch (const std::exception& e) {
    error = {0, std::string("well-formed input (") + e.what() + ")"};
  }
  out = Value();
  return false;
}

int FuzzBinaryDecoder(const uint8_t* data, size_t size) {
  Value v;
  BinaryDecodeError err;
  if (!DecodeBinary({data, size}, v, err)) return 0;
  // The input itself isn't compared, since longer heads or half floats are legal there but encode
  // differently. Comparing bytes rather than values also works for NaN, which isn't equal to
  // itself.
  const std::vector<uint8_t> once = EncodeBinary(v);
  Value again;
  if (!DecodeBinary(once, again, err)) std::abort();
  if (EncodeBinary(again) != once) std::abort();
  return 0;
}

}  // namespace eng
