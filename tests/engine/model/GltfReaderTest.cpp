// The glTF reader against damaged and hostile files: each gives no model and says which
// file and what is wrong; none crashes the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/model/GltfReader.h"

namespace eng {
namespace {

using nlohmann::json;

// Encodes three bytes at a time as four characters and pads the end with '='. The single byte 0x4D
// gives n = 0x4D0000, whose top two groups of six bits are 19 and 16, so the result is "TQ==".
std::string Base64(const std::vector<uint8_t>& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    // Bytes past the end count as zero here. The padding below marks them as absent.
    const uint32_t n = (in[i] << 16) | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
    out += k[(n >> 18) & 63];
    out += k[(n >> 12) & 63];
    out += i + 1 < in.size() ? k[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[n & 63] : '=';
  }
  return out;
}

// Appends the bytes of the value as they lie in memory, with no alignment added. T must be a plain
// number type, and the result matches glTF, which is little-endian, on a little-endian machine.
template <class T>
void Put(std::vector<uint8_t>& buf, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  buf.insert(buf.end(), p, p + sizeof(T));
}

// What the bytes of the one buffer hold; a case may spoil one value.
struct BufferValues {
  // The x of the first corner. NaN goes in through the buffer because JSON has no way to write it.
  float FirstX = 0.f;
  // The third index of the triangle, valid while it is below the 3 vertices.
  uint16_t LastIndex = 2;
  // The first joint of the third corner, an index into the two joints of the skin.
  uint8_t SecondJoint = 1;
  // The first weight of every vertex. The other three are 0, so 0 here leaves each vertex with no
  // weight at all.
  float Weight = 1.f;
};

// A valid model: two joints (root, tip), one skinned triangle whose third corner follows
// the tip, all in one embedded buffer. Views: 0 positions, 1 joints, 2 weights, 3 indices,
// 4 inverse binds. Accessors in the same order.
json ValidDoc(const BufferValues& b = {}) {
  // The order and sizes of the blocks below must match the byteOffset and byteLength of the buffer
  // views: 36 + 12 + 48 + 8 + 128 = 232 bytes. Changing one block moves all those after it.
  std::vector<uint8_t> buf;
  // Three corners of three floats: (0, 0, 0), (1, 0, 0) and (0, 1, 0).
  for (const float f : {b.FirstX, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) Put(buf, f);  // 36
  for (const uint8_t j : {uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, b.SecondJoint,
                          uint8_t{0}, uint8_t{0}, uint8_t{0}})
    Put(buf, j);  // 12, at 36
  for (int v = 0; v < 3; ++v)
    for (const float f : {b.Weight, 0.f, 0.f, 0.f}) Put(buf, f);  // 48, at 48
  // The fourth index is padding that puts the matrices at 104, a multiple of four. The view covers
  // only the 6 bytes in use.
  for (const uint16_t i : {uint16_t{0}, uint16_t{1}, b.LastIndex, uint16_t{0}}) Put(buf, i);  // 8 (one pad), at 96
  // Two matrices stored column by column. Every fifth element is on the diagonal, and element 13
  // is the y of the translation: -1 for the tip, which undoes its rest position at y = 1.
  for (int m = 0; m < 2; ++m)
    for (int k = 0; k < 16; ++k) Put(buf, (k % 5 == 0) ? 1.f : (m == 1 && k == 13) ? -1.f : 0.f);  // 128, at 104
  // The component types agree with the Put calls above: 5126 is float, 5121 unsigned byte and 5123
  // unsigned short. Tests reach into this document by index, so the order of nodes, accessors and
  // views matters to them as well.
  json doc = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", json::array({{{"nodes", {0, 2}}}})},
      {"nodes", json::array({{{"name", "root"}, {"children", {1}}},
                             {{"name", "tip"}, {"translation", {0, 1, 0}}},
                             {{"name", "Body"}, {"mesh", 0}, {"skin", 0}}})},
      {"skins", json::array({{{"joints", {0, 1}}, {"inverseBindMatrices", 4}}})},
      {"materials", json::array({{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}})},
      {"meshes", json::array({{{"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 1}, {"WEIGHTS_0", 2}}},
                                                            {"indices", 3},
                                                            {"material", 0}}})}}})},
      {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                                 {{"bufferView", 1}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}},
                                 {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
                                 {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
                                 {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}}})},
      {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                                   {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 12}},
                                   {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 48}},
                                   {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 6}},
                                   {{"buffer", 0}, {"byteOffset", 104}, {"byteLength", 128}}})},
      {"buffers", json::array({{{"byteLength", buf.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buf)}}})},
  };
  return doc;
}

