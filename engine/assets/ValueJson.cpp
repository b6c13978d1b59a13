/*
 * Parses JSON text into a Value tree and writes such trees back as text. Parsing is event driven:
 * nlohmann's parser calls Builder, which places each value directly into the output and keeps a
 * stack of open containers, so no intermediate document is built. Errors come either from the
 * parser or from Builder's own checks, and ParseJson turns both into a line and column. Writing is
 * a recursive walk with a compact and an indented layout.
 */
#include "engine/assets/ValueJson.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"

namespace eng {
namespace {

// nlohmann's SAX callbacks carry no position; this iterator publishes how far the
// lexer has read so errors found in the callbacks (duplicate keys, depth) get a place.
struct TrackingIter {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  const char* p = nullptr;
  // Points at a variable owned by ParseJson, so every copy of the iterator the parser makes
  // reports to the same place.
  const char** read = nullptr;
  reference operator*() const { return *p; }
  TrackingIter& operator++() {
    ++p;
    *read = p;
    return *this;
  }
  TrackingIter operator++(int) {
    TrackingIter t = *this;
    ++*this;
    return t;
  }
  bool operator==(const TrackingIter& o) const { return p == o.p; }
  bool operator!=(const TrackingIter& o) const { return p != o.p; }
};

using Json = nlohmann::json;

// Receives the parser's events in document order. Returning false from a callback stops the parse,
// and the reason is then in Error().
class Builder {
 public:
  Builder(Value& root, int maxDepth, const char** read) : _root(root), _maxDepth(maxDepth), _read(read) {}

  bool null() { return Put(Value()); }
  bool boolean(bool b) { return Put(Value(b)); }
  bool number_integer(Json::number_integer_t v) { return Put(Value(static_cast<int64_t>(v))); }
  bool number_unsigned(Json::number_unsigned_t v) {
    // The parser delivers non-negative integers here, so 9223372036854775807 is kept and
    // 9223372036854775808 is refused instead of wrapping to a negative number.
    if (v > static_cast<uint64_t>(INT64_MAX)) return Fail("an integer that fits in 64 signed bits");
    return Put(Value(static_cast<int64_t>(v)));
  }
  bool number_float(Json::number_float_t v, const Json::string_t&) {
    if (!std::isfinite(v)) return Fail("a number within the range of a double");
    return Put(Value(static_cast<double>(v)));
  }
  bool string(Json::string_t& s) { return Put(Value(std::move(s))); }
  bool binary(Json::binary_t&) { return Fail("text JSON (no binary values)"); }
  bool start_object(std::size_t) { return Open(Value::MakeMap()); }
  // Runs before the member's value exists, so the name waits in the frame until Place uses it. All
  // earlier members are already complete and can be compared.
  bool key(Json::string_t& k) {
    Frame& f = _stack.back();
    const auto& members = f.container->AsMap();
    bool repeated = false;
    // Content maps are small: a scan beats hashing until they are not.
    if (members.size() < 16) {
      for (const auto& [name, v] : members) repeated = repeated || name == k;
    } else {
      // Reached first with 16 members present: their names are copied into the set once, and from
      // then on each new key adds itself.
      if (f.keys.empty())
        for (const auto& [name, v] : members) f.keys.insert(name);
      repeated = !f.keys.insert(k).second;
    }
    if (repeated) return Fail("unique keys in an object: '" + k + "' appears twice");
    f.key = std::move(k);
    return true;
  }
  bool end_object() {
    _stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(Value::MakeArray()); }
  bool end_array() {
    _stack.pop_back();
    return true;
  }
  // Called by the parser for syntax errors and by ParseJson for exceptions. It strips the
  // library's tag and its own position text, since the caller reports a computed line and column;
  // the example below leaves "syntax error ...". If a marker isn't found, the text stays as it is.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    _errorAt = position;
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
    std::string what = ex.what();
    if (!what.empty() && what[0] == '[') {
      const size_t close = what.find("] ");
      if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
      const size_t colon = what.find(": ", what.find("column "));
      if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    _error = std::move(what);
    return false;
  }

  const std::string& Error() const { return _error; }
  // Offset nlohmann reported, or npos when a callback refused (then ErrorPtr holds the place).
  size_t ErrorAt() const { return _errorAt; }
  const char* ErrorPtr() const { return _errorPtr; }

 private:
  // An open array or object. Its container pointer stays valid although the parent's storage may
  // grow, because siblings are added only after this frame is popped. key and keys are used by
  // objects only.
  struct Frame {
    Value* container;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  bool Fail(std::string expected) {
    _error = "expected " + std::move(expected);
    // Marks the error as Builder's own, so ParseJson takes the place from _errorPtr instead.
    _errorAt = static_cast<size_t>(-1);
    _errorPtr = *_read;
    return false;
  }

  // Stores a value as the root, the next array element or the value of the pending key, and
  // returns its address in the tree so that Open can keep filling it.
  Value* Place(Value v) {
    if (_stack.empty()) {
      _root = std::move(v);
      return &_root;
    }
    Frame& f = _stack.back();
    if (f.container->IsArray()) return &f.container->Push(std::move(v));
    auto& m = f.container->AsMap();
    m.emplace_back(std::move(f.key), std::move(v));
    return &m.back().second;
  }
  bool Put(Value v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Value v) {
    // Checked before placing, with the stack holding the enclosing containers: at a limit of 200,
    // the 201st nested one is refused.
    if (static_cast<int>(_stack.size()) >= _maxDepth)
      return Fail("at most " + std::to_string(_maxDepth) + " levels of nesting");
    Value* placed = Place(std::move(v));
    _stack.push_back({placed, {}, {}});
    return true;
  }

