#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/ObjectFileWriter.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::DataDir;
using test::Health;
using test::Mover;
using test::TestRegistry;

struct Loaded {
  std::unique_ptr<PrefabLibrary> prefabs;
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<ContentError> errors;
  GameObject* Root(const std::string& name) const {
    for (auto& r : roots)
      if (r->GetName() == name) return r.get();
    return nullptr;
  }
};

Loaded LoadSceneFile(const std::string& root, const std::string& scene) {
  Loaded l;
  l.prefabs = std::make_unique<PrefabLibrary>(root, TestRegistry());
  ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, root + "/scenes/" + scene + ".json", TestRegistry(), l.prefabs.get());
  loader.RunAll();
  l.errors = loader.Errors();
  l.roots = loader.TakeRoots();
  return l;
}

// A scratch content folder for files written by a test.
class ScratchContent {
 public:
  ScratchContent() {
    _root = std::filesystem::temp_directory_path() / ("longshot_assets_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++));
    std::filesystem::create_directories(_root / "scenes");
    std::filesystem::create_directories(_root / "prefabs");
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  std::string Write(const std::string& rel, const std::string& text) const {
    const auto p = _root / rel;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string Root() const { return _root.string(); }

 private:
  static inline int _counter = 0;
  std::filesystem::path _root;
};

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SceneFile, LoadsObjectsFieldsAndReferences) {
  Loaded l = LoadSceneFile(DataDir(), "Village");
  ASSERT_TRUE(l.errors.empty()) << JoinErrors(l.errors);
  ASSERT_EQ(l.roots.size(), 5u);
  GameObject* player = l.Root("Player");
  GameObject* tower = l.Root("Tower");
  GameObject* guard = l.Root("Ground")->Find("Guard");
  ASSERT_TRUE(player && tower && guard);
  EXPECT_EQ(player->GetTag(), "Player");
  EXPECT_EQ(player->GetLayer(), 8);
  ExpectNear(player->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));
  ExpectNear(player->GetTransform()->GetLocalEulerAngles(), Vec3(0, 90, 0));
  ExpectNear(player->GetTransform()->GetLocalScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(guard->IsActiveSelf());

  auto* m = player->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 4.5f);
  EXPECT_EQ(m->count, 3);
  EXPECT_TRUE(m->loop);
  EXPECT_EQ(m->label, "hero");
  ExpectNear(m->offset, Vec3(0, 1, 0));
  ExpectNear(QuatToEuler(m->turn), Vec3(10, 20, 0));
  EXPECT_EQ(m->mode, test::Mode::Run);
  EXPECT_EQ(m->target.Get(), tower);
  // A component-typed field naming an object takes that object's component.
  EXPECT_EQ(m->buddy.Get(), guard->GetComponent<Mover>());
  ASSERT_EQ(m->waypoints.size(), 3u);
  EXPECT_EQ(m->waypoints[0].Get(), tower);
  EXPECT_EQ(m->waypoints[1].Get(), guard);
  EXPECT_EQ(m->waypoints[2].Get(), nullptr);
  ASSERT_EQ(m->patrol.size(), 1u);
  EXPECT_FLOAT_EQ(m->patrol[0].wait, 1.5f);
  EXPECT_EQ(m->patrol[0].point.Get(), tower);
  // A field naming a prefab points at the detached template in the library.
  EXPECT_EQ(m->spawn.Get(), l.prefabs->Get("Soldier"));
  EXPECT_EQ(m->spawn->GetScene(), nullptr);
  EXPECT_FALSE(player->GetComponent<Health>()->IsEnabled());
  EXPECT_EQ(guard->GetComponent<Mover>()->target.Get(), player);
  // A plain string names a prefab when no object of the file has that id or path.
  EXPECT_EQ(guard->GetComponent<Mover>()->spawn.Get(), l.prefabs->Get("Crate"));
  EXPECT_NE(l.prefabs->Get("Crate"), nullptr);
}

TEST(SceneFile, PrefabInstanceAppliesOverridesAndRemapsItsReferences) {
  Loaded l = LoadSceneFile(DataDir(), "Village");
  ASSERT_TRUE(l.errors.empty()) << JoinErrors(l.errors);
  GameObject* tmpl = l.prefabs->Get("Soldier");
  GameObject* a = l.Root("Soldier A");
  GameObject* b = l.Root("Soldier");  // second instance keeps the prefab's name
  ASSERT_TRUE(tmpl && a && b);
  GameObject* player = l.Root("Player");

  // Instance root: template values, then the instance's own keys.
  EXPECT_EQ(a->GetTag(), "Enemy");
  EXPECT_EQ(a->GetLayer(), 3);
  ExpectNear(a->GetTransform()->GetLocalPosition(), Vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(a->GetComponent<Health>()->hp, 80.f);
  // Overrides by child path: a component field, an activation and a rename.
  GameObject* gun = a->Find("Gun");
  ASSERT_NE(gun, nullptr);
  auto* gm = gun->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(gm->speed, 7.f);
  EXPECT_EQ(gm->label, "gun");  // not overridden: from the template
  ExpectNear(gun->GetTransform()->GetLocalPosition(), Vec3(0.2f, 1.4f, 0.5f));
  EXPECT_EQ(gm->buddy.Get(), player->GetComponent<Mover>());  // an override refers into the scene
  GameObject* blind = a->Find("Blind");
  ASSERT_NE(blind, nullptr);
  EXPECT_FALSE(blind->IsActiveSelf());
  // References inside the prefab point into this instance, not the template.
  EXPECT_EQ(gm->target.Get(), a);
  ASSERT_EQ(gm->waypoints.size(), 1u);
  EXPECT_EQ(gm->waypoints[0].Get(), blind);

  // The template and the other instance are untouched.
  auto* tm = tmpl->Find("Gun")->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(tm->speed, 2.f);
  EXPECT_EQ(tm->target.Get(), tmpl);
  EXPECT_TRUE(tmpl->Find("Eyes")->IsActiveSelf());
  EXPECT_FLOAT_EQ(tmpl->GetComponent<Health>()->hp, 50.f);
  EXPECT_FLOAT_EQ(b->Find("Gun")->GetComponent<Mover>()->speed, 2.f);
  EXPECT_EQ(b->Find("Gun")->GetComponent<Mover>()->target.Get(), b);
  // Children added by an instance come after the prefab's own.
  ASSERT_EQ(b->ChildCount(), 3u);
  EXPECT_EQ(b->GetChild(2)->GetName(), "Hat");
}

TEST(SceneFile, BadFilesReportFilePathAndExpectation) {
  const std::string ok = R"({"name": "Ok"})";
  struct Case {
    const char* name;
    std::string text;
    std::string path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown component", R"({"objects": [)" + ok + R"(, {"name": "A", "components": [{"type": "Nope"}]}]})",
       "objects[1].components[0].type", "'Nope' is unknown"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Health"}, {"type": "Mover", "fields": {"sped": 1}}]}]})",
       "objects[0].components[1].fields.sped", "unknown field"},
      {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
       "objects[0].components[0].fields.speed", "expected a number, found string"},
      {"integer given a fraction", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "Mover", "fields": {"count": 1.5}}]}]}]})",
       "objects[0].children[1].components[0].fields.count", "expected an integer"},
      {"short vector", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"offset": [1, 2]}}]}]})",
       "objects[0].components[0].fields.offset", "array of 3 numbers"},
      {"bad reference", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"target": "Nowhere"}}]}]})",
       "objects[0].components[0].fields.target", "no object with id or path 'Nowhere'"},
      {"reference in a list", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"waypoints": ["A", {"id": "x"}]}}]}]})",
       "objects[0].components[0].fields.waypoints[1]", "no object with id 'x'"},
      {"reference of the wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"buddy": "B"}}]}, {"name": "B"}]})",
       "objects[0].components[0].fields.buddy", "no such component"},
      {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "line 2, column 16", "expected string literal"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})", "objects[0].colour", "unknown key"},
      {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", "objects[0].layer", "out of range [0, 31]"},
      {"missing name", R"({"objects": [{"layer": 1}]})", "objects[0].name", "expected a \"name\" string"},
      {"objects not a list", R"({"objects": {"name": "A"}})", "objects", "expected an array of objects, found object"},
      {"unknown prefab", R"({"objects": [{"prefab": "Ghost"}]})", "objects[0].prefab", "'Ghost' has no file"},
      {"override path missing", R"({"objects": [{"prefab": "Soldier", "overrides": [{"path": "Sword", "active": false}]}]})",
       "objects[0].overrides[0].path", "'Sword' not found"},
      {"override component missing", R"({"objects": [{"prefab": "Soldier", "overrides": [{"component": "Mover", "fields": {"speed": 1}}]}]})",
       "objects[0].overrides[0].component", "expected a Mover component"},
      {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "objects[1].id", "used twice"},
      {"transform as a component", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
       "objects[0].components[0].type", "\"transform\" key"},
  };
  ScratchContent content;
  content.Write("prefabs/Soldier.json", R"({"object": {"name": "Soldier", "children": [{"name": "Gun"}]}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = content.Write("scenes/Bad.json", c.text);
    Loaded l = LoadSceneFile(content.Root(), "Bad");
    ASSERT_EQ(l.errors.size(), 1u) << JoinErrors(l.errors);
    EXPECT_EQ(l.errors[0].File, file);
    EXPECT_EQ(l.errors[0].Path, c.path);
    EXPECT_NE(l.errors[0].Message.find(c.message), std::string::npos) << l.errors[0].ToString();
  }
}

