// Skinning on the CPU: the blend the GL backend's vertex shader computes, for tests, tools
// and anything that needs a posed vertex (picking, bounds) without a GPU.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

// The weighted sum of the vertex's joint matrices; palette holds the renderer's palette.
Mat4 SkinMatrix(const VertexSkin& skin, const Mat4* palette);

// Every vertex posed by the palette, in the renderer's space (rigid meshes unchanged).
void SkinPositions(const Mesh& mesh, const std::vector<Mat4>& palette, std::vector<Vec3>& out);

}  // namespace eng
