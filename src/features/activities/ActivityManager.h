#pragma once
// ActivityManager: the activity calendar's manager. It holds the names by which the whole
// client speaks of a daily activity (a cfg.ActivityCfg row by its cfg.ActivityType code): the
// shown and spoken names, the spoken summary of the rules (alone or in a team, the time of day,
// the reward) and the spoken how-to-play text (the guide's introduction of the activity's
// function). An activity type without a row answers the empty text.
//
// The calendar: the server sends none. load() splits the table's rows, in file order, into the
// activities listed today (their function open, the role's level at least the row's levelLimit,
// today's weekday digit in its weekTime) and the rest. Today is the device's local weekday until
// the server's role.msg.SDayOfWeek names it. Each activity's state is read afresh, at each
// question, from the feature behind it through the hub; nothing is cached.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace role::msg {
struct SDayOfWeek;
}

class ActivityManager {
 public:
  // The summary's texts (strings table ids).
  static constexpr int TEAM = 3338;
  static constexpr int ONEPLAYER = 3343;
  static constexpr int TEAM_OR_ONEPLAYER = 3344;
  static constexpr int TIME = 3339;
  static constexpr int EVERY_WEEK = 3370;
  static constexpr int DROP = 3340;

  // The state of an activity now (the values are the calendar's own).
  enum class ActivityState : int {
    Error = 0,        // no state can be told
    WeiWanCheng = 1,  // open and not yet completed today
    WeiKaiShi = 2,    // not started yet
    YiWanCheng = 3,   // completed, nothing left today
    YiJieShu = 4,     // ended
    YiKaiShi = 5,     // running now
  };

  static ActivityManager& Instance();
  // Back to the first state: the local weekday, empty lists, no handler.
  static void Reset();

  // Joins role.msg.SDayOfWeek (added to its handlers).
  void Init();
  void OnSDayOfWeek(const role::msg::SDayOfWeek& msg);
  // Today's weekday digit ("0" Sunday to "6" Saturday).
  const std::string& WeekIndex() const { return weekIndex; }

  // Rebuilds the two lists from the table.
  void load();
  const std::vector<int>& GetActivityList() const { return mActivityList; }
  const std::vector<int>& GetNotOpenActivityList() const { return mNotOpenActivityList; }
  // The guide function that gates the activity is open; true for an activity with no gate.
  bool isFunctionOpened(int activityType) const;
  ActivityState GetActivityState(int activityType) const;
  // The listed activities in the calendar's order: not completed, running, not started,
  // completed, ended, no state; then smaller priority first, then smaller type. Each state is
  // asked once per activity, so the order is a strict weak one even while states change.
  std::vector<int> SortedActivityList() const;

  std::string getActivityName(int activityType) const;
  std::string getActivityTTSName(int activityType) const;
  // The team mode, ",", the time label, ",", the time, ","; then, with a reward, the reward
  // label, ",", the reward and ".".
  std::string getInfo(int activityType) const;
  // The guide's introduction of the activity's function; empty for a type without one.
  std::string getHowToPlay(int activityType) const;
  // The function-explain type of an activity's how-to-play text; 0 for none.
  static int HowToPlayExplainType(int activityType);

 private:
  ActivityManager();
  ActivityState LoopState(int taskLoopCfgId) const;
  ActivityState ChapterState(int chapterCfgId) const;

  std::string weekIndex;
  std::vector<int> mActivityList;
  std::vector<int> mNotOpenActivityList;
  std::function<void()> leaveDayOfWeek_;
};
