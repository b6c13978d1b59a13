// Materials shared by name: read once from the content folder, one instance for every
// asker, and a broken or missing file reported once with nothing made of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a content folder of its own on disk and points the engine's material library at
// it.
class MaterialFiles : public RenderTest {
 protected:
  // root is declared last but is still ready here, since all members are initialised before the
  // constructor's body runs.
  MaterialFiles() {
    fs::create_directories(root / "materials");
    Library().SetRoot(root.string());
  }
  ~MaterialFiles() override { fs::remove_all(root); }
  MaterialLibrary& Library() { return world.GetEngine().GetSubsystem<MaterialLibrary>(); }
  // The stream is a temporary that closes with the statement, so the library finds the complete
  // file when it is asked next.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / "materials" / (name + ".json")) << text; }

  const fs::path root = fs::temp_directory_path() / ("longshot_materials_" + std::to_string(::getpid()));
};

TEST_F(MaterialFiles, ANameReadsItsFileOnceAndEveryAskerSharesTheMaterial) {
  Write("Skin", R"({"shader": "Glow", "colors": {"_Color": [1, 0.5, 0.25, 1]}, "floats": {"_Strength": 0.75}})");
  const std::shared_ptr<Material> first = Library().Get("Skin");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Kind(), ShaderKind::Glow);
  EXPECT_EQ(first->GetColor("_Color"), Color(1.f, 0.5f, 0.25f, 1.f));
  EXPECT_FLOAT_EQ(first->GetFloat("_Strength"), 0.75f);
  // Changes the shared object away from the file's 0.75. Reading 0.1 through the second pointer
  // shows that the library handed out the same material and did not build a fresh one.
  first->SetFloat("_Strength", 0.1f);
  fs::remove(root / "materials" / "Skin.json");  // not read again
  const std::shared_ptr<Material> second = Library().Get("Skin");
  EXPECT_EQ(second, first);
  EXPECT_FLOAT_EQ(second->GetFloat("_Strength"), 0.1f);
}

TEST_F(MaterialFiles, BrokenMissingOrBadlyNamedMaterialsAreReportedOnceAndGiveNothing) {
  struct Case {
    const char* Name;
    const char* Text;  // null: no file
    // A piece of the expected error line, enough to show that the report names the actual cause.
    const char* Says;
  };
  const Case cases[] = {
      {"UnknownShader", R"({"shader": "Plasma"})", "no shader 'Plasma'"},
      {"WrongType", R"({"floats": {"_Strength": "hot"}})", "floats._Strength"},
      {"UnknownKey", R"({"shader": "Lit", "colour": [1, 1, 1, 1]})", "colour"},
      {"Malformed", R"({"shader": )", "Malformed.json"},
      {"Missing", nullptr, "Missing.json"},
      {"../Escape", nullptr, "not a material name"},
  };
  for (const Case& c : cases) {
    if (c.Text) Write(c.Name, c.Text);
    // A new capture for each case starts the error count from zero.
    LogCapture log;
    EXPECT_FALSE(Library().Get(c.Name)) << c.Name;
    // The second request must fail as well but add no error, so the library has to remember names
    // that gave nothing.
    EXPECT_FALSE(Library().Get(c.Name)) << c.Name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.Name;
    EXPECT_TRUE(log.Contains(c.Says)) << c.Name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].Line);
  }
}

// Blood that turns thermal: systems naming one material follow one write to it, moving
// their colours towards its "_Color" by its "_Thermal" and keeping their own fade.
TEST_F(MaterialFiles, ParticleSystemsNamingAMaterialShareItAndTakeItsThermalColour) {
  auto blood = std::make_shared<Material>("Transparent");
  blood->SetColor("_Color", {1.f, 1.f, 1.f, 1.f});
  // Registered from code under its name; no Blood.json exists, so the systems can only get this
  // instance.
  Library().Add("Blood", blood);
  AddCamera({0, 1, -5});
  ParticleSystem* systems[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* go = world.Create("Blood");
    // Inactive while its fields are filled in, so the system does not start running with half of
    // its settings.
    go->SetActive(false);
    systems[i] = go->AddComponent<ParticleSystem>();
    systems[i]->MaterialName = "Blood";
    // Equal start and end colours keep a particle's age out of the result, so any change must come
    // from the material.
    systems[i]->StartColor = systems[i]->EndColor = {0.6f, 0.f, 0.f, 0.5f};
    systems[i]->Bursts = {{0.f, 5}};
    // No steady emission: the burst of five is all there is, and a lifetime of 10 s outlasts the
    // few frames stepped here.
    systems[i]->EmissionRate = 0.f;
    systems[i]->Lifetime = 10.f;
    go->GetTransform()->SetLocalPosition({i * 1.f, 1.f, 2.f});
    go->SetActive(true);
  }
  // Steps one frame and copies the tint of the first vertex of each sprite entry that the first
  // camera draws. Each system makes one entry, not one per particle, which is why two systems of
  // five particles give two colours.
  auto colours = [&] {
    world.Step();
    const RenderFrame& f = Renderer().LastFrame();
    std::vector<Color> out;
    const Range r = f.Cameras[0].Particles;
    for (uint32_t i = r.First; i < r.First + r.Count; ++i) out.push_back(f.SpriteVertices[f.Sprites[i].FirstVertex].Tint);
    return out;
  };
  for (const Color& c : colours()) EXPECT_EQ(c, Color(0.6f, 0.f, 0.f, 0.5f));
  EXPECT_EQ(&systems[0]->GetMaterial(), blood.get());
  // Halfway from the system's colour to the material's white: red goes from 0.6 to 0.8 and green
  // from 0 to 0.5. Alpha stays at the system's own 0.5; blending it as well would give 0.75.
  blood->SetFloat("_Thermal", 0.5f);
  const std::vector<Color> half = colours();
  ASSERT_EQ(half.size(), 2u);
  for (const Color& c : half) {
    EXPECT_NEAR(c.r, 0.8f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  }
}

// The tint is a pass of its own after the camera's layers, only while it shows at all.
TEST_F(RenderTest, ACameraTintIsCarriedToItsPassAndCostsOneDrawWhileVisible) {
  Camera* main = AddCamera({0, 1, -5});
  Camera* overlay = AddCamera({0, 1, -5});
  // The greater depth puts the overlay after the main camera, so it is Cameras[1] in the frame
  // checked below.
  overlay->SetDepth(1.f);
  overlay->SetClear(CameraClear::Nothing);
  world.Step();
  // The cost without a tint, taken with both cameras already in place, so that the later
  // difference is the tint's alone.
  const int plain = Renderer().Stats().DrawCalls;
  main->SetTint({0.4f, 0.5f, 0.6f, 0.9f});
  world.Step();
  const RenderFrame& f = Renderer().LastFrame();
  ASSERT_EQ(f.Cameras.size(), 2u);
  EXPECT_EQ(f.Cameras[0].Tint, Color(0.4f, 0.5f, 0.6f, 0.9f));
  EXPECT_EQ(f.Cameras[1].Tint.a, 0.f);
  EXPECT_EQ(f.Cameras[1].Clear, CameraClear::Nothing);
  EXPECT_EQ(Renderer().Stats().DrawCalls, plain + 1);
  // The same colour with alpha 0: alpha alone decides whether the pass is drawn, and the count
  // must return to the earlier figure.
  main->SetTint({0.4f, 0.5f, 0.6f, 0.f});
  world.Step();
  EXPECT_EQ(Renderer().Stats().DrawCalls, plain);
}

}  // namespace
}  // namespace eng::test
