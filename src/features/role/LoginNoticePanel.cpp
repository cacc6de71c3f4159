#include "features/role/LoginNoticePanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "config/TextTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/role/RoleMgr.h"
#include "hub/IPvp.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "login/PlatformMgr.h"
#include "net/DropMsg.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

// --- The summary -------------------------------------------------------------------------------

namespace {

std::string Number(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

struct Pieces {
  LoginNoticePanel::Summary out;
  void Add(const std::string& speech, const std::string& display) {
    out.speech += speech;
    out.display += display;
  }
};

void AddChannel(Pieces& p) {
  const std::string& channel = PlatformMgr::Instance().Channel();
  const cfg::ChannelCfg* row = cfg::ChannelCfg::Get(channel);
  if (row == nullptr) {
    engine::Log::Warning("[LoginNoticePanel.tips] no ChannelCfg row for the channel \"" + channel +
                         "\": the channel is left out");
    return;
  }
  p.Add(
      Utils::GetTTSText(LoginNoticePanel::TTS_CHANNAL, {Utils::GetTTSText(row->name, row->pinyin)}),
      Utils::GetString(LoginNoticePanel::TTS_CHANNAL, {row->name}));
}

// Text 1431: the map's recommended level, the experience still needed, the next level and the
// fights that take. Left out when any of it is unknown or would say nothing true.
void AddFights(Pieces& p, const RoleMgr& role) {
  const cfg::MapCfg* map = cfg::MapCfg::Get(role.MapCfgId);
  if (map == nullptr) {
    engine::Log::Warning("[LoginNoticePanel.tips] no MapCfg row " + std::to_string(role.MapCfgId) +
                         ": the fights are left out");
    return;
  }
  if (map->expDropMainCfgId <= 0) return;  // no experience on this map
  const auto drop = Utils::GetDropInfo(map->expDropMainCfgId, role.Level);
  const std::int64_t perFight = drop ? drop->exp : 0;
  if (perFight <= 0) {
    engine::Log::Warning("[LoginNoticePanel.tips] the drop " +
                         std::to_string(map->expDropMainCfgId) + " gives no experience at level " +
                         std::to_string(role.Level) + ": the fights are left out");
    return;
  }
  const cfg::RoleUpgradeCfg* upgrade = cfg::RoleUpgradeCfg::Get(role.Level);
  if (upgrade == nullptr) {
    engine::Log::Warning("[LoginNoticePanel.tips] no RoleUpgradeCfg row " +
                         std::to_string(role.Level) + ": the fights are left out");
    return;
  }
  const std::int64_t need = static_cast<std::int64_t>(upgrade->needExp) - role.Exp;
  if (need <= 0) return;  // nothing left to gain at this level (the highest level)
  const std::int64_t fights = need / perFight + (need % perFight > 0 ? 1 : 0);
  const std::int64_t next = static_cast<std::int64_t>(role.Level) + 1;
  p.Add(
      Utils::GetTTSText(LoginNoticePanel::TTS_NEED_BATTLE,
                        {Number(map->recommendLevel), Number(need), Number(next), Number(fights)}),
      Utils::GetString(LoginNoticePanel::TTS_NEED_BATTLE,
                       {map->recommendLevel, need, next, fights}));
}

void AddTasks(Pieces& p) {
  const std::vector<int> states = hub::Tasks().MainTaskStates();
  bool canGet = false;
  for (int s : states)
    canGet = canGet || s == LoginNoticePanel::kTaskStateCanGet ||
             s == LoginNoticePanel::kTaskStateCanAccept;
  if (canGet) {
    p.Add(Utils::GetTTSText(LoginNoticePanel::TTS_HAVE_CAN_GET_TASK),
          Utils::GetString(LoginNoticePanel::TTS_HAVE_CAN_GET_TASK));
  } else if (!states.empty()) {
    p.Add(Utils::GetTTSText(LoginNoticePanel::TTS_HAVE_IN_PROGRESS_TASK),
          Utils::GetString(LoginNoticePanel::TTS_HAVE_IN_PROGRESS_TASK));
  }
}

void AddTeam(Pieces& p) {
  hub::ITeam& team = hub::Team();
  const int state = team.GetTeamState();
  if (state == hub::ITeam::NoTeam) return;
  const std::vector<hub::ITeam::Member> members = team.Members();
  const std::int64_t count = static_cast<std::int64_t>(members.size());
  if (state == hub::ITeam::TeamLeader) {
    p.Add(Utils::GetTTSText(LoginNoticePanel::TTS_LEADER, {Number(count)}),
          Utils::GetString(LoginNoticePanel::TTS_LEADER, {count}));
    return;
  }
  if (state != hub::ITeam::TeamMember || members.empty()) {
    engine::Log::Warning("[LoginNoticePanel.tips] team state " + std::to_string(state) + " with " +
                         std::to_string(count) + " members: the team is left out");
    return;
  }
  // The leader (listed first) is another player: the name is spoken as text, never as sounds.
  const hub::ITeam::Member& leader = members.front();
  p.Add(
      Utils::GetTTSText(
          LoginNoticePanel::TTS_MEMBER,
          {engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(leader.name, leader.namePinyin)),
           Number(count)}),
      Utils::GetString(LoginNoticePanel::TTS_MEMBER, {leader.name, count}));
}

}  // namespace

