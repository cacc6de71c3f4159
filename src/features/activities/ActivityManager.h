#pragma once
// ActivityManager: the activity calendar's manager. So far it holds the names by which the whole
// client speaks of a daily activity (a cfg.ActivityCfg row by its cfg.ActivityType code): the
// shown and spoken names, the spoken summary of the rules (alone or in a team, the time of day,
// the reward) and the spoken how-to-play text (the guide's introduction of the activity's
// function). An activity type without a row answers the empty text.
//
// Main thread only.

#include <string>

class ActivityManager {
 public:
  // The summary's texts (strings table ids).
  static constexpr int TEAM = 3338;
  static constexpr int ONEPLAYER = 3343;
  static constexpr int TEAM_OR_ONEPLAYER = 3344;
  static constexpr int TIME = 3339;
  static constexpr int EVERY_WEEK = 3370;
  static constexpr int DROP = 3340;

  static ActivityManager& Instance();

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
  ActivityManager() = default;
};
