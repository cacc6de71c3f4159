#include "AppTestEnv.h"

#include <algorithm>

namespace time_util_test {

namespace {
class TimeUtilTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    TimeUtil::SetClock([this] { return now; });
  }
  void At(double t) {
    now = t;
    TimeUtil::Update();
  }
  double now = 0;
  std::vector<std::string> fired;
  TimeUtil::ObjectArrayDelegate Rec(std::string name) {
    return [this, name](const std::vector<std::any>&) { fired.push_back(name); };
  }
};

TEST_F(TimeUtilTest, IdsStartAtOneAndAreNeverReused) {
  EXPECT_EQ(TimeUtil::DelayCall(1, Rec("a")), 1);
  EXPECT_EQ(TimeUtil::RepeatCall(1, 1, Rec("b")), 2);
  TimeUtil::CancelCall(1);
  EXPECT_EQ(TimeUtil::DelayCall(1, Rec("c")), 3);
}

TEST_F(TimeUtilTest, SameDelayFiresInCreationOrder) {
  TimeUtil::DelayCall(1, Rec("a"));
  TimeUtil::DelayCall(1, Rec("b"));
  TimeUtil::DelayCall(0.5f, Rec("c"));
  At(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TimeUtilTest, OneShotFiresOnceAtItsDueTime) {
  now = 10;
  int id = TimeUtil::DelayCall(2, Rec("a"));
  At(11.99);
  EXPECT_TRUE(fired.empty());
  At(12.0);
  At(13.0);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(TimeUtil::Count(), 0u);
  TimeUtil::CancelCall(id);    // already fired: nothing
  TimeUtil::CancelCall(4242);  // never issued: nothing
}

TEST_F(TimeUtilTest, RepeatingTimerKeepsItsPhaseAndCatchesUp) {
  std::vector<double> at;
  TimeUtil::RepeatCall(5, 1, [&](const std::vector<std::any>&) { at.push_back(now); });
  At(7.5);
  EXPECT_EQ(at.size(), 1u);  // due 5.0 fires, next due 6.0
  At(7.53);
  EXPECT_EQ(at.size(), 2u);  // 6.0
  At(7.56);
  EXPECT_EQ(at.size(), 3u);  // 7.0, next 8.0
  At(7.59);
  EXPECT_EQ(at.size(), 3u);
  At(8.0);
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(TimeUtilTest, CallbackCancellingALaterTimerOfThePassStopsIt) {
  int later = 0;
  TimeUtil::DelayCall(1, [&](const std::vector<std::any>&) { TimeUtil::CancelCall(later); });
  later = TimeUtil::DelayCall(1.5f, Rec("later"));
  At(2);
  EXPECT_TRUE(fired.empty());
  At(5);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimeUtilTest, RepeatingTimerCancellingItselfNeverFiresAgain) {
  int id = 0;
  int n = 0;
  id = TimeUtil::RepeatCall(1, 1, [&](const std::vector<std::any>&) {
    ++n;
    TimeUtil::CancelCall(id);
  });
  At(1);
  At(2);
  At(3);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(TimeUtilTest, ThrowingCallbackIsLoggedAndOtherDueTimersStillFire) {
  TimeUtil::DelayCall(1, [](const std::vector<std::any>&) { throw std::runtime_error("tick"); });
  TimeUtil::DelayCall(1, Rec("same-time"));
  TimeUtil::DelayCall(1.5f, Rec("later"));
  std::vector<double> rep;
  TimeUtil::RepeatCall(1, 1, [&](const std::vector<std::any>&) {
    rep.push_back(now);
    throw std::runtime_error("repeat");
  });
  At(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"same-time", "later"}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Exception, "tick"));
  At(3);
  // Due 1 at the first pass, 2 at the second (a pass fires only the due times it found at its
  // start): the failing repeating timer keeps its schedule.
  EXPECT_EQ(rep.size(), 2u);
  EXPECT_EQ(TimeUtil::Count(), 1u);  // the failing one-shot is forgotten
}

TEST_F(TimeUtilTest, ArgumentsArePassedOnEveryFiring) {
  std::vector<int> got;
  TimeUtil::RepeatCall(
      0, 1, [&](const std::vector<std::any>& a) { got.push_back(std::any_cast<int>(a[0])); },
      {std::any(7)});
  At(0);
  At(1);
  EXPECT_EQ(got, (std::vector<int>{7, 7}));
}

TEST_F(TimeUtilTest, NegativeDelayIsDueAtOnceAndZeroPeriodFiresOnce) {
  now = 3;
  TimeUtil::DelayCall(-1, Rec("neg"));
  TimeUtil::RepeatCall(0, 0, Rec("zero"));
  At(3);
  At(4);
  EXPECT_EQ(fired, (std::vector<std::string>{"neg", "zero"}));
}

TEST_F(TimeUtilTest, TimerCreatedInACallbackFiresInALaterPass) {
  TimeUtil::DelayCall(1,
                      [&](const std::vector<std::any>&) { TimeUtil::DelayCall(0, Rec("child")); });
  At(1);
  EXPECT_TRUE(fired.empty());
  At(1.03);
  EXPECT_EQ(fired, (std::vector<std::string>{"child"}));
}

TEST_F(TimeUtilTest, EqualDueTimesFireInTheOrderTheyWereScheduled) {
  // A repeating timer rescheduled onto a due time that others already hold fires after them;
  // across many due times, firing is by due time and, within one, by scheduling order.
  TimeUtil::DelayCall(1, Rec("a"));
  int r = TimeUtil::RepeatCall(0.5f, 0.5f, Rec("r"));
  TimeUtil::DelayCall(1, Rec("c"));
  At(0.5);
  At(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"r", "a", "c", "r"}));
  TimeUtil::CancelCall(r);

  fired.clear();
  now = 10;
  std::vector<std::pair<float, std::string>> expected;
  for (int i = 0; i < 200; ++i) {
    float delay = static_cast<float>((i * 7) % 13) * 0.25f;
    TimeUtil::DelayCall(delay, Rec(std::to_string(i)));
    expected.emplace_back(10 + delay, std::to_string(i));
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  At(20);
  ASSERT_EQ(fired.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fired[i], expected[i].second) << i;
}