// Copies by length, not up to the first zero byte, so a string with zeros in it stays whole.
std::vector<uint8_t> TextBytes(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<uint8_t> JsonBytes(const json& doc) { return TextBytes(doc.dump()); }

// Gives an empty vector when the file can't be opened, so the caller has to check the size.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GltfReader, ReadsTheValidFileIntoNodesSkinAndMaterial) {
  std::vector<std::string> errors;
  // The folder can stay empty because the buffer is embedded in the document.
  const ModelPtr m = ReadGltf(JsonBytes(ValidDoc()), "valid.gltf", "", errors);
  ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(m->Nodes.size(), 3u);
  EXPECT_EQ(m->Nodes[1].Name, "tip");
  // The file only lists children. The parent index is worked out from the root's entry for node 1.
  EXPECT_EQ(m->Nodes[1].Parent, 0);
  // Body uses the skin but is not one of its joints, so it must not be marked as one.
  EXPECT_TRUE(m->Nodes[0].IsJoint && m->Nodes[1].IsJoint && !m->Nodes[2].IsJoint);
  ASSERT_EQ(m->Skins.size(), 1u);
  EXPECT_EQ(m->Skins[0].Data->JointNames, (std::vector<std::string>{"root", "tip"}));
  // The tip's inverse bind moves down by its rest height, whatever the mirror.
  EXPECT_NEAR(m->Skins[0].Data->InverseBind[1][3].y, -1.f, 1e-6f);
  const Mesh& mesh = *m->Meshes[0].Primitives[0].Geometry;
  ASSERT_EQ(mesh.Vertices.size(), 3u);
  EXPECT_TRUE(mesh.IsSkinned());
  // Mirrored into the engine's frame: x flips, and the triangle is rewound so its front
  // (clockwise here) faces +z like the file's counter-clockwise front. Without normals
  // in the file it is made flat, corners in the rewound order (0, 2, 1).
  EXPECT_FLOAT_EQ(mesh.Vertices[2].Position.x, -1.f);
  // This is the file's third corner, (0, 1, 0), now in second place.
  EXPECT_FLOAT_EQ(mesh.Vertices[1].Position.y, 1.f);
  for (const MeshVertex& v : mesh.Vertices) EXPECT_FLOAT_EQ(v.Normal.z, 1.f);
  // The joints have to move along with the corners when the triangle is rewound, or the wrong
  // corner would follow the tip.
  EXPECT_EQ(mesh.Skin[1].Joints[0], 1);  // the corner that follows the tip
  EXPECT_EQ(mesh.Skin[2].Joints[0], 0);
  EXPECT_EQ(m->FindMaterial("Red")->MainColor(), Color(1.f, 0.f, 0.f, 1.f));
}

struct DamagedCase {
  const char* Name;
  // Builds the file when the case runs.
  std::function<std::vector<uint8_t>()> Make;
  const char* Expected;  // part of the error
  // Has a default, so a row names limits only when the case is about one of them.
  GltfLimits Limits{};
};

// Starts from the default limits and lets f change one, so that no other limit can cause the
// refusal.
GltfLimits Limits(std::function<void(GltfLimits&)> f) {
  GltfLimits l;
  f(l);
  return l;
}

// Offers two ways to damage the valid file: b spoils values in the buffer before it is encoded,
// and f edits the finished JSON. Each call starts from a new document, so the cases do not affect
// each other.
std::vector<uint8_t> Mutated(std::function<void(json&)> f, const BufferValues& b = {}) {
  json doc = ValidDoc(b);
  f(doc);
  return JsonBytes(doc);
}

