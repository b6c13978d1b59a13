// GltfReader: reads glTF 2.0 (.gltf text with embedded or neighbouring buffers, or .glb)
// into a ModelAsset. What a model may hold is capped, every index and byte range is checked
// before use, and every fault is reported as "file: what"; a file with any fault gives no
// model. Converts glTF's right-handed frame to the engine's left-handed one (x mirrored,
// triangles rewound), so a model faces +z in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/ModelAsset.h"

namespace eng {

struct GltfLimits {
  size_t MaxFileBytes = 16u << 20;  // the file and each buffer it names
  size_t MaxNodes = 2048;
  size_t MaxMeshes = 512;
  size_t MaxVertices = 1u << 20;  // over all primitives
  size_t MaxIndices = 3u << 20;
  size_t MaxJoints = 256;  // a skin's palette
  size_t MaxDepth = 64;    // of the node tree
};

// `source` names the file in errors; external buffers are looked for beside it in
// `folder` only (no paths that leave it), empty: none allowed.
ModelPtr ReadGltf(const std::vector<uint8_t>& bytes, std::string_view source, std::string_view folder, std::vector<std::string>& errors,
                  const GltfLimits& limits = {});

// Reads the file at `path` (which names itself in errors).
ModelPtr LoadGltfFile(const std::string& path, std::vector<std::string>& errors, const GltfLimits& limits = {});

}  // namespace eng
