#include "features/pvp/FactionFightPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Utils.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/SocialEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/pvp/ChosenName.h"
#include "features/pvp/FactionFightManager.h"
#include "hub/ChatEvents.h"
#include "hub/FactionEvents.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

using factionfight::msg::FactionFightResult;
using factionfight::msg::MsgFactionFightTeam;

namespace {

using M = FactionFightPanel::Menu;
constexpr const char* kZhenFaPanel = "ZhenFaPanel";

FactionFightManager& Mgr() {
  return FactionFightManager::Instance();
}
int Room() {
  return cfg::Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION;
}
std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}
Utils::TextArg N(std::int64_t v, bool tts) {
  return tts ? Utils::TextArg(Utils::GetNumberTTSText(v)) : Utils::TextArg(v);
}
int Average(const MsgFactionFightTeam& t) {
  if (t.actionPoint <= 0 || t.teamMemberList.empty()) return 0;
  return t.actionPoint / static_cast<int>(t.teamMemberList.size());
}
bool Busy(const MsgFactionFightTeam& t) {
  return t.battleWithTeamId != 0 || t.actionPoint < 1;
}

}  // namespace

bool FactionFightTeamPowerComparer::operator()(const MsgFactionFightTeam& x,
                                               const MsgFactionFightTeam& y) const {
  const bool xOwn = x.teamLeaderId == ownLeaderId, yOwn = y.teamLeaderId == ownLeaderId;
  if (xOwn != yOwn) return xOwn;
  if (Busy(x) != Busy(y)) return !Busy(x);
  const bool xPoints = x.actionPoint > 0, yPoints = y.actionPoint > 0;
  if (xPoints != yPoints) return xPoints;
  if (x.combat != y.combat) return x.combat > y.combat;
  return x.teamId < y.teamId;
}

void FactionFightPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  mButton.Bind(Owner(), kName);
  ViewManager::GetInstance().addView(this);
}

void FactionFightPanel::onInit() {
  InitMenuAndList();
}

void FactionFightPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  hub::Team().HideTeamChatPanel();
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  JoinList([this](int i) { OnSelect(i); });
  JoinListPages([this] { return TurnPage(1, true); },
                [this](bool two) { return TurnPage(-1, two); });
  Join(FactionFightEvents::OnFactionFightWithTeam, [this](int r) { OnFactionFightWithTeam(r); });
  Join(FactionFightEvents::OnFightTimeEnd, [this] { Hide(); });
  Join(FactionFightEvents::OnFightTeamHPChange,
       [this](const factionfight::msg::SFactionFightTeamHP& m) { OnFightTeamHPChange(m); });
  Join(FactionFightEvents::OnFightTeamChange, [this](std::int64_t id) { OnFightTeamChange(id); });
  Join(FactionFightEvents::OnFactionFightExit, [this] { OnFactionFightExit(); });
  Join(VoiceEvent::OnPlayFail, [](const std::string&) {
    engine::Log::Error("[FactionFightPanel] Fight message play fail");
  });
  Join(ChatEvents::OnReceiveRoomChat,
       [this](const std::string&, const std::string& url, int) { OnReceiveRoomChat(url); });
  Join(ChatEvents::OnSendFactionRoomChat, [this](int result) {
    if (result == kBannedFactionChat) SpeakTip(Utils::GetTTSText(TTS_TIP_BANNED));
  });
  mButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& u) { OnUpload(u); }));
  hub::Social().EnterFactionRoom(Room());
  EnterMenu();
}

void FactionFightPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
  hub::ISocial& social = hub::Social();
  if (social.ChatType() == cfg::ChatType::FactionRoom && social.ChatRoomNum() == Room())
    social.QuitChat();
}

