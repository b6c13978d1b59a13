/*
 * Builds value tweens and forwards sequence and kill requests to the running engine's
 * TweenManager. Both forms of To end in one ValueDriver holding a getter and a setter. With no
 * engine, the makers log an error and return a default handle, while the kill calls quietly return
 * 0.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDriver.h"

namespace eng::tween {

template <TweenValue T>
Tween To(T& value, std::type_identity_t<T> end, float duration) {
  T* p = &value;
  return To<T>([p] { return *p; }, [p](const T& v) { *p = v; }, end, duration);
}

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter, T end,
         float duration) {
  if (!Engine::Exists()) {
    Log::Error("Tween", "a tween made with no engine running");
    return {};
  }
  if (!getter || !setter) {
    Log::Error("Tween", "a value tween needs a getter and a setter");
    return {};
  }
  // No guard is passed, so this driver never reports its target gone; a link or a kill has to stop
  // the tween early.
  auto driver = std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end);
  return Engine::Get().GetSubsystem<TweenManager>().Create(std::move(driver), duration);
}

#define ENG_TWEEN_INSTANTIATE(T)                            \
  template Tween To<T>(T&, std::type_identity_t<T>, float); \
  template Tween To<T>(std::type_identity_t<std::function<T()>>, std::type_identity_t<std::function<void(const T&)>>, T, float);
// The templates are defined in this file, so each type that TweenValue admits needs a line here or
// its callers fail to link.
ENG_TWEEN_INSTANTIATE(float)
ENG_TWEEN_INSTANTIATE(Vec2)
ENG_TWEEN_INSTANTIATE(Vec3)
ENG_TWEEN_INSTANTIATE(Vec4)
ENG_TWEEN_INSTANTIATE(Quat)
#undef ENG_TWEEN_INSTANTIATE

Sequence MakeSequence() {
  if (!Engine::Exists()) {
    Log::Error("Tween", "a sequence made with no engine running");
    return {};
  }
  return Engine::Get().GetSubsystem<TweenManager>().CreateSequence();
}

int KillTweensOf(const Object* target, bool complete) {
  if (!Engine::Exists()) return 0;
  auto* m = Engine::Get().FindSubsystem<TweenManager>();
  return m ? m->KillTweensOf(target, complete) : 0;
}

int KillAll(bool complete) {
  if (!Engine::Exists()) return 0;
  auto* m = Engine::Get().FindSubsystem<TweenManager>();
  return m ? m->KillAll(complete) : 0;
}

}  // namespace eng::tween
