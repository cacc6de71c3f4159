#pragma once
// SpouseFightFOPPanel: the spoken menu of the couples tournament's venue (the map of type 26),
// opened by the base screen's long tap there. It reads the bracket of the stage the tournament
// is at (SpouseFightMgr::spouseFight, the last venue reply's), lists the team's members with a
// card for the selected one, and hands the leadership to the spouse or takes it over from an
// offline leader.
//
// The two waits for a leader change (states AppointLeadering, TakeLeadering) end with the
// change's announcement, and also when the server refuses the appointment or the take-over, or
// after kLeaderWaitSeconds: the failure is spoken and the main menu comes back. A leader-change
// announcement returns to the main menu once spoken, also when a more urgent line refused it.
// A player with no team member to list hears why, never an empty line.
//
// While shown it holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"
#include "shell/SpokenPanel.h"

namespace ui {
class GTeamMember;
}

class SpouseFightFOPPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SpouseFightFOPPanel";
  // The longest wait for a leader change, as the wait for a reply.
  static constexpr float kLeaderWaitSeconds = 12.1f;

  enum class Menu : int {
    Menu = 0,
    teaminfo = 1,
    AppointLeader = 2,
    AppointLeadering = 3,
    TakeLeadering = 4,
    CheckFight = 5,
  };
  enum class MenuType : int { CheckFight = 0, TeamInfo = 1, JiaoChuLeader = 2, JieGuanLeader = 3 };

  static constexpr int TTS_CHECKFIGHT = 8404;
  static constexpr int TTS_TEAMINFO = 8468;
  static constexpr int TTS_JIAOCHUDUIZHANG = 8466;
  static constexpr int TTS_JIEGUANDUIZHANG = 8467;
  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_MENU_TEAM_INFO_LIST = 2426;
  static constexpr int TTS_LEADER = 3652;
  static constexpr int TTS_LEVEL = 8470;
  static constexpr int TTS_COMBAT = 8469;
  static constexpr int TTS_MENU_NOT_HAVE_MEMBER = 2428;
  static constexpr int TTS_NO_MEMBER = 3676;
  static constexpr int TTS_LEADER_ONLINE = 3677;
  static constexpr int TTS_MENU_KICK_WANJIA = 2446;
  static constexpr int TTS_APPOINT_LEADER = 2465;
  static constexpr int TTS_MENU_TEAM_LEADER_NEW_LEADER = 2467;
  static constexpr int TTS_MENU_TEAM_LEADER_FOR_MEMBER = 2468;
  static constexpr int TTS_AUTO_LEADER = 3633;
  // A refused or unanswered leader change (the team's own failure text).
  static constexpr int TTS_TEAM_REQUEST_FAILED = 3704;

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int MenuIndex() const { return mMenuTypeIndex; }
  MenuType Cell2() const;
  const std::vector<std::string>& CounterLines() const { return mCounterListTTS; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  void OnCheckSpouseBattleRecord(const spousefight::msg::SCheckSpouseBattleRecord& msg);
  void OnTeamLeaderChangedForNewLeader(std::int64_t oldLeader, std::int64_t newLeader);
  void OnTeamLeaderChangedForMember(const std::string& oldName, const std::string& oldPinyin,
                                    std::int64_t oldLeader, std::int64_t newLeader);
  void OnLeaderChangeFailed();
  // Speaks the announcement, then the main menu.
  void Announce(const std::string& text);

  void initMenu();
  void fillMenu();
  void toMenu();
  void tips();
  std::string MemberLine(std::int64_t roleId) const;
  void OnMenuTeamInfo();
  void OnMenuAppointLeader();
  void updateMemberListAll();
  void updateMemberListOther();
  void fillMembers(const std::vector<std::int64_t>& list, bool showCard);
  void fillTeamMember(std::int64_t roleId);
  void fillCounterTeamsList(int index);
  void WaitForLeader(Menu state);
  void EndWait();

  Menu mMenu = Menu::Menu;
  std::vector<std::int64_t> mListMemberAll;
  std::vector<std::int64_t> mListMemberOther;
  std::vector<MenuType> mDicIndex2MenuTypes;
  std::vector<int> mMenuTypeList;
  int mMenuTypeIndex = 0;
  bool mFirstTime = true;
  int mMemberIndex = 0;
  spousefight::msg::SCheckSpouseBattleRecord mRecord;
  int mCounterindex = 0;
  std::vector<std::string> mCounterListTTS;
  engine::SceneObject* m_member = nullptr;
  ui::GTeamMember* mGTeamMember = nullptr;
  int mWaitCall = 0;
  // A leader-change announcement is being spoken.
  bool mAnnouncing = false;
};
