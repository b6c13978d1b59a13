/*
 * Draws random numbers, damps angles, measures the camera view and copies described records.
 * Copying runs in two passes that share one list: the writer turns the fields into a value tree
 * and notes the objects they refer to. The reader then fills the new record from the tree and that
 * list.
 */
#include "game/util/Utils.h"

#include <cstdlib>
#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

// The + 1 brings range.y in, because the integer draw leaves out its upper end: {1, 3} asks for
// Range(1, 4).
int Utils::RandomRange(Vec2i range) { return eng::Random::Range(range.x, range.y + 1); }
float Utils::RandomRange(eng::Vec2 range) { return eng::Random::Range(range.x, range.y); }

Vec2i Utils::Consume(Vec2i total, Vec2i ability) {
  // The amount keeps the sign of the total: -5 with ability 3 gives -3, and 2 with ability 3 gives
  // 2.
  auto one = [](int t, int a) { return (t > 0 ? 1 : t < 0 ? -1 : 0) * std::min(a, std::abs(t)); };
  return {one(total.x, ability.x), one(total.y, ability.y)};
}

// Each axis is damped on its own as an angle. The velocity carries over between calls, so the
// caller keeps one vector per motion.
eng::Vec3 Utils::SmoothDampAngle(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float dt = eng::Time::DeltaTime();
  return {eng::SmoothDampAngle(current.x, target.x, velocity.x, smoothTime, inf, dt),
          eng::SmoothDampAngle(current.y, target.y, velocity.y, smoothTime, inf, dt),
          eng::SmoothDampAngle(current.z, target.z, velocity.z, smoothTime, inf, dt)};
}

eng::Vec2 Utils::CamSize() {
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam) return eng::Vec2(0.f);
  const float height = 2.f * cam->GetOrthographicSize();
  return {height * cam->Aspect(), height};
}

namespace {
// References travel as positions in a list of the objects met, so they come back as the
// same objects without a scene to resolve them in.
struct CloneWriter final : eng::FieldWriter {
  std::vector<const eng::Object*> Met;
  eng::Value WriteReference(const eng::Object* target) override {
    if (!target) return eng::Value();
    Met.push_back(target);
    return eng::Value(static_cast<int64_t>(Met.size() - 1));
  }
};
struct CloneReader final : eng::FieldReader {
  const std::vector<const eng::Object*>* Met = nullptr;
  bool ResolveReference(const eng::Value& v, eng::Object*& out, std::string&) override {
    // An empty value or an index outside the list reads back as null.
    out = v.IsInt() && v.AsInt() >= 0 && static_cast<size_t>(v.AsInt()) < Met->size()
              ? const_cast<eng::Object*>((*Met)[static_cast<size_t>(v.AsInt())])
              : nullptr;
    return true;
  }
};
}  // namespace

void Utils::CloneFields(const void* from, void* to, const eng::FieldOps& ops) {
  CloneWriter writer;
  const eng::Value tree = ops.Write(from, writer);
  CloneReader reader;
  // The reader borrows the writer's list, so the writer must stay alive until Read returns.
  reader.Met = &writer.Met;
  ops.Read(to, tree, reader);
}

}  // namespace game
