/*
 * Queues ids under a mutex while the tracking count is positive.
 */
#include "engine/render/RetiredIds.h"

namespace eng {

void RetiredIds::Retire(uint32_t id) {
  if (_tracking.load() <= 0) return;
  const std::lock_guard lock(_mutex);
  _ids.push_back(id);
}

void RetiredIds::Take(std::vector<uint32_t>& out) {
  out.clear();
  const std::lock_guard lock(_mutex);
  // The caller's emptied buffer becomes the list, reusing its capacity.
  out.swap(_ids);
}

void RetiredIds::SetTracking(bool on) {
  if (on) {
    ++_tracking;
    return;
  }
  // Dropping from 2 to 1 keeps the ids.
  if (--_tracking <= 0) {
    const std::lock_guard lock(_mutex);
    _ids.clear();
  }
}

}  // namespace eng
