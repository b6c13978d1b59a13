// Stream operators, applied with `|`: `health | rx::Where(...) | rx::Select(...)`. Each
// returns a new Stream; the source is not changed. Stateful operators keep their state
// per subscriber.
#pragma once

#include <concepts>
#include <deque>
#include <optional>
#include <type_traits>

#include "engine/rx/detail/Sink.h"

namespace eng::rx {

// Base of every operator object; `|` only accepts these.
struct Operator {};

template <class T, class Op>
  requires std::derived_from<Op, Operator>
auto operator|(const IObservable<T>& source, const Op& op) {
  return op(source.AsStream());
}

// One step of a chain: what a value or completion does to the downstream observer.
template <class T, class U, class OnValue>
Stream<U> Lift(Stream<T> src, OnValue onValue) {
  return Stream<U>::Create([src = std::move(src), onValue](Observer<U> o) {
    auto done = o.OnCompleted;
    return src.Subscribe([next = std::move(o.OnNext), onValue](const T& v) mutable { onValue(v, next); }, std::move(done));
  });
}

// --- Stateless ---

template <class F>
struct WhereOp : Operator {
  F Pred;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Lift<T, T>(std::move(s), [pred = Pred](const T& v, const auto& next) {
      if (pred(v)) next(v);
    });
  }
};
template <class F>
WhereOp<F> Where(F pred) { return {{}, std::move(pred)}; }

template <class F>
struct SelectOp : Operator {
  F Map;
  template <class T, class R = std::decay_t<std::invoke_result_t<const F&, const T&>>>
  Stream<R> operator()(Stream<T> s) const {
    return Lift<T, R>(std::move(s), [map = Map](const T& v, const auto& next) { next(map(v)); });
  }
};
template <class F>
SelectOp<F> Select(F map) { return {{}, std::move(map)}; }

// --- Per-subscriber state kept in the callback (copied per subscriber) ---

// The running accumulation: f(acc, v) for each v, starting from seed.
template <class A, class F>
struct ScanOp : Operator {
  A Seed;
  F Step;
  template <class T>
  Stream<A> operator()(Stream<T> s) const {
    return Lift<T, A>(std::move(s), [acc = Seed, f = Step](const T& v, const auto& next) mutable {
      acc = f(acc, v);
      const A out = acc;  // a nested delivery may move acc on
      next(out);
    });
  }
};
template <class A, class F>
ScanOp<A, F> Scan(A seed, F f) { return {{}, std::move(seed), std::move(f)}; }

struct SkipOp : Operator {
  int Count;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Lift<T, T>(std::move(s), [left = Count](const T& v, const auto& next) mutable {
      if (left > 0) {
        --left;
        return;
      }
      next(v);
    });
  }
};
inline SkipOp Skip(int count) { return {{}, count}; }

struct DistinctUntilChangedOp : Operator {
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Lift<T, T>(std::move(s), [last = std::optional<T>()](const T& v, const auto& next) mutable {
      if (last && *last == v) return;
      last = v;
      next(v);
    });
  }
};
inline DistinctUntilChangedOp DistinctUntilChanged() { return {}; }

template <class T>
struct Pair {
  T Previous;
  T Current;
  bool operator==(const Pair&) const = default;
};

// From the second value on: (previous, current).
struct PairwiseOp : Operator {
  template <class T>
  Stream<Pair<T>> operator()(Stream<T> s) const {
    return Lift<T, Pair<T>>(std::move(s), [prev = std::optional<T>()](const T& v, const auto& next) mutable {
      std::optional<T> before = std::exchange(prev, v);
      if (before) next(Pair<T>{std::move(*before), v});
    });
  }
};
inline PairwiseOp Pairwise() { return {}; }

// `value` first, then the source.
template <class V>
struct StartWithOp : Operator {
  V Value;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Stream<T>::Create([src = std::move(s), first = T(Value)](Observer<T> o) {
      o.OnNext(first);
      return src.Subscribe(std::move(o));
    });
  }
};
template <class V>
StartWithOp<V> StartWith(V value) { return {{}, std::move(value)}; }

// --- Operators that end early or hold values back ---

// The first `count` values, then completes and lets go of the source.
struct TakeOp : Operator {
  int Count;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Stream<T>::Create([src = std::move(s), count = Count](Observer<T> o) -> DisposablePtr {
      struct State : detail::Sink<T> {
        using detail::Sink<T>::Sink;
        int Left = 0;
      };
      auto st = std::make_shared<State>(std::move(o));
      st->Left = count;
      if (count <= 0) {
        st->Complete();
        return Disposable::Empty();
      }
      st->Hold(src.Subscribe([st](const T& v) {
        if (st->Stopped) return;
        const bool last = --st->Left == 0;
        st->Next(v);
        if (last) st->Complete();
      }, [st] { st->Complete(); }));
      return detail::StopOnDispose(st);
    });
  }
};
inline TakeOp Take(int count) { return {{}, count}; }
inline TakeOp First() { return {{}, 1}; }
// The first value that passes `pred`.
template <class F>
struct FirstWhereOp : Operator {
  F Pred;
  template <class T>
  Stream<T> operator()(Stream<T> s) const { return TakeOp{{}, 1}(WhereOp<F>{{}, Pred}(std::move(s))); }
};
template <class F>
FirstWhereOp<F> First(F pred) { return {{}, std::move(pred)}; }

// The last `count` values, delivered when the source completes.
struct TakeLastOp : Operator {
  int Count;
  template <class T>
  Stream<T> operator()(Stream<T> s) const {
    return Stream<T>::Create([src = std::move(s), count = Count](Observer<T> o) -> DisposablePtr {
      struct State : detail::Sink<T> {
        using detail::Sink<T>::Sink;
        std::deque<T> Kept;
      };
      auto st = std::make_shared<State>(std::move(o));
      st->Hold(src.Subscribe([st, count](const T& v) {
        if (count <= 0) return;
        if (static_cast<int>(st->Kept.size()) == count) st->Kept.pop_front();
        st->Kept.push_back(v);
      }, [st] {
        auto kept = std::move(st->Kept);
        for (const T& v : kept) st->Next(v);
        st->Complete();
      }));
      return detail::StopOnDispose(st);
    });
  }
};
inline TakeLastOp TakeLast(int count) { return {{}, count}; }

}  // namespace eng::rx
