#pragma once
// IActivities: what the activities subsystem answers: the spoken names of its activities, the
// hot-spring chat overlay, and the hot spring's state, records and requests that the
// instance-map menu reads and sends (their replies are SpringEvent's).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IActivities {
 public:
  static constexpr const char* kProvider = "Activities";
  static constexpr const char* kAnsweredBy = "activities";
  // Activity ids the other subsystems name.
  static constexpr int BangPaiHeJiu = 14;
  static constexpr int BangPaiLianSai = 16;
  virtual ~IActivities();  // defined in Hub.cpp, with the vtable and the defaults

  // The spoken name of an activity ("" when unknown).
  virtual std::string ActivityTTSName(int /*activityId*/) { return {}; }
  // The shown name of an activity ("" when unknown).
  virtual std::string ActivityName(int /*activityId*/) { return {}; }
  // The spoken summary of an activity's rules: alone or in a team, its time of day, its reward
  // ("" when unknown).
  virtual std::string ActivityInfo(int /*activityId*/) { return {}; }
  // The spoken how-to-play text of an activity ("" when it has none).
  virtual std::string ActivityHowToPlay(int /*activityId*/) { return {}; }
  // The recall sessions left today (RecallMgr.LeftTimes); none until the recall answers.
  virtual int RecallLeftTimes() { return 0; }
  // The role's record of the spring (a cfg::SpringCfg id) is open (SpringMgr); none until the
  // hot spring answers.
  virtual bool SpringOpen(int /*springCfgId*/) { return false; }
  // The seconds of rewarded time left in the spring today (SpringMgr.GetLeftTime).
  virtual int SpringLeftTime() { return 0; }
  // Sends a hot-spring challenge's voice clip (the uploaded clip's file id) to the other side;
  // false when nothing was sent.
  virtual bool SpringBattleTalk(const std::string& /*url*/) { return false; }
  // Shows or hides the hot-spring chat overlay as the map allows.
  virtual void ShowSpringChatPanelIfCan() {}
  // The invite campaign in use (InvitePanelManager.activityId; 0: none).
  virtual int InviteActivityId() { return 0; }
  // Asks the server for the invite campaign (the running activities refresh it on entering):
  // a background request, so nothing is said while the subsystem is not built.
  virtual void GetActivityInvite() {}
  virtual void GetActivityInviteInfo(int /*id*/) {
    engine::NotAvailable("InvitePanelManager.GetActivityInviteInfo");
  }
  // The server names the running treasure-hunt event (TreasureHuntMgr.SetTreasureActivityId).
  virtual void SetTreasureActivityId(int /*activityId*/) {
    engine::NotAvailable("TreasureHuntMgr.SetTreasureActivityId");
  }

  // --- The hot spring --------------------------------------------------------------------
  // A challenge of the role in the hot spring (spring.msg.SpringRecordRoleInfo).
  struct SpringRecord {
    std::string roleName;  // the other role
    std::string roleNamePinYin;
    bool ifChallengeRole = false;  // the player challenged
    bool won = false;              // the player won
  };
  // An interaction in the hot spring (spring.msg.SpringInterRecordRoleInfo).
  struct SpringInterRecord {
    std::int64_t roleId = 0;  // below 1 when no other role took part
    std::string roleName;
    std::string roleNamePinYin;
    bool ifUse = false;  // the player used the item
    int itemCfgId = 0;
    int timestamp = 0;  // Unix seconds
    int springCfgId = 0;
  };
  // The role's spring and pit (mRoleSpring).
  virtual int SpringCfgId() { return 0; }
  virtual int SpringPitIndex() { return 0; }
  // The seconds spent in the spring and the seconds taken off by items.
  virtual int SpringAllTime() { return 0; }
  virtual int SpringReduceTime() { return 0; }
  // The role's challenges in the spring, oldest first.
  virtual std::vector<SpringRecord> SpringRecords() { return {}; }
  // The requests; each answers false when nothing was asked.
  virtual bool GetSpringCurReward() { return Missing("SpringMgr.GetSpringCurReward"); }
  virtual bool SpringInterRecords() { return Missing("SpringMgr.SpirngInterRecord"); }
  virtual bool LeaveSpring() { return Missing("SpringMgr.LeaveSpring"); }
  virtual bool SpringAllPit(int /*springCfgId*/, int /*itemCfgId*/) {
    return Missing("SpringMgr.SpringAllPit");
  }
  virtual bool SpringPit(int /*springCfgId*/, int /*pit*/, int /*itemCfgId*/) {
    return Missing("SpringMgr.SpringPit");
  }

 private:
  static bool Missing(const char* what) {
    engine::NotAvailable(what);
    return false;
  }
};

// The installed provider, or the defaults above.
IActivities& Activities();

}  // namespace hub