void FactionFightPanel::OnDestroyed() {
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void FactionFightPanel::Tick() {
  SpokenPanel::Tick();
  const int map = Mgr().constCfg.battleMapCfgId;
  if (IsShow() && map > 0 && hub::World().MapCfgId() != map) Hide();
}

bool FactionFightPanel::TipRepeats() const {
  return mMenu == M::Menu || mMenu == M::MyTeamList || mMenu == M::OtherTeamList;
}

void FactionFightPanel::RepeatTip() {
  mFristTime = true;
  SpeakTip(Prompt());
}

// --- Menus and lists ---------------------------------------------------------------------------

void FactionFightPanel::EnterMenu() {
  mMenu = M::Menu;
  mMenuTypeIndex = 0;
  mMenuTypes = {MenuType::MyTeamList};
  if (hub::Guide().IsFunctionOpen(kFunctionZhenFa)) mMenuTypes.push_back(MenuType::ZhenFa);
  mMenuTypes.push_back(MenuType::OtherTeamList);
  mMenuTypes.push_back(MenuType::Exit);
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(mMenuTypes.size()), 0, 3);
    static constexpr int kLabels[] = {TTS_MY_TEAM_LIST, TTS_OTHER_TEAM_LIST, TTS_ZHENFA, TTS_EXIT};
    for (std::size_t i = 0; i < mMenuTypes.size(); ++i)
      mTouchMenu->SetLabel(static_cast<int>(i),
                           Utils::GetString(kLabels[static_cast<int>(mMenuTypes[i])]));
  }
  SpeakTip(Prompt());
}

void FactionFightPanel::OpenList(Menu list) {
  std::vector<Team> teams =
      list == M::MyTeamList ? Mgr().GetOurTeamList() : Mgr().GetOpponentTeamList();
  std::sort(teams.begin(), teams.end(), FactionFightTeamPowerComparer{hub::Team().LeaderRoleId()});
  if (teams.empty()) return;
  mMsgFactionFightTeams = std::move(teams);
  mMenu = list;
  mPage = 0;
  mTeamListIndex = 0;
  mFristTime = true;
  ShowBar();
  FillPage();
  SpeakTip(Prompt());
}

void FactionFightPanel::FillPage() {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < mMsgFactionFightTeams.size(); ++i)
    shown.push_back(TeamText(i, false));
  mPageNum = FillListPage(shown, mPage, mTeamListIndex);
}

std::string FactionFightPanel::TeamText(std::size_t i, bool tts) {
  const Team& t = mMsgFactionFightTeams[i];
  const bool own = mMenu == M::MyTeamList || mMenu == M::MySeeTeamHp;
  const std::string leader =
      tts ? ChosenName(t.teamLeaderName, t.teamLeaderPinyin) : t.teamLeaderName;
  const auto members = static_cast<std::int64_t>(t.teamMemberList.size());
  if (own && i == 0 && t.teamLeaderId == hub::Team().LeaderRoleId())
    return Text(TTS_MY_TEAM_INFO, tts,
                {N(members, tts), leader, N(t.combat, tts), N(Average(t), tts)});
  std::string out =
      Text(TTS_TEAM_INFO, tts, {leader, N(members, tts), N(t.combat, tts), N(Average(t), tts)}) +
      ",";
  if (t.battleWithTeamId != 0)
    out += Text(TTS_OTHER_FIGHT_TEAM, tts,
                {own ? Mgr().GetOpponentTeamLeaderName(t.battleWithTeamId, tts)
                     : Mgr().GetOurTeamLeaderName(t.battleWithTeamId, tts)});
  else if (t.actionPoint < 1)
    out += Text(own ? TTS_BEI_JIBAI : TTS_YI_JIBAI, tts);
  else
    out += Text(own ? TTS_KONGXIAN : TTS_KE_GONGJI, tts);
  return out;
}

const FactionFightPanel::Team* FactionFightPanel::Selected() const {
  const std::size_t i = static_cast<std::size_t>(mTeamListIndex + mPage * ListCol());
  return i < mMsgFactionFightTeams.size() ? &mMsgFactionFightTeams[i] : nullptr;
}

std::string FactionFightPanel::Prompt() {
  switch (mMenu) {
    case M::Menu: {
      static constexpr int kTexts[] = {TTS_MY_TEAM_LIST, TTS_OTHER_TEAM_LIST, TTS_ZHENFA, TTS_EXIT};
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) return {};
      return Utils::GetTTSText(kTexts[static_cast<int>(mMenuTypes[mMenuTypeIndex])]);
    }
    case M::MyTeamList:
    case M::OtherTeamList: {
      std::string text;
      if (mFristTime)
        text = Utils::GetTTSText(
            mMenu == M::MyTeamList ? TTS_MY_TEAM_NUM : TTS_OTHER_TEAM_NUM,
            {Utils::GetNumberTTSText(static_cast<std::int64_t>(mMsgFactionFightTeams.size()))});
      const std::size_t i = static_cast<std::size_t>(mTeamListIndex + mPage * ListCol());
      if (i < mMsgFactionFightTeams.size()) text += TeamText(i, true);
      return text;
    }
    default:
      return {};
  }
}

