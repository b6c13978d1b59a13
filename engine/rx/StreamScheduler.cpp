#include "engine/rx/StreamScheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Accumulated float frame times land a hair short of round numbers; a microsecond of
// slack keeps a 1 s timer on the 60th frame at 60 fps rather than the 61st.
constexpr double kDueSlack = 1e-6;
uint64_t g_nextWorkId = 1;
}  // namespace

struct StreamScheduler::Impl {
  enum class Kind : uint8_t { Time, Frame };
  struct Work {
    WorkId id;
    Kind kind;
    StreamClock clock;
    bool repeat;
    bool live;
    double due;
    double period;
    int64_t dueFrame;
    std::function<void()> action;
  };
  // One list per pass; work added while a list runs waits in its incoming list.
  struct Queue {
    std::vector<Work> work, incoming;
    bool running = false;
    size_t cancelled = 0;  // dead entries in `work` since its last pass
  };

  Queue update, fixed;

  static double Now(StreamClock c) { return c == StreamClock::Scaled ? Time::TimeSinceStart() : Time::UnscaledTime(); }

  WorkId Add(Queue& q, Work w) {
    const WorkId id = g_nextWorkId++;
    w.id = id;
    w.live = true;
    (q.running ? q.incoming : q.work).push_back(std::move(w));
    return id;
  }

  static Work* FindIn(std::vector<Work>& v, WorkId id) {
    // Ids only grow and lists keep their order, so each list is sorted by id.
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const Work& w, WorkId x) { return w.id < x; });
    return it != v.end() && it->id == id ? &*it : nullptr;
  }

  void Cancel(WorkId id) {
    for (Queue* q : {&update, &fixed}) {
      for (auto* v : {&q->work, &q->incoming}) {
        Work* w = FindIn(*v, id);
        if (!w) continue;
        // Dropped from the list after the next pass: erasing from the middle of a long
        // list moves every later entry, and throttles cancel and re-arm all frame long.
        w->live = false;
        // Its captures go now, unless it may be the one running.
        if (!(q->running && v == &q->work)) w->action = nullptr;
        // Without passes (no frames running) the dead would pile up.
        if (v == &q->work && !q->running && ++q->cancelled > 64 && q->cancelled * 2 > v->size()) {
          std::erase_if(*v, [](const Work& x) { return !x.live; });
          q->cancelled = 0;
        }
        return;
      }
    }
  }

  void Run(Queue& q) {
    q.running = true;
    const int64_t frame = Time::FrameCount();
    const double scaled = Now(StreamClock::Scaled), real = Now(StreamClock::Real);
    for (size_t i = 0; i < q.work.size(); ++i) {
      Work& w = q.work[i];
      if (!w.live) continue;
      if (w.kind == Kind::Frame) {
        if (frame < w.dueFrame) continue;
      } else {
        const double now = w.clock == StreamClock::Scaled ? scaled : real;
        if (now + kDueSlack < w.due) continue;
        if (w.repeat) {
          w.due = w.period > 0 ? w.due + w.period : now;
          if (w.period > 0 && now + kDueSlack >= w.due) w.due = now + w.period;
        }
      }
      if (!w.repeat) w.live = false;
      w.action();
    }
    std::erase_if(q.work, [](const Work& w) { return !w.live; });
    q.cancelled = 0;
    for (auto& w : q.incoming)
      if (w.live) q.work.push_back(std::move(w));
    q.incoming.clear();
    q.running = false;
  }
};

StreamScheduler::StreamScheduler(Engine& engine) : _engine(engine), _impl(std::make_shared<Impl>()) {
  Impl* impl = _impl.get();
  _updateHook = engine.AddHook(FramePhase::Streams, [impl] { impl->Run(impl->update); });
  _fixedHook = engine.AddHook(FramePhase::FixedStep, [impl] { impl->Run(impl->fixed); });
}

StreamScheduler::~StreamScheduler() {
  _engine.RemoveHook(_updateHook);
  _engine.RemoveHook(_fixedHook);
}

StreamScheduler& StreamScheduler::Get() { return Engine::Get().GetSubsystem<StreamScheduler>(); }

StreamScheduler* StreamScheduler::Current() {
  if (Engine::Exists()) return &Get();
  Log::Error("Rx", "a timed stream was used with no engine running; it will never fire");
  return nullptr;
}

StreamScheduler* StreamScheduler::Find() { return Engine::Exists() ? Engine::Get().FindSubsystem<StreamScheduler>() : nullptr; }

StreamScheduler::WorkId StreamScheduler::AfterSeconds(double seconds, StreamClock clock, std::function<void()> action) {
  return _impl->Add(_impl->update, {0, Impl::Kind::Time, clock, false, true, Impl::Now(clock) + std::max(0.0, seconds), 0.0, 0, std::move(action)});
}

StreamScheduler::WorkId StreamScheduler::EverySeconds(double period, StreamClock clock, std::function<void()> action) {
  const double first = Impl::Now(clock) + std::max(0.0, period);
  return _impl->Add(_impl->update, {0, Impl::Kind::Time, clock, true, true, first, period, 0, std::move(action)});
}

StreamScheduler::WorkId StreamScheduler::AfterFrames(int frames, std::function<void()> action) {
  const int64_t due = Time::FrameCount() + std::max(0, frames);
  return _impl->Add(_impl->update, {0, Impl::Kind::Frame, StreamClock::Real, false, true, 0.0, 0.0, due, std::move(action)});
}

StreamScheduler::WorkId StreamScheduler::EveryFrame(std::function<void()> action) {
  return _impl->Add(_impl->update, {0, Impl::Kind::Frame, StreamClock::Real, true, true, 0.0, 0.0, 0, std::move(action)});
}

StreamScheduler::WorkId StreamScheduler::EveryFixedStep(std::function<void()> action) {
  return _impl->Add(_impl->fixed, {0, Impl::Kind::Frame, StreamClock::Real, true, true, 0.0, 0.0, 0, std::move(action)});
}

void StreamScheduler::Cancel(WorkId id) { _impl->Cancel(id); }

DisposablePtr StreamScheduler::CancelOnDispose(WorkId id) const {
  std::weak_ptr<Impl> weak = _impl;
  return Disposable::Create([weak, id] {
    if (auto impl = weak.lock()) impl->Cancel(id);
  });
}

size_t StreamScheduler::PendingCount() const {
  size_t n = 0;
  for (const Impl::Queue* q : {&_impl->update, &_impl->fixed}) {
    for (const auto* v : {&q->work, &q->incoming})
      for (const auto& w : *v) n += w.live ? 1 : 0;
  }
  return n;
}

}  // namespace eng
