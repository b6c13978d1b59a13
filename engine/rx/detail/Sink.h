// Sink: one subscriber's state inside a stateful operator. It holds the downstream
// observer and the upstream subscription; once stopped (completed, or disposed by the
// subscriber) it delivers nothing more and lets go of the upstream.
#pragma once

#include "engine/rx/IObservable.h"

namespace eng::detail {

template <class T>
struct Sink {
  explicit Sink(Observer<T> out) : Out(std::move(out)) {}
  virtual ~Sink() = default;

  void Next(const T& v) {
    if (!Stopped) Out.OnNext(v);
  }
  void Complete() {
    if (Stopped) return;
    Stop();
    Out.OnCompleted();
  }
  void Stop() {
    if (Stopped) return;
    Stopped = true;
    OnStop();
    ReleaseUpstream();
  }
  void ReleaseUpstream() {
    if (auto up = std::move(Upstream)) up->Dispose();
  }
  // Call with the upstream subscription once Subscribe returns: a source that delivered
  // (and finished us) synchronously is let go at once.
  void Hold(DisposablePtr up) {
    Upstream = std::move(up);
    if (Stopped) ReleaseUpstream();
  }
  virtual void OnStop() {}

  Observer<T> Out;
  DisposablePtr Upstream;
  bool Stopped = false;
};

// The subscriber's handle to a sink: disposing stops it.
template <class S>
DisposablePtr StopOnDispose(const std::shared_ptr<S>& sink) {
  return Disposable::Create([sink] { sink->Stop(); });
}

}  // namespace eng::detail
