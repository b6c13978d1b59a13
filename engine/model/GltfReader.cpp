/*
 * Turns glTF bytes, JSON or binary, into a ModelAsset with materials, meshes, a flattened node
 * tree and skins, converted from glTF's right-handed frame to the engine's left-handed one.
 * LoadGltfFile reads a file and passes it to ReadGltf, which parses it with tinygltf under its own
 * file callbacks and then runs a Converter over the result. Accessor data is range-checked before
 * it is read, and sizes are held to the caller's GltfLimits. Problems are appended as text to the
 * caller's error list, and a load that adds an error returns null rather than a partial model.
 */
#include "engine/model/GltfReader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Log.h"

namespace eng {

// Linear search; when names repeat, the first node in depth-first order wins. Returns -1 when
// nothing matches.
int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Material> ModelAsset::FindMaterial(std::string_view name) const {
  // Names and materials are parallel lists, so the loop stops at the shorter one. The first of
  // several equal names wins.
  for (size_t i = 0; i < MaterialNames.size() && i < Materials.size(); ++i)
    if (MaterialNames[i] == name) return Materials[i];
  return nullptr;
}

namespace {

namespace fs = std::filesystem;

// glTF is right-handed, the engine left-handed: mirror x. A mirrored matrix is S M S.
constexpr Mat4 kMirror{-1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};

// The three overloads reject NaN as well as infinity; the matrix form checks its four columns.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Vec4& v) { return Finite(Vec3(v)) && std::isfinite(v.w); }
bool Finite(const Mat4& m) { return Finite(m[0]) && Finite(m[1]) && Finite(m[2]) && Finite(m[3]); }

// External files: only plain names beside the model, and no bigger than the cap.
struct FileRules {
  // An empty folder turns external files off, because InFolder then refuses whatever path it gets.
  fs::path Folder;
  // Applies to one external file at a time, not to their sum.
  size_t MaxBytes = 0;
};

// Resolves both paths before comparing, so ".." and symbolic links are followed first. The file
// must sit directly in the folder: for "models", the path "models/sub/a.bin" has the parent
// "models/sub" and is refused. A path that cannot be resolved is refused too.
bool InFolder(const std::string& path, const FileRules& rules) {
  if (rules.Folder.empty()) return false;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return false;
  const fs::path folder = fs::weakly_canonical(rules.Folder, ec);
  return !ec && file.parent_path() == folder;
}

// tinygltf hands back the user pointer given to SetFsCallbacks, which is the FileRules local to
// ReadGltf.
bool FileExists(const std::string& path, void* user) {
  std::error_code ec;
  return InFolder(path, *static_cast<FileRules*>(user)) && fs::is_regular_file(path, ec);
}

// Leaves the path as written, so "~" and environment variables are not expanded.
std::string ExpandPath(const std::string& path, void*) { return path; }

// Repeats the folder check instead of relying on FileExists having been called first. Messages are
// appended to err, which may be null.
bool ReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const auto& rules = *static_cast<FileRules*>(user);
  if (!InFolder(path, rules)) {
    if (err) *err += "'" + path + "' is outside the model's folder";
    return false;
  }
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // The size is tested before the buffer is resized, so an oversized file costs no memory.
  if (ec || size > rules.MaxBytes) {
    if (err) *err += "'" + path + "' is missing or too big";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out->resize(static_cast<size_t>(size));
  // A read that delivers fewer bytes than the measured size counts as a failure, for instance when
  // the file shrank in between.
  if (!in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size))) {
    if (err) *err += "cannot read '" + path + "'";
    return false;
  }
  return true;
}

// Loading needs no writes, so a request to write reports failure.
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Images are not decoded: models are coloured by material factors.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; }

// The typed elements of one accessor, after its whole range was checked.
struct Elements {
  // Points into a buffer of the tinygltf model and owns nothing; it is valid only while that model
  // lives unchanged.
  const uint8_t* Data = nullptr;
  // Bytes from one element to the next, larger than the element itself when attributes are
  // interleaved.
  size_t Stride = 0;
  size_t Count = 0;
  int ComponentType = 0;
  int Components = 0;
  bool Normalized = false;

