#include "app/TimeUtil.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace {
// One scheduled firing: ordered by due time, then by the order of scheduling.
struct Entry {
  float due;
  int id;
  std::uint64_t seq;
};

// Heap order: the top is the earliest due time, ties the earliest scheduled.
struct Later {
  bool operator()(const Entry& a, const Entry& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};

// The live timers by id. Ids are handed out in order, so timers sit in pages of consecutive
// ids; a page is freed once every id on it has been issued and none is live any more, so memory
// follows the live timers, not the number ever made.
class TimerStore {
 public:
  static constexpr int kPageSize = 256;

  // Stores the timer of the next id (ids start at 1).
  int Add(TimeUtil::Timer timer) {
    int id = mNextId++;
    std::size_t page = Page(id);
    // The page before may have emptied before its last id was issued.
    if (Slot(id) == 0 && page > mFirstPage && page - mFirstPage <= mPages.size()) {
      auto& before = mPages[page - mFirstPage - 1];
      if (before && before->liveCount == 0) before.reset();
      DropFreedFront();
    }
    while (mPages.size() <= page - mFirstPage) mPages.push_back(std::make_unique<PageOf>());
    PageOf& p = *mPages[page - mFirstPage];
    std::size_t slot = Slot(id);
    p.timers[slot] = std::move(timer);
    p.live[slot] = true;
    ++p.liveCount;
    ++mLive;
    return id;
  }
  // The live timer of id, or null.
  TimeUtil::Timer* Find(int id) {
    if (id <= 0 || id >= mNextId) return nullptr;
    std::size_t page = Page(id);
    if (page < mFirstPage) return nullptr;
    PageOf* p = mPages[page - mFirstPage].get();
    if (!p || !p->live[Slot(id)]) return nullptr;
    return &p->timers[Slot(id)];
  }
  void Remove(int id) {
    if (!Find(id)) return;
    std::size_t page = Page(id);
    auto& owner = mPages[page - mFirstPage];
    std::size_t slot = Slot(id);
    owner->timers[slot] = TimeUtil::Timer{};  // what the callback holds goes now
    owner->live[slot] = false;
    --owner->liveCount;
    --mLive;
    if (owner->liveCount == 0 && Page(mNextId) != page) owner.reset();
    DropFreedFront();
  }
  std::size_t Count() const { return mLive; }
  int NextId() const { return mNextId; }
  void Clear() {
    mPages.clear();
    mFirstPage = 0;
    mNextId = 1;
    mLive = 0;
  }

 private:
  struct PageOf {
    std::array<TimeUtil::Timer, kPageSize> timers;
    std::bitset<kPageSize> live;
    int liveCount = 0;
  };
  void DropFreedFront() {
    while (!mPages.empty() && !mPages.front()) {
      mPages.pop_front();
      ++mFirstPage;
    }
  }
  static std::size_t Page(int id) { return static_cast<std::size_t>(id - 1) / kPageSize; }
  static std::size_t Slot(int id) { return static_cast<std::size_t>(id - 1) % kPageSize; }

  std::deque<std::unique_ptr<PageOf>> mPages;  // page numbers mFirstPage, mFirstPage + 1, ...
  std::size_t mFirstPage = 0;
  int mNextId = 1;
  std::size_t mLive = 0;
};

struct State {
  TimerStore timers;
  std::vector<Entry> heap;      // the schedule (a heap by Later)
  std::vector<Entry> incoming;  // scheduled since the last pass, in no order
  std::uint64_t nextSeq = 0;
  TimeUtil::Clock clock;

  // The firing pass: the entries due at its start in firing order, the next one to fire, the
  // due time being fired, and the entries scheduled during the pass that join it (a heap).
  bool inPass = false;
  std::vector<Entry> due;
  std::size_t next = 0;
  float firing = 0;
  std::vector<Entry> joined;
};

State& S() {
  static State s;
  return s;
}
}  // namespace

void TimeUtil::SetClock(Clock clock) {
  S().clock = std::move(clock);
}

float TimeUtil::Now() {
  if (S().clock) return static_cast<float>(S().clock());
  return static_cast<float>(engine::Clock::Time());
}

int TimeUtil::DelayCall(float delay, ObjectArrayDelegate func, std::vector<std::any> args) {
  return RepeatCall(delay, 0, std::move(func), std::move(args));
}

int TimeUtil::RepeatCall(float delay, float period, ObjectArrayDelegate func,
                         std::vector<std::any> args) {
  State& s = S();
  int id = s.timers.Add(Timer{std::move(func), std::move(args), period});
  AddToUpdater(Now() + delay, id);
  return id;
}

void TimeUtil::CancelCall(int id) {
  S().timers.Remove(id);
}