TEST(SceneFile, ReportsEveryErrorOfAFileAndOfItsPrefabs) {
  ScratchContent content;
  content.Write("prefabs/Broken.json", R"({"object": {"name": "Broken", "components": [{"type": "Health", "fields": {"hp": true}}]}})");
  content.Write("prefabs/Loop.json", R"({"object": {"name": "Loop", "children": [{"prefab": "Loop"}]}})");
  const std::string file = content.Write("scenes/Many.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Mover", "fields": {"speed": "x", "label": 3}}, {"type": "Nope"}]},
    {"prefab": "Broken"},
    {"prefab": "Loop"}
  ]})");
  Loaded l = LoadSceneFile(content.Root(), "Many");
  std::vector<std::string> got;
  for (const auto& e : l.errors) got.push_back(std::filesystem::path(e.File).filename().string() + " " + e.Path);
  const std::vector<std::string> expected = {
      "Many.json objects[0].components[1].type",
      "Broken.json object.components[0].fields.hp",
      "Many.json objects[1].prefab",
      "Loop.json object.children[0].prefab",
      "Many.json objects[2].prefab",
      "Many.json objects[0].components[0].fields.speed",
      "Many.json objects[0].components[0].fields.label",
  };
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << JoinErrors(l.errors);
}

// Template copies (the core copy, exercised with every field kind content uses).
TEST(SceneFile, TemplateCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject outside("Outside");
  GameObject tmpl("Squad");
  GameObject* a = tmpl.CreateChild("A");
  GameObject* b = tmpl.CreateChild("B");
  auto* ma = a->AddComponent<Mover>();
  auto* mb = b->AddComponent<Mover>();
  ma->target.Reset(b);
  ma->buddy.Reset(mb);
  ma->waypoints = {Handle<GameObject>(&outside), Handle<GameObject>(&tmpl)};
  ma->patrol = {{2.f, Handle<GameObject>(b)}, {3.f, Handle<GameObject>(&outside)}};
  mb->target.Reset(&outside);
  mb->speed = 9.f;

  auto copy = CloneDetached(tmpl);
  GameObject* ca = copy->Find("A");
  GameObject* cb = copy->Find("B");
  auto* cma = ca->GetComponent<Mover>();
  auto* cmb = cb->GetComponent<Mover>();
  EXPECT_EQ(cma->target.Get(), cb);
  EXPECT_EQ(cma->buddy.Get(), cmb);
  EXPECT_EQ(cma->waypoints[0].Get(), &outside);
  EXPECT_EQ(cma->waypoints[1].Get(), copy.get());
  EXPECT_EQ(cma->patrol[0].point.Get(), cb);
  EXPECT_FLOAT_EQ(cma->patrol[1].wait, 3.f);
  EXPECT_EQ(cma->patrol[1].point.Get(), &outside);
  EXPECT_EQ(cmb->target.Get(), &outside);
  EXPECT_FLOAT_EQ(cmb->speed, 9.f);
  // The template still points at its own objects.
  EXPECT_EQ(ma->target.Get(), b);
  EXPECT_EQ(ma->patrol[0].point.Get(), b);
}

