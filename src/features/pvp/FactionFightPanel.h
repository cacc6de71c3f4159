#pragma once
// FactionFightPanel: the spoken panel of the faction fight's battle map. It lists both sides'
// fight teams (own team first, then free teams with points, fighting teams, teams without
// points, each by falling combat power, ties by team id), lets the leader of the role's team
// challenge a free opponent team with points, lets any member hear the hit points of a fight
// in progress (when the own team holds the points to watch), opens the formation panel and asks
// to leave the battle map. While it shows the role is in the faction's voice room: its own
// recorder's clips are posted there (a muted room takes them from posts 0 to 2 only) and the
// room's clips from the voice service are played.
//
// Every refusal, whether decided here or by the server, is spoken and gives the list back; the
// leaving is spoken when the server answers it. It hides when the role leaves the battle map or
// the battle stage ends. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "net/FactionFightMsg.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace pvp {

// The order of both team lists: the role's own team, then free teams with points, then
// fighting teams with points, then teams without points; each group by falling combat power,
// ties by team id. A strict weak order.
struct FactionFightTeamPowerComparer {
  std::int64_t ownLeaderId = 0;
  bool operator()(const factionfight::msg::MsgFactionFightTeam& x,
                  const factionfight::msg::MsgFactionFightTeam& y) const;
};

class FactionFightPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FactionFightPanel";
  enum class Menu {
    Menu = 0,
    MyTeamList = 1,
    OtherTeamList = 2,
    MySeeTeamHp = 3,
    OtherSeeTeamHp = 4,
    EnterBattleIng = 5,
    Exit = 6
  };
  enum class MenuType { MyTeamList = 0, OtherTeamList = 1, ZhenFa = 2, Exit = 3 };

  static constexpr int TTS_MY_TEAM_LIST = 3758;
  static constexpr int TTS_OTHER_TEAM_LIST = 3759;
  static constexpr int TTS_ZHENFA = 8901;
  static constexpr int TTS_EXIT = 3792;
  static constexpr int TTS_TEAM_INFO = 3719;
  static constexpr int TTS_MY_TEAM_INFO = 3723;
  static constexpr int TTS_OTHER_FIGHT_TEAM = 3736;
  static constexpr int TTS_YI_JIBAI = 3781;
  static constexpr int TTS_BEI_JIBAI = 3782;
  static constexpr int TTS_KE_GONGJI = 3783;
  static constexpr int TTS_KONGXIAN = 3784;
  static constexpr int TTS_OTHER_TEAM_NUM = 3760;
  static constexpr int TTS_MY_TEAM_NUM = 3763;
  static constexpr int TTS_OTHER_TEAM_NO_HUOLI = 3734;
  static constexpr int TTS_NO_HUOLI = 3740;
  static constexpr int TTS_NO_DUIZHANG = 3794;
  static constexpr int TTS_NOT_FIGHT_TEAM = 3795;
  static constexpr int TTS_NO_EXIT = 3793;
  static constexpr int TTS_OTHER_TEAM_IN_BATTLE = 3786;
  static constexpr int TTS_YI_BEI_JIBAI = 3787;
  static constexpr int TTS_MEMBER_NO = 3788;
  static constexpr int TTS_TEAM_NO_HUOLI = 3789;
  static constexpr int TTS_HP = 3790;
  static constexpr int TTS_NO_BATTLE = 3791;
  static constexpr int TTS_FIGHT_REFUSED = 3796;
  static constexpr int TTS_TIP_IN_BANNEDING = 3391;
  static constexpr int TTS_TIP_BANNED = 3392;
  static constexpr int kFunctionZhenFa = 56;
  static constexpr int kBannedFactionChat = 8;

  // What the tests read.
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<factionfight::msg::MsgFactionFightTeam>& Teams() const {
    return mMsgFactionFightTeams;
  }
  VoiceRecord* Record() const { return mButton.Record(); }
  std::string Prompt();

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void Tick() override;
  void RepeatTip() override;
  bool TipRepeats() const override;
  void OnStepBack() override;

 private:
  using Team = factionfight::msg::MsgFactionFightTeam;
  void EnterMenu();
  void OpenList(Menu list);
  void FillPage();
  std::string TeamText(std::size_t i, bool tts);
  const Team* Selected() const;
  void OnDoubleTap();
  void OnSelect(int index);
  bool TurnPage(int by, bool speak);
  void BackToList(Menu list);
  void Refuse(int textId, Menu back);
  void OnFactionFightWithTeam(int result);
  void OnFightTeamHPChange(const factionfight::msg::SFactionFightTeamHP& msg);
  void OnFightTeamChange(std::int64_t teamId);
  void OnFactionFightExit();
  void OnUpload(const std::string& url);
  void OnReceiveRoomChat(const std::string& url);

  Menu mMenu = Menu::Menu;
  bool mFristTime = true;
  int mPage = 0, mPageNum = 0;
  std::vector<MenuType> mMenuTypes;
  int mMenuTypeIndex = 0;
  std::vector<Team> mMsgFactionFightTeams;
  int mTeamListIndex = 0;
  shell::RecordButton mButton;
};

}  // namespace pvp
