#include "app/TimeUtil.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Clock.h"
#include "engine/Resets.h"

namespace {
struct State {
  std::unordered_map<int, std::shared_ptr<TimeUtil::Timer>> timers;
  std::map<float, std::vector<int>> updater;
  int nextId = 1;
  std::vector<float> passedTimeStamps;
  TimeUtil::Clock clock;
};

State& S() {
  static State s;
  return s;
}
}  // namespace

std::unordered_map<int, std::shared_ptr<TimeUtil::Timer>>& TimeUtil::timers() {
  return S().timers;
}
std::map<float, std::vector<int>>& TimeUtil::updater() {
  return S().updater;
}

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
  int id = s.nextId++;
  auto t = std::make_shared<Timer>();
  t->mFunc = std::move(func);
  t->mArgs = std::move(args);
  t->mLoopTime = period;
  s.timers.emplace(id, std::move(t));
  AddToUpdater(Now() + delay, id);
  return id;
}

void TimeUtil::CancelCall(int id) {
  S().timers.erase(id);
}

void TimeUtil::AddToUpdater(float time, int id) {
  S().updater[time].push_back(id);
}

void TimeUtil::Update() {
  State& s = S();
  s.passedTimeStamps.clear();
  float now = Now();
  for (const auto& [t, ids] : s.updater) {
    if (t > now) break;
    s.passedTimeStamps.push_back(t);
  }
  for (float t : s.passedTimeStamps) {
    auto it = s.updater.find(t);
    if (it == s.updater.end()) continue;
    std::vector<int> ids = std::move(it->second);
    s.updater.erase(it);
    for (int id : ids) {
      auto tit = s.timers.find(id);
      if (tit == s.timers.end()) continue;  // cancelled
      // Hold the timer: the call may cancel it or create others.
      std::shared_ptr<Timer> timer = tit->second;
      try {
        if (!timer->mFunc) throw std::runtime_error("empty callback");
        timer->Call();
      } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[TimeUtil.Update] timer ") + std::to_string(id) + ": " +
                          e.what());
      } catch (...) {
        engine::Log::Exception("[TimeUtil.Update] timer " + std::to_string(id) + ": unknown exception");
      }
      if (timer->mLoopTime > 0) {
        AddToUpdater(t + timer->mLoopTime, id);
      } else {
        s.timers.erase(id);
      }
    }
  }
}

size_t TimeUtil::Count() {
  return S().timers.size();
}

void TimeUtil::Reset() {
  State& s = S();
  s.timers.clear();
  s.updater.clear();
  s.nextId = 1;
  s.passedTimeStamps.clear();
  s.clock = nullptr;
}
const engine::Resets::Entry kResetEntry("TimeUtil", engine::Resets::kApp, &TimeUtil::Reset);