LoginNoticePanel::Summary LoginNoticePanel::tips() {
  Pieces p;
  const RoleMgr& role = RoleMgr::Instance();
  AddChannel(p);
  p.Add(
      engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(role.RoleName, role.RoleNamePinyin)) +
          "，",
      role.RoleName + "，");
  p.Add(Utils::GetTTSText(TTS_WELCOME_BACK, {Number(role.Level), Number(role.Combat)}),
        Utils::GetString(TTS_WELCOME_BACK, {role.Level, role.Combat}));
  p.Add(Utils::GetTTSText(TTS_MAP_INFO, {role.GetMapTTSText()}),
        Utils::GetString(TTS_MAP_INFO, {role.GetMapString()}));
  AddFights(p, role);
  AddTasks(p);
  AddTeam(p);
  return p.out;
}

// --- Life cycle --------------------------------------------------------------------------------

void LoginNoticePanel::OnCreated() {
  View::OnCreated();
  txt_content = Owner().Find("txt_content");
  if (txt_content == nullptr)
    engine::Log::Error("[LoginNoticePanel.OnCreated] the layout has no txt_content");
  ViewManager::GetInstance().addView(this);
}

void LoginNoticePanel::onInit() {}

void LoginNoticePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  const Summary summary = tips();
  SetLabelText(txt_content, summary.display);
  StartRoutine("Read", read(summary.speech));
  ProjectUtils::PlayAudioUIOpen();
}

engine::Routine LoginNoticePanel::read(std::string speech) {
  // An unasked line: it waits for the line being said, and the player's keys go on to the world
  // while it is read; the answer to one cuts it (the summary stays in the spoken history).
  co_await shell::UntilTurn(shell::LineKind::Unasked);
  mSpeech = shell::SayNow(speech, shell::LineKind::Unasked, TTSController::More);
  AfterSpeech("Heard", mSpeech, [this] {
    mCanHide = true;
    ViewManager::GetInstance().HideView<LoginNoticePanel>();
  });
}

void LoginNoticePanel::StopReading() {
  StopRoutine("Read");
  StopRoutine("Heard");
  if (TTSController* tts = Speech()) tts->Stop(mSpeech);
  mSpeech.reset();
}

void LoginNoticePanel::onHide(ui::ViewType) {
  LeaveAll();
  // Hidden while reading (every panel closing): the summary stops with it, so that it does not
  // talk over what comes next.
  StopReading();
  RoleMgr& role = RoleMgr::Instance();
  // The queue's pop-up is done (only when it is this one: a notice opened otherwise must not
  // end another pop-up).
  if (ViewQueue* queue = ProjectUtils::GetViewQueue()) {
    const ViewContext* current = queue->CurViewContext();
    if (queue->IsShowing() && current && current->GetType() == ViewContext::Type::LoginNotice)
      queue->HideView();
  }
  role.IsShowingLoginNotice = false;
  ProjectUtils::PlayAudioUIClose();

  if (hub::Pvp().OnFactionFightMapWithoutPanel()) {
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    hub::Pvp().ShowFactionFightPanel();
  }
  if (hub::Pvp().AttackDeath()) role.EnableRoleController(false);
}
