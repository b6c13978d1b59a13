// PrototypeProgram: the third-person prototype's start-up, as a subsystem of the engine it
// runs on. Start reads content/prototype/config/Root.json, installs the prototype's own
// scene source (content/prototype/scenes, with its prefabs), sets its collision matrix and
// fills the project scope; then "ProtoMain" (or the scene named) loads. Nothing of the
// sniper game is composed alongside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class ComponentRegistry;
class PrefabLibrary;
}  // namespace eng

namespace game {
class TraceWriter;
}

namespace game::proto {

class PrototypeAutoplay;
struct RootConfig;

class PrototypeProgram final : public eng::EngineSubsystem {
 public:
  static constexpr const char* kMainScene = "ProtoMain";
  static constexpr const char* kTestScene = "ProtoTest";

  explicit PrototypeProgram(eng::Engine& engine);
  ~PrototypeProgram() override;

  // False, with every problem in errors, when the content is broken.
  bool Start(const std::string& contentRoot, std::vector<std::string>& errors, const std::string& firstScene = kMainScene);
  RootConfig& Root() { return *_root; }
  // Before Start: the prototype's events go to this trace.
  void SetTrace(std::shared_ptr<TraceWriter> trace) { _trace = std::move(trace); }
  // After Start: the built-in player takes the keyboard and mouse.
  PrototypeAutoplay& StartAutoplay();
  eng::PrefabLibrary& Prefabs() { return *_prefabs; }

 private:
  eng::Engine& _engine;
  std::unique_ptr<RootConfig> _root;
  std::unique_ptr<eng::PrefabLibrary> _prefabs;
  std::shared_ptr<TraceWriter> _trace;
  std::unique_ptr<PrototypeAutoplay> _autoplay;
};

// The prototype's components under the names its content uses (all "Proto..." so they
// never take a name of the sniper game's).
void RegisterPrototypeComponents(eng::ComponentRegistry& registry);

}  // namespace game::proto
