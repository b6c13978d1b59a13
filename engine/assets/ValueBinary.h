// Compact binary form of a Value (standard CBOR, definite lengths only) and a decoder
// hardened for bytes from outside (save files, anything a user can edit or truncate).
// The decoder never throws, never recurses and checks every length and count against
// the bytes that remain before it allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

struct BinaryLimits {
  size_t MaxBytes = 16u << 20;   // the whole input
  int MaxDepth = 64;             // arrays and maps inside each other
  size_t MaxValues = 1u << 20;   // every value counted once, containers included
};

struct BinaryDecodeError {
  size_t Offset = 0;     // byte where decoding stopped
  std::string Message;   // what was expected there
  std::string ToString() const;
};

std::vector<uint8_t> EncodeBinary(const Value& v);
void EncodeBinary(const Value& v, std::vector<uint8_t>& out);  // appends

// Exactly one value must fill the input: trailing bytes are an error. On failure out is null.
bool DecodeBinary(std::span<const uint8_t> data, Value& out, BinaryDecodeError& error, const BinaryLimits& limits = {});

// Entry point for a fuzzing harness: decodes, and for input that decodes, checks that
// encoding is stable through a second decode (aborts if not). Always returns 0.
int FuzzBinaryDecoder(const uint8_t* data, size_t size);

}  // namespace eng