void FactionFightPanel::OnSelect(int index) {
  if (mMenu == M::Menu)
    mMenuTypeIndex = index;
  else if (mMenu == M::MyTeamList || mMenu == M::OtherTeamList)
    mTeamListIndex = index;
  else
    return;
  mFristTime = false;
  SpeakTip(Prompt());
}

bool FactionFightPanel::TurnPage(int by, bool speak) {
  if (mMenu != M::MyTeamList && mMenu != M::OtherTeamList) return false;
  const std::optional<int> turned = shell::TurnPage(mPage, by, mPageNum);
  if (!turned) return false;
  mPage = *turned;
  mTeamListIndex = 0;
  mFristTime = false;
  FillPage();
  if (speak) SpeakTip(Prompt());
  return true;
}

void FactionFightPanel::OnStepBack() {
  if (mMenu == M::MyTeamList || mMenu == M::OtherTeamList) EnterMenu();
}

// --- Actions -----------------------------------------------------------------------------------

void FactionFightPanel::OnDoubleTap() {
  switch (mMenu) {
    case M::Menu: {
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) return;
      switch (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)]) {
        case MenuType::MyTeamList:
          OpenList(M::MyTeamList);
          return;
        case MenuType::OtherTeamList:
          OpenList(M::OtherTeamList);
          return;
        case MenuType::ZhenFa:
          ShowChildView(kZhenFaPanel, -1, std::any(), false);
          return;
        case MenuType::Exit:
          // What the server answers is spoken when it answers (OnFactionFightExit).
          Mgr().FactionFightExit();
          return;
      }
      return;
    }
    case M::MyTeamList: {
      const Team* t = Selected();
      if (t == nullptr || t->battleWithTeamId == 0) return;
      mMenu = M::MySeeTeamHp;
      HideBoth();
      if (!Mgr().GetTeamSurplusHpInBattle(t->teamId)) Refuse(TTS_NO_BATTLE, M::MyTeamList);
      return;
    }
    case M::OtherTeamList: {
      const Team* t = Selected();
      if (t == nullptr) return;
      const Team* own = Mgr().GetOurTeam(hub::Team().TeamId());
      if (own == nullptr) {
        SpeakTip(Utils::GetTTSText(TTS_NOT_FIGHT_TEAM));
        return;
      }
      const int need = Mgr().constCfg.battleActionPoint;
      if (t->battleWithTeamId != 0) {
        if (own->actionPoint < need) {
          SpeakTip(Utils::GetTTSText(TTS_NO_HUOLI));
          return;
        }
        mMenu = M::OtherSeeTeamHp;
        HideBoth();
        if (!Mgr().GetTeamSurplusHpInBattle(t->teamId)) Refuse(TTS_NO_BATTLE, M::OtherTeamList);
        return;
      }
      if (t->actionPoint < 1) {
        SpeakTip(Utils::GetTTSText(TTS_OTHER_TEAM_NO_HUOLI));
        return;
      }
      if (hub::Team().LeaderRoleId() != hub::Role().RoleId()) {
        SpeakTip(Utils::GetTTSText(TTS_NO_DUIZHANG));
        return;
      }
      if (own->actionPoint < need) {
        SpeakTip(Utils::GetTTSText(TTS_NO_HUOLI));
        return;
      }
      mMenu = M::EnterBattleIng;
      HideBoth();
      if (Mgr().FightWithTeam(t->teamId) != FactionFightManager::FightCheck::Sent)
        Refuse(TTS_FIGHT_REFUSED, M::OtherTeamList);
      return;
    }
    default:
      return;
  }
}

void FactionFightPanel::BackToList(Menu list) {
  std::vector<Team> teams =
      list == M::MyTeamList ? Mgr().GetOurTeamList() : Mgr().GetOpponentTeamList();
  std::sort(teams.begin(), teams.end(), FactionFightTeamPowerComparer{hub::Team().LeaderRoleId()});
  mMsgFactionFightTeams = std::move(teams);
  mMenu = list;
  if (mMsgFactionFightTeams.empty()) {
    EnterMenu();
    return;
  }
  const int pages = (static_cast<int>(mMsgFactionFightTeams.size()) + ListCol() - 1) / ListCol();
  if (mPage >= pages) mPage = 0, mTeamListIndex = 0;
  ShowBar();
  FillPage();
}