TEST_F(TimeUtilTest, TimerScheduledDuringAPassJoinsItOnlyAtALaterDueTimeOfThePass) {
  // The pass at 3 found due times 1 and 2. Scheduled while 1 fires: at 2 (found, later) joins
  // after the timers already due at 2; at 1 (the time firing), 1.5 (not found) and 0.5
  // (earlier) wait for the next pass, where they fire by due time.
  TimeUtil::DelayCall(1, [&](const std::vector<std::any>&) {
    fired.push_back("x");
    TimeUtil::DelayCall(2 - static_cast<float>(now), Rec("at2"));
    TimeUtil::DelayCall(1 - static_cast<float>(now), Rec("at1"));
    TimeUtil::DelayCall(1.5f - static_cast<float>(now), Rec("at1.5"));
    TimeUtil::DelayCall(0.5f - static_cast<float>(now), Rec("at0.5"));
  });
  TimeUtil::DelayCall(2, Rec("y"));
  TimeUtil::DelayCall(2, Rec("z"));
  TimeUtil::DelayCall(4, Rec("later"));
  At(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"x", "y", "z", "at2"}));
  fired.clear();
  At(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"at0.5", "at1", "at1.5"}));
  fired.clear();
  At(4);
  EXPECT_EQ(fired, (std::vector<std::string>{"later"}));
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(TimeUtilTest, ThousandsOfTimersFireOnceEachAndCancelledOnesNever) {
  // Many ids over time, most gone early while an old repeating timer stays: every live one
  // still fires, a cancelled one never, and ids keep counting.
  int n = 0;
  TimeUtil::RepeatCall(1, 1, [&](const std::vector<std::any>&) { ++n; });
  std::vector<int> count(3001, 0);
  for (int i = 1; i <= 3000; ++i) {
    int id = TimeUtil::DelayCall(
        static_cast<float>(i % 5),
        [&count, i](const std::vector<std::any>&) { ++count[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(id, i + 1);
    if (i % 3 == 0) TimeUtil::CancelCall(id);
  }
  At(10);
  for (int i = 1; i <= 3000; ++i) EXPECT_EQ(count[static_cast<std::size_t>(i)], i % 3 ? 1 : 0) << i;
  EXPECT_EQ(TimeUtil::Count(), 1u);
  EXPECT_EQ(TimeUtil::DelayCall(1, Rec("next")), 3002);
  At(11);
  EXPECT_EQ(fired, (std::vector<std::string>{"next"}));
}

TEST_F(TimeUtilTest, DefaultClockIsTheEngineFrameClock) {
  TimeUtil::SetClock(nullptr);
  Clock().SetFrame(1.0);
  engine::Engine::RunFrame();
  TimeUtil::DelayCall(0.5f, Rec("a"));
  Clock().SetFrame(1.4);
  engine::Engine::RunFrame();
  TimeUtil::Update();
  EXPECT_TRUE(fired.empty());
  Clock().SetFrame(1.5);
  engine::Engine::RunFrame();
  TimeUtil::Update();
  EXPECT_EQ(fired.size(), 1u);
}
}  // namespace

}  // namespace time_util_test
