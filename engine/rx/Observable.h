// Observable: streams made from nothing but time, frames or other streams. Timers and
// per-frame streams run on the engine's StreamScheduler and need a running engine.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/rx/StreamScheduler.h"
#include "engine/rx/Unit.h"
#include "engine/rx/detail/Sink.h"

namespace eng {

class Observable {
 public:
  // One Unit after `seconds` of `clock`, then completes.
  static Stream<Unit> Timer(double seconds, StreamClock clock = StreamClock::Scaled);
  // 0, 1, 2... every `period` seconds of `clock`, at most once a frame.
  static Stream<int64_t> Interval(double period, StreamClock clock = StreamClock::Scaled);
  // 0, 1, 2... once a frame, in FramePhase::Streams.
  static Stream<int64_t> EveryUpdate();
  // 0, 1, 2... once a physics step, in FramePhase::FixedStep.
  static Stream<int64_t> EveryFixedUpdate();

  // `value` to each subscriber at once, then completes.
  template <class T>
  static Stream<T> Return(T value) {
    return Stream<T>::Create([value](Observer<T> o) {
      o.OnNext(value);
      o.OnCompleted();
      return Disposable::Empty();
    });
  }

  // Every value of every source; completes when all have.
  template <class T, class... Rest>
  static Stream<T> Merge(const IObservable<T>& first, const Rest&... rest) {
    return MergeAll(std::vector<Stream<T>>{first.AsStream(), rest.AsStream()...});
  }
  template <class T>
  static Stream<T> MergeAll(std::vector<Stream<T>> sources);

  // combine(a, b) each time either delivers, once both have; completes when both have.
  template <class A, class B, class F>
  static auto CombineLatest(const IObservable<A>& a, const IObservable<B>& b, F combine);
};

template <class T>
Stream<T> Observable::MergeAll(std::vector<Stream<T>> sources) {
  return Stream<T>::Create([sources = std::move(sources)](Observer<T> o) -> DisposablePtr {
    struct State : detail::Sink<T> {
      using detail::Sink<T>::Sink;
      size_t Open = 0;
      CompositeDisposable Ups;
      void OnStop() override { Ups.Dispose(); }
    };
    auto s = std::make_shared<State>(std::move(o));
    s->Open = sources.size();
    if (sources.empty()) s->Complete();
    for (const auto& src : sources) {
      if (s->Stopped) break;
      s->Ups.Add(src.Subscribe([s](const T& v) { s->Next(v); }, [s] {
        if (--s->Open == 0) s->Complete();
      }));
    }
    return detail::StopOnDispose(s);
  });
}

template <class A, class B, class F>
auto Observable::CombineLatest(const IObservable<A>& a, const IObservable<B>& b, F combine) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  return Stream<R>::Create([sa = a.AsStream(), sb = b.AsStream(), combine](Observer<R> o) -> DisposablePtr {
    struct State : detail::Sink<R> {
      State(Observer<R> out, F f) : detail::Sink<R>(std::move(out)), Combine(std::move(f)) {}
      F Combine;
      std::optional<A> Left;
      std::optional<B> Right;
      int Open = 2;
      CompositeDisposable Ups;
      void OnStop() override { Ups.Dispose(); }
      void Emit() {
        if (Left && Right) this->Next(Combine(*Left, *Right));
      }
      void Done() {
        if (--Open == 0) this->Complete();
      }
    };
    auto s = std::make_shared<State>(std::move(o), combine);
    s->Ups.Add(sa.Subscribe([s](const A& v) { s->Left = v; s->Emit(); }, [s] { s->Done(); }));
    if (!s->Stopped) s->Ups.Add(sb.Subscribe([s](const B& v) { s->Right = v; s->Emit(); }, [s] { s->Done(); }));
    return detail::StopOnDispose(s);
  });
}

}  // namespace eng