  // Reads one component as a float. Neither i nor c is checked here: callers stay below Count and
  // the element shape they asked Access for. memcpy is used because the data need not be aligned
  // for its type. Normalized integers map onto 0..1, so a byte of 255 gives 1 and 51 gives 0.2.
  float Component(size_t i, int c) const {
    const uint8_t* p = Data + i * Stride;
    switch (ComponentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p + c * 4, 4);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Normalized ? p[c] / 255.f : p[c];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p + c * 2, 2);
        return Normalized ? v / 65535.f : v;
      }
      default: return 0.f;
    }
  }
  // Reads whole integers without going through Component, since a float cannot hold every integer
  // above 16777216 and large vertex indices would change.
  uint32_t Index(size_t i) const {
    const uint8_t* p = Data + i * Stride;
    switch (ComponentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      default: return 0;
    }
  }
};

// Converts one parsed glTF model, once: the running totals and the node map are not reset between
// runs. It keeps references to the parsed model, the limits and the error list, so all three must
// outlive it.
class Converter {
 public:
  Converter(const tinygltf::Model& gltf, std::string source, const GltfLimits& limits, std::vector<std::string>& errors)
      : _gltf(gltf), _source(std::move(source)), _limits(limits), _errors(errors) {}

  // The order matters. Primitives check their material index against the materials, nodes check
  // their mesh index against the meshes, and skins find their joints through the map ReadNodes
  // fills. A failed ReadNodes ends the run because that map is incomplete; the other steps record
  // errors and go on, so one load can report several problems.
  ModelPtr Run() {
    auto model = std::make_shared<ModelAsset>();
    model->Name = _source;
    model->DefaultMaterial = std::make_shared<Material>("Lit");
    model->DefaultMaterial->SetMainColor({0.7f, 0.7f, 0.7f, 1.f});
    ReadMaterials(*model);
    ReadMeshes(*model);
    if (!ReadNodes(*model)) return nullptr;
    ReadSkins(*model);
    CheckSkinnedMeshes(*model);
    // Compares with the count at construction, not with zero, because the caller's list may
    // already hold messages from other models.
    return _errors.size() == _errorsAtStart ? model : nullptr;
  }

 private:
  // Returns false so that a check can record its message and leave in one statement.
  bool Fail(const std::string& what) {
    _errors.push_back(_source + ": " + what);
    return false;
  }

