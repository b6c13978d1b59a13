// libFuzzer entry for the binary value decoder on its own (no save-file header in front):
// anything that decodes must encode back to the same bytes; nothing may crash or hang.
#include <cstddef>
#include <cstdint>

#include "engine/assets/ValueBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return eng::FuzzBinaryDecoder(data, size); }
