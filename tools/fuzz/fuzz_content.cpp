// libFuzzer entry for the content loader: the input is the text of a scene file (or, after
// a first byte 'P', of a prefab file), loaded through the real loader with a prefab library
// over a small content folder made at start: a soldier with children and references, a
// prefab that contains itself, a chain of prefabs deeper than the nesting bound and a few
// that each hold twenty of the next. Nothing may crash, hang, or make more objects than
// the expansion bound allows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TestComponents.h"

namespace {

void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The folder lives as long as the process and is removed at its end.
struct ScratchContent {
  std::string root;
  ScratchContent() {
    const auto dir = std::filesystem::temp_directory_path() / ("longshot_fuzz_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::create_directories(dir / "scenes");
    Write(dir / "prefabs/Soldier.json", R"({"object": {"name": "Soldier", "tag": "Enemy", "layer": 3,
      "components": [{"type": "Health", "fields": {"hp": 50}}],
      "children": [{"name": "Gun", "components": [{"type": "Mover", "fields": {"speed": 2, "target": "Soldier", "waypoints": ["eyes"]}}]},
                   {"name": "Eyes", "id": "eyes"}]}})");
    Write(dir / "prefabs/Loop.json", R"({"object": {"name": "Loop", "children": [{"prefab": "Loop"}]}})");
    for (int i = 0; i < 24; ++i)
      Write(dir / ("prefabs/Chain" + std::to_string(i) + ".json"),
            R"({"object": {"name": "C", "children": [{"prefab": "Chain)" + std::to_string(i + 1) + R"("}]}})");
    Write(dir / "prefabs/Chain24.json", R"({"object": {"name": "End"}})");
    for (int i = 0; i < 6; ++i) {
      std::string children;
      for (int k = 0; k < 20 && i < 5; ++k) children += (k ? "," : "") + std::string(R"({"prefab": "Wide)") + std::to_string(i + 1) + R"("})";
      Write(dir / ("prefabs/Wide" + std::to_string(i) + ".json"), R"({"object": {"name": "W", "children": [)" + children + "]}}");
    }
    eng::Log::SetConsole(false);
    root = dir.string();
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

const std::string& ContentRoot() {
  static const ScratchContent content;
  return content.root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto kind = eng::ObjectFileLoader::Kind::Scene;
  if (!text.empty() && text.front() == 'P') {
    kind = eng::ObjectFileLoader::Kind::Prefab;
    text.remove_prefix(1);
  }
  eng::Value doc;
  eng::JsonParseError error;
  if (!eng::ParseJson(text, "fuzz.json", doc, error)) return 0;
  // A fresh library per input: templates cached from one input must not shape the next.
  eng::PrefabLibrary prefabs(ContentRoot(), eng::test::TestRegistry());
  eng::ObjectFileLoader loader(kind, ContentRoot() + "/scenes/fuzz.json", eng::test::TestRegistry(), &prefabs);
  loader.SetDocument(std::move(doc));
  loader.SetChunkSizes(7, 5);
  float last = 0.f;
  while (!loader.Done()) {
    const float p = loader.Step();
    if (p < last || p > 1.f) std::abort();  // progress only rises
    if (p >= 1.f && !loader.Done()) std::abort();  // 1 means finished
    last = p;
  }
  // Every object outside prefab instances comes from a JSON object of the input.
  if (loader.ObjectCount() > eng::PrefabLibrary::kMaxObjects + size) std::abort();
  const auto roots = loader.TakeRoots();
  (void)roots;
  return 0;
}
