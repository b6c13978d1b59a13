// JSON text <-> Value. Content files are read through here; the text stays the only
// place nlohmann-json is seen (inside ValueJson.cpp).
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/core/Value.h"

namespace eng {

struct JsonParseError {
  std::string File;
  int Line = 0;    // 1-based
  int Column = 0;  // 1-based, in bytes
  std::string Message;  // what was expected
  std::string ToString() const;  // "file:line:column: message"
  // As a content error whose path is "line L, column C" (empty for an unreadable file).
  ContentError ToContentError() const;
};

struct JsonOptions {
  // Deeper documents are refused: the value tree is freed recursively.
  int MaxDepth = 200;
  // Larger files are refused unread (ReadJsonFile); the biggest shipped scene is far below.
  size_t MaxBytes = 16u << 20;
};

// Parses text into out. Duplicate keys and integers beyond 64 bits are errors.
// fileName is only used in the error.
bool ParseJson(std::string_view text, std::string_view fileName, Value& out, JsonParseError& error,
               const JsonOptions& options = {});
// Reads and parses a whole file; a missing, special (FIFO, device, folder) or oversized
// file is reported as an error at line 0, refused before it is opened or read.
bool ReadJsonFile(const std::string& path, Value& out, JsonParseError& error, const JsonOptions& options = {});

// Floats always keep a fraction or exponent so they read back as floats; non-finite
// floats have no JSON form and are written as null. Bytes are written as an array of
// numbers (JSON has no byte strings).
std::string ToJson(const Value& v, bool pretty = true);

// A string as a JSON string literal, quotes and escapes included.
std::string JsonQuote(std::string_view s);

}  // namespace eng