bool SameWithin(const Value& a, const Value& b, double tol, const std::string& at, std::string& diff) {
  if (a.IsNumber() && b.IsNumber() && a.IsFloat() == b.IsFloat()) {
    if (std::abs(a.AsDouble() - b.AsDouble()) <= tol) return true;
  } else if (a.GetType() == b.GetType() && (a.IsArray() || a.IsMap()) && a.Size() == b.Size()) {
    for (size_t i = 0; i < a.Size(); ++i) {
      if (a.IsArray() && !SameWithin(a.AsArray()[i], b.AsArray()[i], tol, at + "[" + std::to_string(i) + "]", diff)) return false;
      if (a.IsMap() && (a.AsMap()[i].first != b.AsMap()[i].first ||
                        !SameWithin(a.AsMap()[i].second, b.AsMap()[i].second, tol, at + "." + a.AsMap()[i].first, diff)))
        return false;
    }
    return true;
  } else if (a == b) {
    return true;
  }
  diff = at + ": " + ToJson(a, false) + " vs " + ToJson(b, false);
  return false;
}

TEST(SceneFile, WriterRoundTripsThroughText) {
  Loaded first = LoadSceneFile(DataDir(), "Village");
  ASSERT_TRUE(first.errors.empty()) << JoinErrors(first.errors);
  // Two siblings of one name: a path cannot tell them apart, so the writer uses an id.
  GameObject* twin1 = first.Root("Ground")->CreateChild("Twin");
  GameObject* twin2 = first.Root("Ground")->CreateChild("Twin");
  first.Root("Tower")->AddComponent<Mover>()->target.Reset(twin2);
  first.Root("Tower")->GetComponent<Mover>()->buddy.Reset(twin1->AddComponent<Mover>());

  std::vector<const GameObject*> roots;
  for (auto& r : first.roots) roots.push_back(r.get());
  ObjectFileWriter writer(TestRegistry(), first.prefabs.get());
  const Value written = writer.WriteScene(roots);
  EXPECT_TRUE(writer.Errors().empty());

  ScratchContent content;
  content.Write("scenes/Again.json", ToJson(written));
  Loaded second = LoadSceneFile(content.Root(), "Again");
  // The prefabs that fields name must exist in the second content folder too.
  ASSERT_EQ(second.errors.size(), 2u) << JoinErrors(second.errors);
  EXPECT_NE(second.errors[0].Message.find("no prefab named 'Soldier'"), std::string::npos);
  EXPECT_NE(second.errors[1].Message.find("no prefab named 'Crate'"), std::string::npos);
  for (const char* p : {"Soldier", "Crate"})
    std::filesystem::copy_file(DataDir() + "/prefabs/" + p + ".json", content.Root() + "/prefabs/" + p + ".json");
  second = LoadSceneFile(content.Root(), "Again");
  ASSERT_TRUE(second.errors.empty()) << JoinErrors(second.errors);

  std::vector<const GameObject*> roots2;
  for (auto& r : second.roots) roots2.push_back(r.get());
  ObjectFileWriter writer2(TestRegistry(), second.prefabs.get());
  // Rotations pass through quaternions, so compare numbers with a tolerance.
  std::string diff;
  EXPECT_TRUE(SameWithin(writer2.WriteScene(roots2), written, 1e-4, "", diff)) << diff;

  auto* tm = second.Root("Tower")->GetComponent<Mover>();
  EXPECT_EQ(tm->target.Get(), second.Root("Ground")->GetChild(2));
  EXPECT_EQ(tm->buddy.Get(), second.Root("Ground")->GetChild(1)->GetComponent<Mover>());
  EXPECT_EQ(second.Root("Soldier A")->Find("Gun")->GetComponent<Mover>()->target.Get(), second.Root("Soldier A"));
}

