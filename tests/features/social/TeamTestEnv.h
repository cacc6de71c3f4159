#pragma once
// The fixture of the team manager's tests: the shell's fixture (real view manager, speech and
// audio controllers on the fake engine and backend, one record of shown and hidden panels,
// spoken lines and cues) with the project services (the pop-up queue), the team's module row
// installed and started, the player's role and map and the dialogue trees as one fake in the
// hub, the strings "t<id>" for every text the manager speaks, the cues of the online table, and
// stand-ins of the panels whose showing the manager asks about (the team panel, the team voice
// chat, the faction fight and the two tournament team panels), which record their hooks.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "hub/IDialogues.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace teamtest {

using namespace team::msg;
using Lines = std::vector<std::string>;

constexpr std::int64_t kMe = 1001;
constexpr int kMaxMember = 4;
constexpr int kNormalMap = 10, kBanquetMap = 20, kWeddingMap = 30;
// The online cues: leader on/off, second member on/off, third member on/off.
constexpr int kLeaderOn = 801, kLeaderOff = 802, kOneOn = 803, kOneOff = 804, kTwoOn = 805,
              kTwoOff = 806;

// The player's role and map, and the dialogue trees that the leader's going offline stops.
struct Others : hub::IRole, hub::IDialogues {
  explicit Others(Lines& c) : calls(c) {}
  std::int64_t RoleId() override { return roleId; }
  int MapCfgId() override { return map; }
  void StopAllExcept(int id) override {
    calls.push_back("trees.stopAllExcept(" + std::to_string(id) + ")");
  }
  Lines& calls;
  std::int64_t roleId = kMe;
  int map = kNormalMap;
};

class TeamPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "TeamPanel";
};
class TeamChatPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "TeamChatPanel";
};
class FactionFightPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "FactionFightPanel";
};
class AllServerFightFOPPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "AllServerFightFOPPanel";
};
class SpouseFightFOPPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "SpouseFightFOPPanel";
};

inline TeamMemberInfo Member(std::int64_t id, const std::string& name, bool online = true,
                             int level = 30) {
  TeamMemberInfo m;
  m.roleId = id;
  m.name = name;
  m.namePinyin = name + "-py";
  m.level = level;
  m.online = online;
  return m;
}

// A team of these members, led by the first.
inline TeamInfo Team(std::int64_t teamId, std::vector<TeamMemberInfo> members) {
  TeamInfo t;
  t.teamId = teamId;
  t.leaderRoleId = members.empty() ? 0 : members.front().roleId;
  t.listMember = std::move(members);
  return t;
}

// A server message of class M, filled by `fill`, handled.
template <class M, class Fill>
void Deliver(Fill fill) {
  M m;
  fill(m);
  m.handle();
}

}  // namespace teamtest

class TeamTest : public ShellTest {
 protected:
  using TeamMgr = social::TeamMgr;

  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    others = std::make_shared<teamtest::Others>(calls);
    role.emplace(testsupport::kUse, others);
    dialogues.emplace(testsupport::kUse, others);