// Speaks why and, when that speech has ended, gives the list back with its prompt.
void FactionFightPanel::Refuse(int textId, Menu back) {
  ThenWhileShown(SpeakTip(Utils::GetTTSText(textId)), [this, back] {
    BackToList(back);
    mFristTime = false;
    SpeakTip(Prompt());
  });
}

void FactionFightPanel::OnFactionFightWithTeam(int result) {
  if (mMenu != M::EnterBattleIng || result == FactionFightResult::Success) return;
  switch (result) {
    case FactionFightResult::OtherTeamInBattle:
      Refuse(TTS_OTHER_TEAM_IN_BATTLE, M::OtherTeamList);
      return;
    case FactionFightResult::NoPointToBatlle:
      Refuse(TTS_TEAM_NO_HUOLI, M::OtherTeamList);
      return;
    case FactionFightResult::OpponentNoPoint:
      Refuse(TTS_YI_BEI_JIBAI, M::OtherTeamList);
      return;
    case FactionFightResult::TeamMemberNotReady:
      Refuse(TTS_MEMBER_NO, M::OtherTeamList);
      return;
    default:
      Refuse(TTS_FIGHT_REFUSED, M::OtherTeamList);
      return;
  }
}

void FactionFightPanel::OnFightTeamHPChange(const factionfight::msg::SFactionFightTeamHP& msg) {
  if (mMenu != M::MySeeTeamHp && mMenu != M::OtherSeeTeamHp) return;
  const Menu back = mMenu == M::MySeeTeamHp ? M::MyTeamList : M::OtherTeamList;
  if (msg.result != FactionFightResult::Success) {
    Refuse(TTS_NO_BATTLE, back);
    return;
  }
  const std::string leader = mMenu == M::OtherSeeTeamHp
                                 ? Mgr().GetOpponentTeamLeaderName(msg.teamId, true)
                                 : Mgr().GetOurTeamLeaderName(msg.teamId, true);
  auto percent = [](float f) { return Utils::GetPercent(std::round(f * 100.0) / 100.0, true); };
  ThenWhileShown(SpeakTip(Utils::GetTTSText(
                     TTS_HP, {leader, percent(msg.himselfHP), percent(msg.opponentHP)})),
                 [this, back] {
                   BackToList(back);
                   mFristTime = false;
                 });
}

void FactionFightPanel::OnFightTeamChange(std::int64_t teamId) {
  if (mMenu != M::MyTeamList && mMenu != M::OtherTeamList) return;
  const Team* now =
      mMenu == M::MyTeamList ? Mgr().GetOurTeam(teamId) : Mgr().GetOpponentTeam(teamId);
  if (now == nullptr) return;
  const int first = mPage * ListCol();
  const int last = std::min(first + ListCol(), static_cast<int>(mMsgFactionFightTeams.size()));
  for (int i = first; i < last; ++i)
    if (mMsgFactionFightTeams[static_cast<std::size_t>(i)].teamId == teamId) {
      mMsgFactionFightTeams[static_cast<std::size_t>(i)] = *now;
      FillPage();
      return;
    }
}

void FactionFightPanel::OnFactionFightExit() {
  if (!Mgr().exit) SpeakTip(Utils::GetTTSText(TTS_NO_EXIT));
}

// --- Voice -------------------------------------------------------------------------------------

void FactionFightPanel::OnUpload(const std::string& url) {
  if (hub::Social().FactionRoom2BannedChat() && hub::Faction().Job() > cfg::FactionJob::ZhangLao) {
    SpeakTip(Utils::GetTTSText(TTS_TIP_IN_BANNEDING));
    return;
  }
  // The clip's address stays out of the log.
  if (hub::Social().Chat2Room(url)) engine::Log::Info("Upload url: posted to the faction room");
}

void FactionFightPanel::OnReceiveRoomChat(const std::string& url) {
  if (!audio::VoiceKit::IsServiceFileId(url)) {
    engine::Log::Warning("[FactionFightPanel.OnReceiveRoomChat] not a voice service clip: dropped");
    return;
  }
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->Play(url);
}

}  // namespace pvp