TEST(SceneFile, WriterReportsReferencesLeavingTheTree) {
  GameObject outside("Outside");
  GameObject root("Root");
  root.AddComponent<Mover>()->target.Reset(&outside);
  ObjectFileWriter writer(TestRegistry());
  const Value doc = writer.WritePrefab(root);
  ASSERT_EQ(writer.Errors().size(), 1u);
  EXPECT_NE(writer.Errors()[0].find("Outside"), std::string::npos);
  EXPECT_TRUE(doc.Find("object")->Find("components")->AsArray()[0].Find("fields")->Find("target")->IsNull());
}

// A live load through the scene manager: several frames, progress rising to 1.
TEST(SceneFile, SceneLoadsOverSeveralFramesWithProgress) {
  ScratchContent content;
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 1000; ++i) {
    if (i) text += ",";
    text += R"({"name": "O)" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) +
            R"(", "components": [{"type": "Mover", "fields": {"speed": )" + std::to_string(i) + R"(, "target": "o)" +
            std::to_string((i + 1) % 1000) + R"("}}]})";
  }
  text += "]}";
  content.Write("scenes/Big.json", text);

  test::TestWorld world;
  const std::string oldRoot = Application::ContentPath();
  Application::SetContentPath(content.Root());
  auto source = std::make_shared<SceneFileSource>(TestRegistry());
  source->SetChunkSizes(200, 300);
  world.GetEngine().Scenes().AddSource(source);
  AsyncOperationPtr op = world.GetEngine().Scenes().LoadSceneAsync("Big");
  std::vector<float> progress;
  for (int frame = 0; frame < 100 && !op->IsDone(); ++frame) {
    world.Step();
    progress.push_back(op->Progress());
  }
  Application::SetContentPath(oldRoot);
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed()) << op->Error();
  EXPECT_FLOAT_EQ(op->Progress(), 1.f);
  EXPECT_GE(progress.size(), 9u);  // parse, 5 build chunks, 4 field chunks at least
  int between = 0;
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], progress[i - 1]);
    if (progress[i] > 0.f && progress[i] < 1.f && progress[i] > progress[i - 1]) ++between;
  }
  EXPECT_GE(between, 5);
  Scene* scene = op->GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->IsLoaded());
  ASSERT_EQ(scene->RootCount(), 1000u);
  auto* m = scene->GetRoot(999)->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(m->speed, 999.f);
  EXPECT_EQ(m->target.Get(), scene->GetRoot(0));
  EXPECT_TRUE(m->IsActiveAndEnabled());
}