    ui::ViewRegistry views;
    views.AddView<teamtest::TeamPanel>();
    views.AddView<teamtest::TeamChatPanel>();
    views.AddView<teamtest::FactionFightPanel>();
    views.AddView<teamtest::AllServerFightFOPPanel>();
    views.AddView<teamtest::SpouseFightFOPPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<teamtest::TeamPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<teamtest::TeamChatPanel>());
    for (const char* n : {"TeamPanel", "TeamChatPanel", "FactionFightPanel",
                          "AllServerFightFOPPanel", "SpouseFightFOPPanel"})
      WriteLayout(n, uitest::PanelLayout(n));

    cfg::Consts::TEAM_MAX_MEMBER = teamtest::kMaxMember;
    cfg::Consts::AUDIO_CFG_ID_LEADER_ONLINE = teamtest::kLeaderOn;
    cfg::Consts::AUDIO_CFG_ID_LEADER_OFFLINE = teamtest::kLeaderOff;
    cfg::Consts::AUDIO_CEF_ID_MEMBER_ONLINE_ONE = teamtest::kOneOn;
    cfg::Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE = teamtest::kOneOff;
    cfg::Consts::AUDIO_CEF_ID_MEMBER_ONLINE_TWO = teamtest::kTwoOn;
    cfg::Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO = teamtest::kTwoOff;
    std::vector<cfg::AudioCfg> cues;
    for (int id : {teamtest::kLeaderOn, teamtest::kLeaderOff, teamtest::kOneOn, teamtest::kOneOff,
                   teamtest::kTwoOn, teamtest::kTwoOff})
      cues.push_back(shelltest::CueRow(id));
    cfg::AudioCfg::Load(tools::TableWriter::Write(cues));
    cfg::DrinkCfg banquet;
    banquet.id = 3;
    banquet.mapCfgId = teamtest::kBanquetMap;
    cfg::DrinkCfg later;
    later.id = 1;
    later.mapCfgId = teamtest::kNormalMap;
    cfg::DrinkCfg::Load(tools::TableWriter::Write(std::vector<cfg::DrinkCfg>{banquet, later}));
    cfg::MarryCfg wedding;
    wedding.id = 1;
    wedding.mapId = teamtest::kWeddingMap;
    cfg::MarryCfg::Load(tools::TableWriter::Write(std::vector<cfg::MarryCfg>{wedding}));

    std::vector<std::pair<int, std::string>> texts;
    for (int id : {2442, 2443, 2444, 2445, 2446, 2447, 2449, 2450, 2453, 2454, 2455, 2456,
                   2457, 2458, 2459, 2467, 2468, 2478, 2482, 2497, 2498, 3621, 3622, 3628,
                   3657, 3672, 3692, 3694, 3695, 3698, 3704, 3706, 7101, 7102, 7103, 7104})
      texts.emplace_back(id, "t" + std::to_string(id));
    SetStrings(texts);

    social::RegisterTeamMessages(registry);
    social::InstallTeam();
    social::TeamMgrInit();
    OnlineMgr::Reset();
    Frame();
    log->Clear();
    calls.clear();
  }

  void TearDown() override {
    dialogues.reset();
    role.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  static TeamMgr& Mgr() { return TeamMgr::Instance(); }

  // Holds this team as the server's whole-team message brings it, and clears the record.
  void Hold(const team::msg::TeamInfo& team) {
    team::msg::STeam m;
    m.teamInfo = team;
    m.handle();
    Frame(3);
    calls.clear();
  }
  // A team of the player (leading) and `n` - 1 others, ids 2001, 2002, ...
  team::msg::TeamInfo LedTeam(int n, std::int64_t teamId = 7) {
    std::vector<team::msg::TeamMemberInfo> members{teamtest::Member(teamtest::kMe, "me")};
    for (int i = 1; i < n; ++i)
      members.push_back(teamtest::Member(2000 + i, "m" + std::to_string(i)));
    return teamtest::Team(teamId, members);
  }
  // The same team led by 2001 instead, the player second.
  team::msg::TeamInfo JoinedTeam(int n, std::int64_t teamId = 7, bool leaderOnline = true) {
    std::vector<team::msg::TeamMemberInfo> members{teamtest::Member(2001, "lead", leaderOnline),
                                                   teamtest::Member(teamtest::kMe, "me")};
    for (int i = 2; i < n; ++i)
      members.push_back(teamtest::Member(2000 + i, "m" + std::to_string(i)));
    return teamtest::Team(teamId, members);
  }

  // Shows a stand-in panel by class name and lets it load.
  void ShowPanel(const char* name) {
    ViewManager::GetInstance().ShowView(std::string(name));
    Frame(3);
    calls.clear();
  }

  std::vector<std::string> Errors() { return testsupport::TakeErrors(*log); }

  Net::MessageRegistry registry;
  std::shared_ptr<teamtest::Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, teamtest::Others>> role;
  std::optional<testsupport::FakeProvider<hub::IDialogues, teamtest::Others>> dialogues;
};