void TimeUtil::AddToUpdater(float time, int id) {
  State& s = S();
  Entry e{time, id, s.nextSeq++};
  if (s.inPass && time > s.firing) {
    // Due at a time the running pass found at its start and has not reached yet: fired in
    // this pass, after the timers that were already due then.
    auto rest = s.due.begin() + static_cast<std::ptrdiff_t>(s.next);
    auto at = std::lower_bound(rest, s.due.end(), time,
                               [](const Entry& a, float t) { return a.due < t; });
    if (at != s.due.end() && at->due == time) {
      s.joined.push_back(e);
      std::push_heap(s.joined.begin(), s.joined.end(), Later{});
      return;
    }
  }
  // Sorted in at the next pass: those due by then are sorted with the due ones, the others
  // go into the heap.
  s.incoming.push_back(e);
}

namespace {
void Fire(const Entry& e) {
  State& s = S();
  TimeUtil::Timer* timer = s.timers.Find(e.id);
  if (!timer) return;  // cancelled
  // The callback and its arguments are taken out for the call: it may cancel its own timer
  // (which frees the map entry) or schedule others (which may move the map's entries around).
  TimeUtil::ObjectArrayDelegate func = std::move(timer->mFunc);
  std::vector<std::any> args = std::move(timer->mArgs);
  const float loop = timer->mLoopTime;
  try {
    if (!func) throw std::runtime_error("empty callback");
    func(args);
  } catch (const std::exception& ex) {
    engine::Log::Exception(std::string("[TimeUtil.Update] timer ") + std::to_string(e.id) + ": " +
                           ex.what());
  } catch (...) {
    engine::Log::Exception("[TimeUtil.Update] timer " + std::to_string(e.id) +
                           ": unknown exception");
  }
  timer = s.timers.Find(e.id);
  if (!timer) return;  // cancelled by its own call (or the timers were reset)
  if (loop > 0) {
    timer->mFunc = std::move(func);
    timer->mArgs = std::move(args);
    TimeUtil::AddToUpdater(e.due + loop, e.id);
  } else {
    s.timers.Remove(e.id);
  }
}
}  // namespace

void TimeUtil::Update() {
  State& s = S();
  if (s.inPass) return;  // a callback that runs the pass again: the running pass goes on
  float now = Now();
  s.due.clear();
  s.joined.clear();
  while (!s.heap.empty() && s.heap.front().due <= now) {
    std::pop_heap(s.heap.begin(), s.heap.end(), Later{});
    s.due.push_back(s.heap.back());
    s.heap.pop_back();
  }
  // What was scheduled since the last pass: the due part sorted and merged with what the heap
  // gave (a sort of many at once costs far less than as many heap steps), the rest heaped.
  const auto fromHeap = static_cast<std::ptrdiff_t>(s.due.size());
  const std::size_t heapBefore = s.heap.size();
  for (const Entry& e : s.incoming) (e.due <= now ? s.due : s.heap).push_back(e);
  s.incoming.clear();
  const std::size_t added = s.heap.size() - heapBefore;
  if (added > heapBefore) {
    std::make_heap(s.heap.begin(), s.heap.end(), Later{});
  } else {
    for (std::size_t i = heapBefore + 1; i <= s.heap.size(); ++i)
      std::push_heap(s.heap.begin(), s.heap.begin() + static_cast<std::ptrdiff_t>(i), Later{});
  }
  auto earlier = [](const Entry& a, const Entry& b) { return Later{}(b, a); };
  std::sort(s.due.begin() + fromHeap, s.due.end(), earlier);
  std::inplace_merge(s.due.begin(), s.due.begin() + fromHeap, s.due.end(), earlier);
  if (s.due.empty()) return;
  s.inPass = true;
  s.next = 0;
  Later later;
  while (true) {
    Entry e;
    if (s.next < s.due.size() && (s.joined.empty() || later(s.joined.front(), s.due[s.next]))) {
      e = s.due[s.next++];
    } else if (!s.joined.empty()) {
      std::pop_heap(s.joined.begin(), s.joined.end(), later);
      e = s.joined.back();
      s.joined.pop_back();
    } else {
      break;
    }
    s.firing = e.due;
    Fire(e);
  }
  s.inPass = false;
  s.due.clear();
}

size_t TimeUtil::Count() {
  return S().timers.Count();
}

void TimeUtil::Reset() {
  State& s = S();
  s.timers.Clear();
  s.heap.clear();
  s.incoming.clear();
  s.nextSeq = 0;
  s.clock = nullptr;
  s.inPass = false;
  s.due.clear();
  s.joined.clear();
  s.next = 0;
}
const engine::Resets::Entry kResetEntry("TimeUtil", engine::Resets::kApp, &TimeUtil::Reset);
