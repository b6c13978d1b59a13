/*
 * Poses mesh vertices on the CPU by blending joint matrices according to each vertex's weights.
 */
#include "engine/render/Skinning.h"

namespace eng {

Mat4 SkinMatrix(const VertexSkin& skin, const Mat4* palette) {
  Mat4 m(0.f);
  for (int i = 0; i < 4; ++i) m += palette[skin.Joints[static_cast<size_t>(i)]] * skin.Weights[i];
  return m;
}

void SkinPositions(const Mesh& mesh, const std::vector<Mat4>& palette, std::vector<Vec3>& out) {
  out.resize(mesh.Vertices.size());
  const bool skinned = mesh.IsSkinned() && !palette.empty();
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    const Vec3& p = mesh.Vertices[v].Position;
    if (!skinned) {
      out[v] = p;
      continue;
    }
    const VertexSkin& s = mesh.Skin[v];
    bool inRange = true;
    // One joint index past the palette leaves the whole vertex at its unposed position, because
    // SkinMatrix indexes the palette unchecked.
    for (const uint16_t j : s.Joints) inRange = inRange && j < palette.size();
    out[v] = inRange ? Vec3(SkinMatrix(s, palette.data()) * Vec4(p, 1.f)) : p;
  }
}

}  // namespace eng