  // Checks accessor `index` as `what` (allowed component types and element shape) and
  // every byte it would read.
  bool Access(int index, const std::string& what, std::initializer_list<int> componentTypes, int type, Elements& out) {
    if (index < 0 || static_cast<size_t>(index) >= _gltf.accessors.size()) return Fail(what + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = _gltf.accessors[static_cast<size_t>(index)];
    const std::string name = what + " (accessor " + std::to_string(index) + ")";
    // A sparse accessor stores replacement values apart from its buffer view, which the plain
    // stride walk in Elements would miss.
    if (a.sparse.isSparse) return Fail(name + ": sparse accessors are not supported");
    if (a.type != type) return Fail(name + ": wrong element type");
    bool typeOk = false;
    for (const int t : componentTypes) typeOk = typeOk || t == a.componentType;
    if (!typeOk) return Fail(name + ": unsupported component type " + std::to_string(a.componentType));
    if (a.count == 0) return Fail(name + ": no elements");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= _gltf.bufferViews.size()) return Fail(name + ": no buffer view");
    const tinygltf::BufferView& v = _gltf.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= _gltf.buffers.size()) return Fail(name + ": its buffer view names no buffer");
    const std::vector<unsigned char>& data = _gltf.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t componentSize = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)));
    const size_t components = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
    const size_t element = componentSize * components;
    // A stride of 0 means tightly packed: a VEC3 of floats then advances by 12 bytes.
    const size_t stride = v.byteStride ? v.byteStride : element;
    // A stride below the element size would make elements overlap; 252 is the largest stride glTF
    // permits.
    if (stride < element || stride > 252) return Fail(name + ": byte stride " + std::to_string(stride) + " does not fit its elements");
    // Overflow-safe: each sum is checked against the size it must fit in.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) return Fail(name + ": buffer view past the end of its buffer");
    // Bounds count before the multiplication below: count - 1 is at most byteLength / stride, so
    // the product cannot exceed byteLength or overflow.
    if (a.count > v.byteLength / stride + 1) return Fail(name + ": more elements than its buffer view holds");
    // The last element needs no padding after it. Four VEC3 floats at stride 16 span 3 * 16 + 12 =
    // 60 bytes, not 64.
    const size_t span = (a.count - 1) * stride + element;
    if (a.byteOffset > v.byteLength || span > v.byteLength - a.byteOffset) return Fail(name + ": reads past the end of its buffer view");
    // out is filled only after all checks have passed; a failed call leaves it untouched.
    out.Data = data.data() + v.byteOffset + a.byteOffset;
    out.Stride = stride;
    out.Count = a.count;
    out.ComponentType = a.componentType;
    out.Components = static_cast<int>(components);
    out.Normalized = a.normalized;
    return true;
  }

  // Adds one material for each glTF material, even for one with a bad colour, so glTF material
  // indices stay valid as indices into model.Materials.
  void ReadMaterials(ModelAsset& model) {
    for (size_t i = 0; i < _gltf.materials.size(); ++i) {
      const tinygltf::Material& src = _gltf.materials[i];
      const std::vector<double>& f = src.pbrMetallicRoughness.baseColorFactor;
      Color c{1.f};
      // Without a four-part factor the colour stays white, which is also glTF's default.
      if (f.size() == 4) c = Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3]));
      if (!Finite(c)) {
        Fail("material " + std::to_string(i) + ": base colour is not a number");
        c = Color(1.f);
      }
      c = glm::clamp(c, Color(0.f), Color(1.f));
      const bool unlit = src.extensions.count("KHR_materials_unlit") > 0;
      const bool blend = src.alphaMode == "BLEND";
      // Blending takes precedence: a material that is both blended and unlit becomes
      // "Transparent".
      auto m = std::make_shared<Material>(blend ? "Transparent" : unlit ? "Unlit" : "Lit");
      // The main colour is stored opaque. Alpha is passed on separately as _Alpha, and only for
      // blended materials.
      m->SetMainColor(Color(Vec3(c), 1.f));
      if (blend) m->SetFloat("_Alpha", c.a);
      model.Materials.push_back(m);
      model.MaterialNames.push_back(src.name);
    }
  }

  // Pushes a mesh for each glTF mesh even if some of its primitives failed, so node mesh indices
  // keep their meaning while later steps look for more errors. Too many meshes leaves the list
  // empty, with the error recorded.
  void ReadMeshes(ModelAsset& model) {
    if (_gltf.meshes.size() > _limits.MaxMeshes) {
      Fail(std::to_string(_gltf.meshes.size()) + " meshes, more than the " + std::to_string(_limits.MaxMeshes) + " allowed");
      return;
    }
    for (size_t m = 0; m < _gltf.meshes.size(); ++m) {
      const tinygltf::Mesh& src = _gltf.meshes[m];
      ModelMesh mesh;
      mesh.Name = src.name;
      for (size_t p = 0; p < src.primitives.size(); ++p) {
        auto geometry = ReadPrimitive(src.primitives[p], "mesh " + std::to_string(m) + " primitive " + std::to_string(p));
        if (!geometry) continue;
        const int material = src.primitives[p].material;
        // -1 means the primitive names no material; it is accepted and stored as it is.
        if (material >= static_cast<int>(model.Materials.size()) || material < -1) {
          Fail("mesh " + std::to_string(m) + " primitive " + std::to_string(p) + ": material " + std::to_string(material) + " does not exist");
          continue;
        }
        mesh.Primitives.push_back({std::move(geometry), material});
      }
      model.Meshes.push_back(std::move(mesh));
    }
  }

  // Builds one engine mesh from a primitive, or records an error and returns null. Attributes are
  // checked first, then vertices, skin weights and indices are copied and converted, and finally
  // the winding, missing normals and bounds are settled.
  std::shared_ptr<Mesh> ReadPrimitive(const tinygltf::Primitive& prim, const std::string& where) {
    // A mode of -1 means the file gave none, for which glTF's default is triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
      Fail(where + ": only triangle lists are supported (mode " + std::to_string(prim.mode) + ")");
      return nullptr;
    }
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      // Absence is -2 rather than -1, so that an attribute holding -1 still reaches Access and is
      // reported as a bad accessor.
      return it == prim.attributes.end() ? -2 : it->second;
    };
    const int position = attribute("POSITION");
    if (position == -2) {
      Fail(where + ": no POSITION attribute");
      return nullptr;
    }
    constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT, kU8 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                  kU16 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, kU32 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    Elements pos;
    if (!Access(position, where + " POSITION", {kFloat}, TINYGLTF_TYPE_VEC3, pos)) return nullptr;
    // The cap covers the whole model, so counts add up across primitives. A mesh used by several
    // nodes is read, and counted, once.
    if (_vertices + pos.Count > _limits.MaxVertices) {
      Fail(where + ": more than " + std::to_string(_limits.MaxVertices) + " vertices in the model");
      return nullptr;
    }
    _vertices += pos.Count;
    // Returns 1 when the attribute was read, 0 when it is absent and -1 when it is present but
    // bad. Keeping the last two apart stops a broken attribute from passing as a missing one.
    // Counts must match POSITION because the loops below use one index for all attributes.
    auto optional = [&](const char* name, std::initializer_list<int> types, int type, Elements& out) {
      const int index = attribute(name);
      if (index == -2) return 0;  // absent
      if (!Access(index, where + " " + name, types, type, out)) return -1;
      if (out.Count != pos.Count) {
        Fail(where + " " + name + ": " + std::to_string(out.Count) + " elements for " + std::to_string(pos.Count) + " vertices");
        return -1;
      }
      return 1;
    };
    Elements nrm, uv, joints, weights;
    const int hasNormal = optional("NORMAL", {kFloat}, TINYGLTF_TYPE_VEC3, nrm);
    const int hasUv = optional("TEXCOORD_0", {kFloat, kU8, kU16}, TINYGLTF_TYPE_VEC2, uv);
    const int hasJoints = optional("JOINTS_0", {kU8, kU16}, TINYGLTF_TYPE_VEC4, joints);
    const int hasWeights = optional("WEIGHTS_0", {kFloat, kU8, kU16}, TINYGLTF_TYPE_VEC4, weights);
    // Tested after all four reads, so that one pass reports each bad attribute.
    if (hasNormal < 0 || hasUv < 0 || hasJoints < 0 || hasWeights < 0) return nullptr;
    if ((hasJoints > 0) != (hasWeights > 0)) {
      Fail(where + ": JOINTS_0 and WEIGHTS_0 come together");
      return nullptr;
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->Vertices.resize(pos.Count);
    for (size_t i = 0; i < pos.Count; ++i) {
      MeshVertex& v = mesh->Vertices[i];
      // Positions and normals are mirrored by negating x, the same change kMirror makes to
      // matrices.
      v.Position = Vec3(-pos.Component(i, 0), pos.Component(i, 1), pos.Component(i, 2));
      if (hasNormal > 0) v.Normal = SafeNormalize(Vec3(-nrm.Component(i, 0), nrm.Component(i, 1), nrm.Component(i, 2)));
      // glTF puts v = 0 at the image's top row; the engine's textures start at the bottom.
      if (hasUv > 0) v.Uv = Vec2(uv.Component(i, 0), 1.f - uv.Component(i, 1));
      if (!Finite(v.Position) || !Finite(v.Normal) || !std::isfinite(v.Uv.x) || !std::isfinite(v.Uv.y)) {
        Fail(where + ": vertex " + std::to_string(i) + " is not a number");
        return nullptr;
      }
    }
    if (hasJoints > 0) {
      mesh->Skin.resize(pos.Count);
      for (size_t i = 0; i < pos.Count; ++i) {
        VertexSkin& s = mesh->Skin[i];
        Vec4 w{0.f};
        for (int c = 0; c < 4; ++c) {
          // Goes through a float without loss, as 16-bit integers are exact there. The range is
          // checked later in CheckSkinnedMeshes, because only a node ties a mesh to a skin.
          s.Joints[static_cast<size_t>(c)] = static_cast<uint16_t>(joints.Component(i, c));
          w[c] = weights.Component(i, c);
        }
        const float sum = w.x + w.y + w.z + w.w;
        // Written as !(sum > 1e-6f) so that a NaN sum would fail as well; it also keeps the
        // division below away from zero.
        if (!Finite(w) || glm::any(glm::lessThan(w, Vec4(0.f))) || !(sum > 1e-6f)) {
          Fail(where + ": vertex " + std::to_string(i) + " has no usable joint weights");
          return nullptr;
        }
        // Rescales the four weights to sum to 1. Weights of 1, 1, 0, 0 become 0.5, 0.5, 0, 0, and
        // integer weights without the normalized flag come out right too.
        s.Weights = w / sum;
      }
    }

    const size_t vertexCount = pos.Count;
    if (prim.indices >= 0) {
      Elements idx;
      if (!Access(prim.indices, where + " indices", {kU8, kU16, kU32}, TINYGLTF_TYPE_SCALAR, idx)) return nullptr;
      if (idx.Count % 3 != 0) {
        Fail(where + ": " + std::to_string(idx.Count) + " indices do not make whole triangles");
        return nullptr;
      }
      // A model-wide total like the vertex count. Primitives without indices do not add to it; the
      // vertex cap bounds them.
      if (_indices + idx.Count > _limits.MaxIndices) {
        Fail(where + ": more than " + std::to_string(_limits.MaxIndices) + " indices in the model");
        return nullptr;
      }
      _indices += idx.Count;
      mesh->Indices.resize(idx.Count);
      for (size_t i = 0; i < idx.Count; ++i) {
        const uint32_t v = idx.Index(i);
        // Checked for each index, so that code using the mesh can look up vertices without testing
        // again.
        if (v >= vertexCount) {
          Fail(where + ": index " + std::to_string(v) + " past the " + std::to_string(vertexCount) + " vertices");
          return nullptr;
        }
        mesh->Indices[i] = v;
      }
    } else {
      // Without indices, each run of three vertices is a triangle, and the list 0, 1, 2, ... is
      // written out so that later steps have one form to handle.
      if (vertexCount % 3 != 0) {
        Fail(where + ": " + std::to_string(vertexCount) + " vertices do not make whole triangles");
        return nullptr;
      }
      mesh->Indices.resize(vertexCount);
      for (size_t i = 0; i < vertexCount; ++i) mesh->Indices[i] = static_cast<uint32_t>(i);
    }
    // Counter-clockwise fronts seen in the mirrored frame are clockwise: rewind.
    for (size_t t = 0; t + 2 < mesh->Indices.size(); t += 3) std::swap(mesh->Indices[t + 1], mesh->Indices[t + 2]);
    // hasNormal is 0 only when NORMAL is absent, since a bad one has already returned. This comes
    // after the rewind, when the triangles have their final order.
    if (hasNormal == 0) mesh->MakeFlat();
    mesh->RecalculateBounds();
    return mesh;
  }

  // Converts a node's transform, given as a matrix or as separate parts, into a mirrored position,
  // rotation and scale. When finite comes back false, out has not been changed.
  static void LocalPose(const tinygltf::Node& n, ModelNode& out, bool& finite) {
    Mat4 m(1.f);
    // A matrix takes precedence over separate parts. glTF stores it by columns, as GLM does, so
    // element c * 4 + r goes to m[c][r].
    if (n.matrix.size() == 16) {
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
    } else {
      Vec3 t{0.f}, s{1.f};
      Quat q{1.f, 0.f, 0.f, 0.f};
      if (n.translation.size() == 3) t = Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), static_cast<float>(n.translation[2]));
      if (n.scale.size() == 3) s = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
      if (n.rotation.size() == 4)
        q = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      finite = Finite(t) && Finite(s) && Finite(Vec4(q.x, q.y, q.z, q.w));
      if (!finite) return;
      // Mirrored: x of the position flips, the rotation axis keeps x and flips y and z.
      out.Position = Vec3(-t.x, t.y, t.z);
      // A turn of +90 degrees about +Y, with w and y both about 0.707, gets y = -0.707 and becomes
      // -90 degrees. A zero quaternion cannot be normalised and gives the identity.
      out.Rotation = glm::length(q) > 1e-6f ? glm::normalize(Quat(q.w, q.x, -q.y, -q.z)) : Quat(1.f, 0.f, 0.f, 0.f);
      // Scale needs no mirroring: the two sign flips of x cancel on the diagonal.
      out.Scale = s;
      return;
    }
    finite = Finite(m);
    if (!finite) return;
    const Mat4 mirrored = kMirror * m * kMirror;
    Vec3 scale, translation, skew;
    Vec4 perspective;
    Quat rotation;
    // Fails for a matrix that cannot be taken apart, such as one with a zero scale, and the node
    // is then refused. Skew and perspective are computed but not kept.
    if (!glm::decompose(mirrored, scale, rotation, translation, skew, perspective)) {
      finite = false;
      return;
    }
    out.Position = translation;
    out.Rotation = glm::normalize(rotation);
    out.Scale = scale;
  }

  // Works in three passes: record the parent of each node, choose the roots, then walk down from
  // them and append nodes to the model. The first error ends it, unlike the mesh and material
  // steps.
  bool ReadNodes(ModelAsset& model) {
    const size_t n = _gltf.nodes.size();
    if (n > _limits.MaxNodes) return Fail(std::to_string(n) + " nodes, more than the " + std::to_string(_limits.MaxNodes) + " allowed");
    std::vector<int> parent(n, -1);
    for (size_t i = 0; i < n; ++i)
      for (const int c : _gltf.nodes[i].children) {
        if (c < 0 || static_cast<size_t>(c) >= n) return Fail("node " + std::to_string(i) + ": child " + std::to_string(c) + " does not exist");
        // Also catches a child listed twice under the same parent, and a node listed as its own
        // child.
        if (parent[static_cast<size_t>(c)] != -1 || static_cast<size_t>(c) == i)
          return Fail("node " + std::to_string(c) + " has more than one parent");
        parent[static_cast<size_t>(c)] = static_cast<int>(i);
      }
    std::vector<int> roots;
    if (!_gltf.scenes.empty()) {
      // Without a default scene the first one is used. Nodes outside the chosen scene are not
      // converted and keep -1 in _nodeMap.
      const int scene = _gltf.defaultScene >= 0 ? _gltf.defaultScene : 0;
      if (static_cast<size_t>(scene) >= _gltf.scenes.size()) return Fail("default scene " + std::to_string(scene) + " does not exist");
      roots = _gltf.scenes[static_cast<size_t>(scene)].nodes;
    } else {
      for (size_t i = 0; i < n; ++i)
        if (parent[i] == -1) roots.push_back(static_cast<int>(i));
    }
    _nodeMap.assign(n, -1);
    // Depth first, parents before children; a node met twice is a cycle or a shared child.
    std::function<bool(int, int, size_t)> visit = [&](int index, int newParent, size_t depth) {
      if (index < 0 || static_cast<size_t>(index) >= n) return Fail("scene names node " + std::to_string(index) + ", which does not exist");
      // The parent table already rules out shared children, but a scene can still list the same
      // root twice.
      if (_nodeMap[static_cast<size_t>(index)] != -1) return Fail("node " + std::to_string(index) + " is reached twice (a cycle or a shared child)");
      // Bounds the recursion. Roots have depth 0, so a chain of MaxDepth + 1 nodes is still
      // accepted.
      if (depth > _limits.MaxDepth) return Fail("the node tree is deeper than " + std::to_string(_limits.MaxDepth));
      const tinygltf::Node& src = _gltf.nodes[static_cast<size_t>(index)];
      ModelNode node;
      // An unnamed node is named after its glTF index, such as "node7", which can differ from its
      // index in the model.
      node.Name = src.name.empty() ? "node" + std::to_string(index) : src.name;
      node.Parent = newParent;
      bool finite = true;
      LocalPose(src, node, finite);
      if (!finite) return Fail("node " + std::to_string(index) + ": its transform is not a number");
      if (src.mesh >= 0) {
        if (static_cast<size_t>(src.mesh) >= model.Meshes.size()) return Fail("node " + std::to_string(index) + ": mesh " + std::to_string(src.mesh) + " does not exist");
        node.MeshIndex = src.mesh;
      }
      if (src.skin >= 0) {
        if (static_cast<size_t>(src.skin) >= _gltf.skins.size()) return Fail("node " + std::to_string(index) + ": skin " + std::to_string(src.skin) + " does not exist");
        // A skin on a node without a mesh is checked for existence but then dropped.
        if (node.MeshIndex >= 0) node.SkinIndex = src.skin;
      }
      // The index this node is about to get. It is taken before the children are appended, so a
      // parent's index is lower than its children's: a root 0 with children A and B, where A has
      // one child, gives A = 1, its child = 2 and B = 3.
      const int self = static_cast<int>(model.Nodes.size());
      _nodeMap[static_cast<size_t>(index)] = self;
      model.Nodes.push_back(std::move(node));
      for (const int c : src.children)
        if (!visit(c, self, depth + 1)) return false;
      return true;
    };
    for (const int r : roots) {
      // Out-of-range roots pass this test on purpose of order: visit checks the range and reports
      // them.
      if (r >= 0 && static_cast<size_t>(r) < n && parent[static_cast<size_t>(r)] != -1)
        return Fail("scene root node " + std::to_string(r) + " has a parent");
      if (!visit(r, -1, 0)) return false;
    }
    return true;
  }

  // Adds one ModelSkin for each glTF skin, even a bad one, because CheckSkinnedMeshes still runs
  // after errors and indexes model.Skins by the node's glTF skin index.
  void ReadSkins(ModelAsset& model) {
    for (size_t s = 0; s < _gltf.skins.size(); ++s) {
      const tinygltf::Skin& src = _gltf.skins[s];
      const std::string where = "skin " + std::to_string(s);
      ModelSkin skin;
      auto data = std::make_shared<MeshSkin>();
      if (src.joints.empty()) Fail(where + ": no joints");
      if (src.joints.size() > _limits.MaxJoints)
        Fail(where + ": " + std::to_string(src.joints.size()) + " joints, more than the " + std::to_string(_limits.MaxJoints) + " allowed");
      if (src.joints.empty() || src.joints.size() > _limits.MaxJoints) {
        model.Skins.push_back(std::move(skin));
        continue;
      }
      for (const int j : src.joints) {
        // Joints are glTF node indices and must be translated into model indices. One outside the
        // chosen scene maps to -1.
        const int mapped = j >= 0 && static_cast<size_t>(j) < _nodeMap.size() ? _nodeMap[static_cast<size_t>(j)] : -1;
        if (mapped < 0) {
          Fail(where + ": joint node " + std::to_string(j) + " is not in the scene");
          // Placeholders keep joints, names and inverse bind matrices lined up by position, which
          // is what the vertex joint numbers refer to.
          skin.Joints.push_back(-1);
          data->JointNames.emplace_back();
          continue;
        }
        model.Nodes[static_cast<size_t>(mapped)].IsJoint = true;
        skin.Joints.push_back(mapped);
        data->JointNames.push_back(model.Nodes[static_cast<size_t>(mapped)].Name);
      }
      // Identity is glTF's meaning for absent inverse bind matrices.
      data->InverseBind.assign(src.joints.size(), Mat4(1.f));
      if (src.inverseBindMatrices >= 0) {
        Elements ibm;
        if (Access(src.inverseBindMatrices, where + " inverse bind matrices", {TINYGLTF_COMPONENT_TYPE_FLOAT}, TINYGLTF_TYPE_MAT4, ibm)) {
          // Too few matrices is an error; surplus ones are ignored.
          if (ibm.Count < src.joints.size()) Fail(where + ": fewer inverse bind matrices than joints");
          for (size_t j = 0; j < src.joints.size() && j < ibm.Count; ++j) {
            Mat4 m;
            for (int c = 0; c < 16; ++c) glm::value_ptr(m)[c] = ibm.Component(j, c);
            if (!Finite(m)) {
              Fail(where + ": inverse bind matrix " + std::to_string(j) + " is not a number");
              break;
            }
            // Mirroring the inverse gives the inverse of the mirrored bind matrix, because kMirror
            // is its own inverse. The joints therefore agree with the mirrored vertices and nodes.
            data->InverseBind[j] = kMirror * m * kMirror;
          }
        }
      }
      skin.Data = std::move(data);
      model.Skins.push_back(std::move(skin));
    }
  }

  // A skinned mesh may only name joints its skin has.
  void CheckSkinnedMeshes(const ModelAsset& model) {
    for (const ModelNode& node : model.Nodes) {
      if (node.SkinIndex < 0 || node.MeshIndex < 0) continue;
      // This index is in range: ReadNodes checked it against the glTF skins, and ReadSkins added
      // an entry for each of them.
      const ModelSkin& skin = model.Skins[static_cast<size_t>(node.SkinIndex)];
      const size_t joints = skin.Joints.size();
      for (const ModelPrimitive& p : model.Meshes[static_cast<size_t>(node.MeshIndex)].Primitives) {
        if (!p.Geometry->IsSkinned()) {
          Fail("node '" + node.Name + "': its mesh has a skin but no JOINTS_0 and WEIGHTS_0");
          return;
        }
        // All four joint numbers of a vertex are checked, including those with weight 0. The first
        // fault ends the check, which avoids a message per vertex.
        for (const VertexSkin& v : p.Geometry->Skin)
          for (const uint16_t j : v.Joints)
            if (j >= joints) {
              Fail("node '" + node.Name + "': a vertex names joint " + std::to_string(j) + " of a skin with " + std::to_string(joints));
              return;
            }
      }
    }
  }

  const tinygltf::Model& _gltf;
  std::string _source;
  const GltfLimits& _limits;
  std::vector<std::string>& _errors;
  // Members are initialised in declaration order, so this must stay below _errors, which it reads.
  size_t _errorsAtStart = _errors.size();
  std::vector<int> _nodeMap;  // glTF node index -> ModelAsset::Nodes index
  // Totals over the primitives read so far, held against MaxVertices and MaxIndices.
  size_t _vertices = 0, _indices = 0;
};

}  // namespace

