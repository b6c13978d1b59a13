#include "game/config/WeaponModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/model/GltfReader.h"

namespace game {
namespace {

// Every rifle has a model that loads, and no two look alike: each differs from every other
// in its size, its number of faces or its paint.
TEST(WeaponModel, EveryRifleHasItsOwnLoadableModel) {
  std::set<std::pair<std::pair<size_t, int>, std::string>> looks;
  for (const EWeapon w : kAllWeapons) {
    const std::string name(WeaponModelName(w));
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    std::vector<std::string> errors;
    const eng::ModelPtr m = eng::LoadGltfFile(std::string(LONGSHOT_CONTENT_DIR) + "/models/" + name + ".glb", errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0]);
    size_t triangles = 0;
    float length = 0.f;
    for (const eng::ModelMesh& mesh : m->Meshes)
      for (const eng::ModelPrimitive& p : mesh.Primitives) {
        triangles += p.Geometry->TriangleCount();
        length = std::max(length, p.Geometry->GetBounds().Max.z);
      }
    std::set<std::string> colours;
    for (const auto& material : m->Materials) {
      const eng::Color c = material->MainColor();
      colours.insert(std::to_string(static_cast<int>(c.r * 100)) + "," + std::to_string(static_cast<int>(c.g * 100)) + "," +
                     std::to_string(static_cast<int>(c.b * 100)));
    }
    std::string paint;
    for (const std::string& c : colours) paint += c + ";";
    // A rifle: longer than a forearm, barrel forward.
    EXPECT_GT(length, 0.6f);
    EXPECT_TRUE(looks.insert({{triangles, static_cast<int>(length * 100.f)}, paint}).second) << "looks like another rifle";
  }
  EXPECT_TRUE(WeaponModelName(EWeapon::None).empty());
}

}  // namespace
}  // namespace game
