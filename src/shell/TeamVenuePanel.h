#pragma once
// TeamVenuePanel: the spoken menu of a tournament's venue map, shared by the tournaments whose
// teams meet there. Its main menu reads the bracket of the stage the tournament is at, opens the
// formation panel (where the tournament offers it, while that function is open), lists the
// team's members with a card for the selected one, and hands the leadership to a member or takes
// it over from an offline leader. The tournament sends the bracket request and turns its reply
// into the stage's lines (BracketReply); the lines carry no bet marks.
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

#include "shell/BracketLines.h"
#include "shell/SpokenPanel.h"

namespace ui {
class GTeamMember;
}

namespace shell {

class TeamVenuePanel : public SpokenPanel {
 public:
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
  enum class MenuType : int {
    CheckFight = 0,
    ZhenFa = 1,
    TeamInfo = 2,
    JiaoChuLeader = 3,
    JieGuanLeader = 4
  };

  static constexpr int TTS_CHECKFIGHT = 8404;
  static constexpr int TTS_ZHENFA = 8901;
  static constexpr int kFunctionZhenFa = 56;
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
  // The cells of the main menu, in order.
  const std::vector<MenuType>& Cells() const { return mDicIndex2MenuTypes; }
  const std::vector<std::string>& CounterLines() const { return mCounterListTTS; }

 protected:
  // The layout's panel name.
  virtual const char* PanelName() const = 0;
  // Whether the main menu may offer the formation panel.
  virtual bool OffersFormation() const { return false; }
  // Joins the tournament's bracket reply (through Join), which calls BracketReply.
  virtual void JoinBracket() = 0;
  // Asks for the bracket of the stage the tournament is at.
  virtual void RequestBracket() = 0;
  // The bracket's answer: the stage's lines, or null for no bracket to read.
  void BracketReply(const std::vector<BracketLine>* lines);
  // The error-log trace written as the bars of a stage of `pairings` pairings are built: the
  // 16-team stage's "查看16强".
  virtual void TraceStage(int pairings) const;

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
  void fillCounterTeamsList(const std::vector<BracketLine>& lines, int index);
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
  int mCounterindex = 0;
  std::vector<std::string> mCounterListTTS;
  engine::SceneObject* m_member = nullptr;
  ui::GTeamMember* mGTeamMember = nullptr;
  int mWaitCall = 0;
  // A leader-change announcement is being spoken.
  bool mAnnouncing = false;
};

}  // namespace shell