TEST(GltfReader, DamagedFilesGiveNoModelAndSayFileAndWhat) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row spoils one thing in a file that is otherwise valid. The overflow row uses a count of
  // 2^62: at 12 bytes per position the size is 3 * 2^64, which wraps to 0 in 64 bits and would
  // seem to fit the view. The offset row needs 8 + 36 = 44 bytes of a view that holds 36. The
  // header row passes its length of 12 because the text contains zero bytes.
  const std::vector<DamagedCase> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "empty"},
      {"not json", [] { return TextBytes("{{{ not json"); }, "not a readable glTF file"},
      {"glb header only", [] { return TextBytes(std::string("glTF\x02\0\0\0\x0c\0\0\0", 12)); }, "not a readable glTF file"},
      {"missing accessor", [] { return Mutated([](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 99; }); }, "accessor 99"},
      {"no positions", [] { return Mutated([](json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }); }, "no POSITION"},
      {"count past view", [] { return Mutated([](json& d) { d["accessors"][0]["count"] = 4000; }); }, "more elements than its buffer view holds"},
      {"count that overflows", [] { return Mutated([](json& d) { d["accessors"][0]["count"] = 4611686018427387904ull; }); }, "more elements"},
      {"offset past view", [] { return Mutated([](json& d) { d["accessors"][0]["byteOffset"] = 8; }); }, "reads past the end of its buffer view"},
      {"view past buffer", [] { return Mutated([](json& d) { d["bufferViews"][4]["byteLength"] = 100000; }); }, "past the end"},
      {"wrong element type", [] { return Mutated([](json& d) { d["accessors"][0]["type"] = "VEC2"; }); }, "wrong element type"},
      {"index past vertices", [] { return Mutated([](json&) {}, {.LastIndex = 7}); }, "index 7 past the 3 vertices"},
      {"not a number", [nan] { return Mutated([](json&) {}, {.FirstX = nan}); }, "is not a number"},
      {"joint past skin", [] { return Mutated([](json&) {}, {.SecondJoint = 5}); }, "joint 5 of a skin with 2"},
      {"zero weights", [] { return Mutated([](json&) {}, {.Weight = 0.f}); }, "no usable joint weights"},
      {"joints without weights", [] { return Mutated([](json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); }); },
       "come together"},
      {"attribute count mismatch", [] { return Mutated([](json& d) { d["accessors"][1]["count"] = 2; }); }, "2 elements for 3 vertices"},
      {"points", [] { return Mutated([](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 0; }); }, "only triangle lists"},
      {"missing material", [] { return Mutated([](json& d) { d["meshes"][0]["primitives"][0]["material"] = 9; }); }, "material 9"},
      {"missing mesh", [] { return Mutated([](json& d) { d["nodes"][2]["mesh"] = 42; }); }, "mesh 42"},
      {"cycle", [] { return Mutated([](json& d) { d["nodes"][1]["children"] = {0}; }); }, "parent"},
      {"shared child", [] { return Mutated([](json& d) { d["nodes"][2]["children"] = {1}; }); }, "more than one parent"},
      {"joint outside the scene", [] { return Mutated([](json& d) { d["scenes"][0]["nodes"] = {2}; }); }, "is not in the scene"},
      {"missing default scene", [] { return Mutated([](json& d) { d["scene"] = 5; }); }, "scene"},
      {"buffer outside the folder", [] { return Mutated([](json& d) { d["buffers"][0]["uri"] = "../../../etc/passwd"; }); }, "not a readable glTF file"},
      {"file too big", [] { return JsonBytes(ValidDoc()); }, "more than the 10 allowed", Limits([](GltfLimits& l) { l.MaxFileBytes = 10; })},
      {"too many nodes", [] { return JsonBytes(ValidDoc()); }, "3 nodes, more than the 2 allowed", Limits([](GltfLimits& l) { l.MaxNodes = 2; })},
      {"too many joints", [] { return JsonBytes(ValidDoc()); }, "2 joints, more than the 1 allowed", Limits([](GltfLimits& l) { l.MaxJoints = 1; })},
      {"too many vertices", [] { return JsonBytes(ValidDoc()); }, "more than 2 vertices", Limits([](GltfLimits& l) { l.MaxVertices = 2; })},
      {"too deep", [] { return JsonBytes(ValidDoc()); }, "deeper than 0", Limits([](GltfLimits& l) { l.MaxDepth = 0; })},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> errors;
    const ModelPtr m = ReadGltf(c.Make(), "bad.gltf", std::filesystem::temp_directory_path().string(), errors, c.Limits);
    EXPECT_FALSE(m);
    // Stops here when the list is empty, because the message below reads errors[0].
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const std::string& e : errors) {
      // rfind from position 0 can only match at the start, so every error has to begin with the
      // file name. The expected fragment may be in any one of them.
      EXPECT_EQ(e.rfind("bad.gltf: ", 0), 0u) << e;
      found = found || e.find(c.Expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "wanted '" << c.Expected << "', got '" << errors[0] << "'";
  }
}

// Random byte damage anywhere in a shipped model: never a crash, and either a model that
// passed every check or errors naming the file.
TEST(GltfReader, SurvivesRandomDamageToAShippedModel) {
  const std::vector<uint8_t> good = ReadAll(std::string(LONGSHOT_CONTENT_DIR) + "/models/characters/soldier.glb");
  // Catches a missing file, for which ReadAll gives no bytes, and keeps the remainders by size
  // below from dividing by zero.
  ASSERT_GT(good.size(), 1000u);
  // The fixed seed gives the same damage in every run, so a failing round can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = good;
    const int flips = 1 + static_cast<int>(rng() % 8);
    // The new value is drawn before the position, since an assignment evaluates its right side
    // first. A byte may be hit twice or get its old value back, so a round can change fewer bytes
    // than flips says.
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    // Every seventh round also cuts the file short, to a length from 0 to one less than its size.
    if (round % 7 == 0) bytes.resize(rng() % bytes.size());
    std::vector<std::string> errors;
    const ModelPtr m = ReadGltf(bytes, "soldier.glb", "", errors);
    // Damage may hit bytes that do not matter, so a model is a valid result too. Without one there
    // must be an error that starts with the file name.
    if (!m) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors[0].rfind("soldier.glb: ", 0), 0u) << errors[0];
      continue;
    }
    for (const ModelMesh& mesh : m->Meshes)
      for (const ModelPrimitive& p : mesh.Primitives) {
        // A model that was accepted must be usable: an index past the vertices would make later
        // code read outside the array.
        for (const uint32_t i : p.Geometry->Indices) ASSERT_LT(i, p.Geometry->Vertices.size());
        // One test covers all three values, because a NaN or an infinity in any of them makes the
        // sum non-finite.
        for (const MeshVertex& v : p.Geometry->Vertices) ASSERT_TRUE(std::isfinite(v.Position.x + v.Position.y + v.Position.z));
      }
  }
}

}  // namespace
}  // namespace eng
