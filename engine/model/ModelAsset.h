// ModelAsset: a model read from a glTF 2.0 file, in the engine's terms. Nodes come parents
// first; a node may show a mesh (one Mesh and material a primitive) and, for a skinned
// mesh, name the skin whose joints move it. Joints are nodes too, named like the bones of
// the rig they are meant for, so an instance can bind them to a character's bones by name.
// Shared by every instance; materials are shared too (renderers swap rather than edit).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

struct ModelNode {
  std::string Name;
  int Parent = -1;  // an earlier node, -1 for a root
  Vec3 Position{0.f};
  Quat Rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 Scale{1.f};
  int MeshIndex = -1;  // into ModelAsset::Meshes
  int SkinIndex = -1;  // into ModelAsset::Skins, only with a mesh
  bool IsJoint = false;
};

struct ModelPrimitive {
  std::shared_ptr<const Mesh> Geometry;
  int MaterialIndex = -1;  // into ModelAsset::Materials, -1: the default material
};

struct ModelMesh {
  std::string Name;
  std::vector<ModelPrimitive> Primitives;
};

struct ModelSkin {
  std::vector<int> Joints;  // node indices, in palette order
  std::shared_ptr<const MeshSkin> Data;
};

struct ModelAsset {
  std::string Name;
  std::vector<ModelNode> Nodes;
  std::vector<ModelMesh> Meshes;
  std::vector<std::shared_ptr<Material>> Materials;
  std::vector<std::string> MaterialNames;  // parallel to Materials
  std::shared_ptr<Material> DefaultMaterial;
  std::vector<ModelSkin> Skins;

  int FindNode(std::string_view name) const;
  std::shared_ptr<Material> FindMaterial(std::string_view name) const;  // null when absent
};

using ModelPtr = std::shared_ptr<const ModelAsset>;

}  // namespace eng