TEST(SceneFile, FailedSceneLoadListsErrorsAndLeavesNoScene) {
  ScratchContent content;
  const std::string file = content.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Health", "fields": {"hp": "x"}}]}]})");
  test::TestWorld world;
  LogCapture capture;
  world.GetEngine().Scenes().AddSource(std::make_shared<SceneFileSource>(TestRegistry(), content.Root()));
  AsyncOperationPtr op = world.GetEngine().Scenes().LoadSceneAsync("Bad");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 20));
  EXPECT_TRUE(op->Failed());
  EXPECT_NE(op->Error().find(file + ": objects[0].components[0].type: "), std::string::npos) << op->Error();
  EXPECT_NE(op->Error().find(file + ": objects[0].components[1].fields.hp: expected a number"), std::string::npos) << op->Error();
  EXPECT_EQ(world.GetEngine().Scenes().GetSceneByName("Bad"), nullptr);
  EXPECT_FALSE(world.GetEngine().Scenes().CanLoad("Missing"));
}

// Without any component fields the loader's last step is the one that finds the errors.
TEST(SceneFile, ASceneWhoseComponentsFailFailsEvenWithoutFields) {
  ScratchContent content;
  const std::string file = content.Write("scenes/NoFields.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  test::TestWorld world;
  LogCapture capture;
  world.GetEngine().Scenes().AddSource(std::make_shared<SceneFileSource>(TestRegistry(), content.Root()));
  AsyncOperationPtr op = world.GetEngine().Scenes().LoadSceneAsync("NoFields");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 20));
  EXPECT_TRUE(op->Failed());
  EXPECT_NE(op->Error().find(file + ": objects[0].components[0].type: "), std::string::npos) << op->Error();
  EXPECT_FALSE(capture.Contains("loaded 'NoFields'"));
  EXPECT_TRUE(capture.Contains("'NoFields' failed to load"));
  EXPECT_EQ(world.GetEngine().Scenes().GetSceneByName("NoFields"), nullptr);
}

