/*
 * Builds time and frame streams whose work is booked on the current StreamScheduler at
 * subscription, not when the stream is made, so each subscriber gets its own timing and count.
 */
#include "engine/rx/Observable.h"

namespace eng {
namespace {

// A repeating source: counts deliveries per subscriber and cancels its work on dispose.
template <class Schedule>
Stream<int64_t> Counting(Schedule schedule) {
  return Stream<int64_t>::Create([schedule](Observer<int64_t> o) -> DisposablePtr {
    auto* scheduler = StreamScheduler::Current();
    // Without a scheduler the subscriber gets neither a value nor a completion.
    if (!scheduler) return Disposable::Empty();
    // The post-increment moves n on before OnNext runs: the first call delivers 0 with n already
    // 1. OnCompleted is never called here.
    const auto id = schedule(*scheduler, [o = std::move(o), n = int64_t{0}]() mutable { o.OnNext(n++); });
    return scheduler->CancelOnDispose(id);
  });
}

}  // namespace

Stream<Unit> Observable::Timer(double seconds, StreamClock clock) {
  return Stream<Unit>::Create([seconds, clock](Observer<Unit> o) -> DisposablePtr {
    auto* scheduler = StreamScheduler::Current();
    if (!scheduler) return Disposable::Empty();
    const auto id = scheduler->AfterSeconds(seconds, clock, [o = std::move(o)] {
      // The value must precede completion, since TakeLast, for one, emits what it kept on
      // completion.
      o.OnNext(Unit{});
      o.OnCompleted();
    });
    return scheduler->CancelOnDispose(id);
  });
}

Stream<int64_t> Observable::Interval(double period, StreamClock clock) {
  return Counting([period, clock](StreamScheduler& s, std::function<void()> f) { return s.EverySeconds(period, clock, std::move(f)); });
}

Stream<int64_t> Observable::EveryUpdate() {
  return Counting([](StreamScheduler& s, std::function<void()> f) { return s.EveryFrame(std::move(f)); });
}

Stream<int64_t> Observable::EveryFixedUpdate() {
  return Counting([](StreamScheduler& s, std::function<void()> f) { return s.EveryFixedStep(std::move(f)); });
}

}  // namespace eng
