// RetiredIds: the ids of CPU-side resources (meshes, textures) destroyed since a GPU backend
// last asked, so it can free their GPU copies. Recorded only while some backend keeps such
// copies: a headless run records nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace eng {

class RetiredIds {
 public:
  void Retire(uint32_t id);
  // Hands over every id retired since the last call.
  void Take(std::vector<uint32_t>& out);
  // Nested: tracking stops, and the list empties, when the last backend turns it off.
  void SetTracking(bool on);

 private:
  std::atomic<int> _tracking{0};
  std::mutex _mutex;
  std::vector<uint32_t> _ids;
};

}  // namespace eng
