#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

bool Holds(const std::vector<uint32_t>& ids, uint32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A GPU backend frees the copies of what the game destroyed; a copy or a move must never
// hand it the id of a texture that is still alive.
TEST(RetiredIdsTest, DestroyedTexturesAndMeshesAreHandedOverOnceAndCopiesKeepTheirOwnIds) {
  std::vector<uint32_t> ids;
  Texture::SetRetireTracking(true);
  Mesh::SetRetireTracking(true);
  Texture::TakeRetiredIds(ids);
  Mesh::TakeRetiredIds(ids);

  Texture original(4, 4);
  const uint32_t kept = original.Id();
  uint32_t gone = 0, copyId = 0, meshId = 0;
  {
    std::optional<Texture> doomed(std::in_place, 2, 2);
    gone = doomed->Id();
    Texture copy(original);
    copyId = copy.Id();
    EXPECT_NE(copyId, kept);
    Texture moved(std::move(*doomed));
    EXPECT_EQ(moved.Id(), gone);  // the GPU copy follows the pixels
    doomed.reset();               // the husk retires a fresh id, not the moved one
    Texture::TakeRetiredIds(ids);
    EXPECT_FALSE(Holds(ids, gone));
    RenderTexture target(8, 8);
    Mesh mesh;
    meshId = mesh.Id();
  }
  Texture::TakeRetiredIds(ids);
  EXPECT_TRUE(Holds(ids, gone));
  EXPECT_TRUE(Holds(ids, copyId));
  EXPECT_FALSE(Holds(ids, kept));
  Texture::TakeRetiredIds(ids);
  EXPECT_TRUE(ids.empty());  // handed over once
  Mesh::TakeRetiredIds(ids);
  EXPECT_TRUE(Holds(ids, meshId));

  // With no backend keeping GPU copies nothing is recorded.
  Texture::SetRetireTracking(false);
  Mesh::SetRetireTracking(false);
  { Texture unseen(1, 1); }
  Texture::TakeRetiredIds(ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace eng