// Parses a model already in memory; source only labels the messages and the model, and folder is
// where external buffers may be found. The size and emptiness checks come before the parser sees
// any data. Returns null when an error was added.
ModelPtr ReadGltf(const std::vector<uint8_t>& bytes, std::string_view source, std::string_view folder, std::vector<std::string>& errors,
                  const GltfLimits& limits) {
  const std::string name(source);
  if (bytes.size() > limits.MaxFileBytes) {
    errors.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(limits.MaxFileBytes) + " allowed");
    return nullptr;
  }
  if (bytes.empty()) {
    errors.push_back(name + ": the file is empty");
    return nullptr;
  }
  FileRules rules{fs::path(std::string(folder)), limits.MaxFileBytes};
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImage, nullptr);
  // The loader keeps the address of rules, so rules must stay alive until parsing is done.
  loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadFile, &RefuseWrite, &rules});
  tinygltf::Model gltf;
  std::string err, warn;
  bool ok = false;
  // A binary glTF file starts with these four characters; other input is parsed as JSON text. The
  // length test keeps memcmp within short input.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  // An exception from parsing is turned into an ordinary error message, so it does not reach the
  // caller.
  try {
    const std::string base = folder.empty() ? std::string() : std::string(folder);
    ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), base)
                : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), base);
  } catch (const std::exception& e) {
    err = e.what();
    ok = false;
  }
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    errors.push_back(name + ": not a readable glTF file" + (err.empty() ? std::string() : " (" + err + ")"));
    return nullptr;
  }
  // The parsed model is local to this call. That is enough, since the converter copies out what
  // the result keeps.
  return Converter(gltf, name, limits, errors).Run();
}

// Checks the size before allocating, so an oversized file is refused unread; ReadGltf repeats the
// test for callers that pass bytes directly.
ModelPtr LoadGltfFile(const std::string& path, std::vector<std::string>& errors, const GltfLimits& limits) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    errors.push_back(path + ": cannot read the file");
    return nullptr;
  }
  if (size > limits.MaxFileBytes) {
    errors.push_back(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(limits.MaxFileBytes) + " allowed");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file passes here, as reading zero bytes succeeds, and ReadGltf then reports it.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    errors.push_back(path + ": cannot read the file");
    return nullptr;
  }
  // The file's own folder becomes the place for external buffers. A bare name such as "tree.gltf"
  // has an empty parent path, for which InFolder refuses external files.
  return ReadGltf(bytes, path, fs::path(path).parent_path().string(), errors, limits);
}

}  // namespace eng