// Prefabs in prefabs: a long chain would exhaust the stack, a doubling one the memory.
TEST(SceneFile, PrefabNestingAndExpansionAreBoundedWithTheFileNamed) {
  {
    ScratchContent content;
    const int chain = 10000;
    for (int i = 0; i < chain; ++i)
      content.Write("prefabs/C" + std::to_string(i) + ".json",
                    R"({"object": {"name": "C", "children": [)" + (i + 1 < chain ? R"({"prefab": "C)" + std::to_string(i + 1) + R"("})" : std::string()) +
                        "]}}");
    content.Write("scenes/Deep.json", R"({"objects": [{"prefab": "C0"}]})");
    Loaded l = LoadSceneFile(content.Root(), "Deep");
    ASSERT_FALSE(l.errors.empty());
    const std::string deepest = "C" + std::to_string(PrefabLibrary::kMaxNesting) + ".json";
    EXPECT_TRUE(std::any_of(l.errors.begin(), l.errors.end(), [&](const ContentError& e) {
      return e.File.ends_with(deepest) && e.Message.find("nest deeper than") != std::string::npos;
    })) << JoinErrors(l.errors);
  }
  {
    ScratchContent content;
    const int levels = 8, copies = 20;  // 20^8 objects if nothing stopped it, in eight small files
    for (int i = 0; i < levels; ++i) {
      std::string children;
      for (int k = 0; k < copies && i + 1 < levels; ++k) children += (k ? "," : "") + std::string(R"({"prefab": "D)") + std::to_string(i + 1) + R"("})";
      content.Write("prefabs/D" + std::to_string(i) + ".json", R"({"object": {"name": "D", "children": [)" + children + "]}}");
    }
    content.Write("scenes/Wide.json", R"({"objects": [{"prefab": "D0"}]})");
    const uint32_t before = detail::LiveObjectCount();
    Loaded l = LoadSceneFile(content.Root(), "Wide");
    EXPECT_TRUE(std::any_of(l.errors.begin(), l.errors.end(), [&](const ContentError& e) {
      return e.File.ends_with(".json") && e.File.find("/prefabs/D") != std::string::npos &&
             e.Message.find("expands to more than " + std::to_string(PrefabLibrary::kMaxObjects) + " objects") != std::string::npos;
    })) << JoinErrors(l.errors).substr(0, 2000);
    EXPECT_LT(detail::LiveObjectCount() - before, 4 * PrefabLibrary::kMaxObjects);
  }
}

TEST(ComponentRegistry, RegistersRenamesAndRefusesTakenNames) {
  struct Alpha : Component {};
  struct Beta : Component {};
  LogCapture capture;
  ComponentRegistry r;
  r.Register<Alpha>("Alpha Unit");
  r.Register<Beta>("Alpha Unit");  // taken by another class
  r.Register<Alpha>("Other");      // a class keeps its first name
  EXPECT_EQ(r.Find("Alpha Unit"), &TypeOf<Alpha>());
  EXPECT_EQ(TypeOf<Alpha>().Name, "Alpha Unit");
  EXPECT_EQ(r.Find("Other"), nullptr);
  EXPECT_EQ(r.NameOf(TypeOf<Beta>()), nullptr);
  EXPECT_EQ(r.Count(), 1u);
  EXPECT_EQ(&ComponentRegistry::Default(), &ComponentRegistry::Default());
}

}  // namespace
}  // namespace eng
