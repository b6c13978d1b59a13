// Operators that hold values back in time, run by the StreamScheduler (need a running
// engine when subscribed). Disposing the subscription drops whatever is still held.
#pragma once

#include <deque>
#include <optional>

#include "engine/rx/Operators.h"
#include "engine/rx/StreamScheduler.h"

namespace eng::detail {
// Values (and the completion) waiting for their scheduled delivery, in order.
template <class T>
struct DelaySink : Sink<T> {
  using Sink<T>::Sink;
  std::deque<StreamScheduler::WorkId> Pending;
  void OnStop() override {
    if (auto* scheduler = StreamScheduler::Find())
      for (auto id : Pending) scheduler->Cancel(id);
    Pending.clear();
  }
};

template <class T, class ScheduleFn>
Stream<T> DelayBy(Stream<T> src, ScheduleFn schedule) {
  return Stream<T>::Create([src = std::move(src), schedule](Observer<T> o) -> DisposablePtr {
    auto st = std::make_shared<DelaySink<T>>(std::move(o));
    st->Hold(src.Subscribe([st, schedule](const T& v) {
      auto* scheduler = StreamScheduler::Current();
      if (st->Stopped || !scheduler) return;
      st->Pending.push_back(schedule(*scheduler, [st, v] {
        st->Pending.pop_front();
        st->Next(v);
      }));
    }, [st, schedule] {
      auto* scheduler = StreamScheduler::Current();
      if (st->Stopped || !scheduler) return;
      st->Pending.push_back(schedule(*scheduler, [st] {
        st->Pending.pop_front();
        st->Complete();
      }));
    }));
    return StopOnDispose(st);
  });
}

}  // namespace eng::detail

namespace eng::rx {

// Each value `frames` frames later, delivered in FramePhase::Streams.
struct DelayFrameOp : Operator {
  int Frames;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return eng::detail::DelayBy(std::move(s), [n = Frames](StreamScheduler& sch, std::function<void()> f) { return sch.AfterFrames(n, std::move(f)); });
  }
};
inline DelayFrameOp DelayFrame(int frames) { return {{}, frames}; }

// Each value `seconds` later on `clock`.
struct DelayOp : Operator {
  double Seconds;
  StreamClock Clock;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return eng::detail::DelayBy(std::move(s), [sec = Seconds, c = Clock](StreamScheduler& sch, std::function<void()> f) {
      return sch.AfterSeconds(sec, c, std::move(f));
    });
  }
};
inline DelayOp Delay(double seconds, StreamClock clock = StreamClock::Scaled) { return {{}, seconds, clock}; }

// A restartable timer: every source value cancels the pending one. Values that pass
// `hold` are re-armed and delivered once `seconds` pass with no newer value; the others
// go through at once. Completion delivers a still-pending value first.
//   Throttle(1)                              the newest value after a second of quiet
//   ThrottleWhere([](bool b) { return b; }, 1)  true one second after the source turns
//                                            true (if it stays so), false at once
template <class F>
struct ThrottleWhereOp : Operator {
  F Hold;
  double Seconds;
  StreamClock Clock;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Stream<T>::Create([src = std::move(s), hold = Hold, seconds = Seconds, clock = Clock](Observer<T> o) -> DisposablePtr {
      struct State : eng::detail::Sink<T> {
        using eng::detail::Sink<T>::Sink;
        std::optional<T> Held;
        StreamScheduler::WorkId Timer = 0;
        void Disarm() {
          if (auto* scheduler = StreamScheduler::Find(); scheduler && Timer != 0) scheduler->Cancel(Timer);
          Timer = 0;
        }
        void OnStop() override { Disarm(); }
      };
      auto st = std::make_shared<State>(std::move(o));
      st->Hold(src.Subscribe([st, hold, seconds, clock](const T& v) {
        if (st->Stopped) return;
        st->Disarm();
        st->Held.reset();
        if (!hold(v)) {
          st->Next(v);
          return;
        }
        auto* scheduler = StreamScheduler::Current();
        if (!scheduler) return;
        st->Held = v;
        st->Timer = scheduler->AfterSeconds(seconds, clock, [st] {
          st->Timer = 0;
          auto v = std::move(st->Held);
          st->Held.reset();
          if (v) st->Next(*v);
        });
      }, [st] {
        if (st->Stopped) return;
        st->Disarm();
        auto v = std::move(st->Held);
        st->Held.reset();
        if (v) st->Next(*v);
        st->Complete();
      }));
      return eng::detail::StopOnDispose(st);
    });
  }
};
template <class F>
ThrottleWhereOp<F> ThrottleWhere(F hold, double seconds, StreamClock clock = StreamClock::Scaled) {
  return {{}, std::move(hold), seconds, clock};
}
inline auto Throttle(double seconds, StreamClock clock = StreamClock::Scaled) {
  return ThrottleWhere([](const auto&) { return true; }, seconds, clock);
}

}  // namespace eng::rx
