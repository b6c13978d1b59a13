/*
 * Builds the engine, then its scene, with console logging on only if LONGSHOT_TEST_LOG is set, and
 * steps fixed-length frames.
 */
#include "tests/support/TestWorld.h"

namespace eng::test {

TestWorld::TestWorld(float dt) : _dt(dt) {
  Log::SetConsole(std::getenv("LONGSHOT_TEST_LOG") != nullptr);
  _engine = std::make_unique<Engine>();
  _scene = _engine->Scenes().CreateScene("Test");
}

TestWorld::~TestWorld() { _engine.reset(); }

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) _engine->Step(_dt);
}

}  // namespace eng::test