  Value& _root;
  int _maxDepth;
  const char** _read;
  std::vector<Frame> _stack;
  std::string _error;
  size_t _errorAt = 0;
  const char* _errorPtr = nullptr;
};

void LineColumn(std::string_view text, size_t offset, int& line, int& column) {
  offset = std::min(offset, text.size());
  line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  column = static_cast<int>(offset - lineStart) + 1;
}

void Escape(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    // Unsigned, so that UTF-8 bytes of 0x80 and above don't turn negative and fall under the
    // control character test. They are copied through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// Decides whether pretty output keeps an array on one line, as in [0, 1.5, 0]. Bytes don't qualify
// as elements because they are written as arrays themselves.
bool IsFlat(const Value& v) {
  if (!v.IsArray() || v.Size() > 8) return false;
  for (const Value& e : v.AsArray())
    if (e.IsArray() || e.IsMap() || e.IsBytes()) return false;
  return true;
}

// Appends v to out. indent is the depth of the line v starts on; children go one deeper and the
// closing bracket returns to it.
void Write(std::string& out, const Value& v, bool pretty, int indent) {
  auto newline = [&](int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
  };
  switch (v.GetType()) {
    case Value::Type::Null: out += "null"; break;
    case Value::Type::Bool: out += v.AsBool() ? "true" : "false"; break;
    case Value::Type::Int: out += std::to_string(v.AsInt()); break;
    case Value::Type::Float: {
      const double d = v.AsDouble();
      if (!std::isfinite(d)) {
        out += "null";
        break;
      }
      char buf[32];
      // Gives the shortest text that reads back as the same double, independent of locale. At most
      // 24 characters are needed, so the buffer is large enough.
      const auto res = std::to_chars(buf, buf + sizeof buf, d);
      std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
      out += s;
      // 2.0 comes out as "2", which would read back as an integer, so it becomes "2.0". A form
      // such as 1e+30 is left alone.
      if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
      break;
    }
    case Value::Type::String: Escape(out, v.AsString()); break;
    case Value::Type::Bytes: {
      out += '[';
      bool first = true;
      for (uint8_t b : v.AsBytes()) {
        if (!first) out += ',';
        first = false;
        out += std::to_string(b);
      }
      out += ']';
      break;
    }
    case Value::Type::Array: {
      if (v.Size() == 0) {
        out += "[]";
        break;
      }
      const bool flat = IsFlat(v);
      out += '[';
      bool first = true;
      for (const Value& e : v.AsArray()) {
        if (!first) out += flat && pretty ? ", " : ",";
        first = false;
        if (!flat) newline(indent + 1);
        Write(out, e, pretty, indent + 1);
      }
      if (!flat) newline(indent);
      out += ']';
      break;
    }
    case Value::Type::Map: {
      if (v.Size() == 0) {
        out += "{}";
        break;
      }
      out += '{';
      bool first = true;
      for (const auto& [k, e] : v.AsMap()) {
        if (!first) out += ',';
        first = false;
        newline(indent + 1);
        Escape(out, k);
        out += pretty ? ": " : ":";
        Write(out, e, pretty, indent + 1);
      }
      newline(indent);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string JsonParseError::ToString() const {
  return File + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": " + Message;
}

ContentError JsonParseError::ToContentError() const {
  return {File, Line > 0 ? "line " + std::to_string(Line) + ", column " + std::to_string(Column) : "", Message};
}

bool ParseJson(std::string_view text, std::string_view fileName, Value& out, JsonParseError& error,
               const JsonOptions& options) {
  out = Value();
  // Shared by both iterators and Builder, so it has to outlive the parse call.
  const char* read = text.data();
  TrackingIter first{text.data(), &read};
  TrackingIter last{text.data() + text.size(), &read};
  Builder builder(out, options.MaxDepth, &read);
  bool ok = false;
  try {
    // The final true makes text after the first value an error.
    ok = Json::sax_parse(first, last, &builder, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    // Routed through parse_error so that an exception gets the same message cleanup, placed at the
    // last character read.
    builder.parse_error(static_cast<size_t>(read - text.data()), {}, nlohmann::detail::other_error::create(500, e.what(), nullptr));
  }
  if (ok) return true;
  out = Value();
  error.File = std::string(fileName);
  error.Message = builder.Error().empty() ? "malformed JSON" : builder.Error();
  // For "[1,]" the parser reports 4 characters read, and stepping back one gives offset 3, so the
  // error lands on the ']' at column 4.
  size_t at = builder.ErrorAt();
  if (at == static_cast<size_t>(-1)) at = static_cast<size_t>((builder.ErrorPtr() ? builder.ErrorPtr() : read) - text.data());
  // Both count the character the lexer stopped on; point at it, not past it.
  if (at > 0) at -= 1;
  LineColumn(text, at, error.Line, error.Column);
  return false;
}

bool ReadJsonFile(const std::string& path, Value& out, JsonParseError& error, const JsonOptions& options) {
  std::string text, why;
  // ReadWhole gets the size limit, and its reason text is used for every failure except a missing
  // file.
  if (const FileStatus status = FileSystem::ReadWhole(path, options.MaxBytes, text, why); status != FileStatus::Ok) {
    out = Value();
    error = {path, 0, 0, status == FileStatus::Missing ? std::string("a readable file (it is missing)") : "a readable file: " + why};
    return false;
  }
  return ParseJson(text, path, out, error, options);
}

// Pretty output ends with a newline like a text file; compact output has none, so it can be
// embedded.
std::string ToJson(const Value& v, bool pretty) {
  std::string out;
  Write(out, v, pretty, 0);
  if (pretty) out += '\n';
  return out;
}

std::string JsonQuote(std::string_view s) {
  std::string out;
  Escape(out, s);
  return out;
}

}  // namespace eng
