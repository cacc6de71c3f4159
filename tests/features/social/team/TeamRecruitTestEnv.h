#pragma once
// The fixture of the team panel's matching and recruiting: the panel fixture (fake clocks, fake
// speech, views) with the team panel's layout, the team manager joined to its family, the role,
// the guide's functions, the activities' names, the loaded map, the friends and the faction as
// fakes in the hub, the chapter, map and banquet tables written from rows built here, and
// helpers that feed the server's team messages and read what was sent.
//
// Every text id speaks as "<id>" (with its arguments as "<id:a>"), so a spoken line reads as the
// ids that made it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "features/social/team/TeamPanel.h"
#include "hub/FactionEvents.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"
#include "ui/ViewType.h"

namespace teamrecruittest {

using Lines = std::vector<std::string>;
using social::TeamMgr;
using P = social::TeamPanel;
using Stage = social::TeamPanel::Stage;
using D = engine::SwipeDirection;
namespace msg = team::msg;

constexpr std::int64_t kMe = 100;
constexpr int kMap = 1, kBanquetMap = 2, kCannibalMap = 3, kHighMap = 4;
constexpr int kMatchingSound = 900;
// The chapters of the six chapter activities.
constexpr int kSetUpMenPai = 51, kWolfCave = 52, kKingHouse = 53, kShaMo = 54, kJingZhong = 55,
              kFuQi = 56;
constexpr int kMaxMember = 5, kInviteTime = 30;

inline std::string Id(int id) {
  return "<" + std::to_string(id) + ">";
}
inline std::string Id(int id, const std::string& arg) {
  return "<" + std::to_string(id) + ":" + arg + ">";
}
inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

struct FakeRole : hub::IRole {
  int level = 50;
  int map = kMap;
  std::int64_t RoleId() override { return kMe; }
  int Level() override { return level; }
  int MapCfgId() override { return map; }
  std::string GetMenPai(int menPai, bool) override { return "s" + std::to_string(menPai); }
  void EnableRoleController(bool) override {}
};

struct FakeGuide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  bool IsGuiding() override { return false; }
};

struct FakeActivities : hub::IActivities {
  std::string ActivityTTSName(int type) override { return "a" + std::to_string(type); }
  std::string ActivityName(int type) override { return "A" + std::to_string(type); }
};

struct FakeWorld : hub::IWorld {
  int map = kMap;
  int MapCfgId() override { return map; }
};

struct FakeSocial : hub::ISocial {
  std::vector<Friend> friends;
  std::vector<Friend> ListFriend() override { return friends; }
};

struct FakeFaction : hub::IFaction {
  int factionId = 0;
  std::vector<std::int64_t> members;
  std::map<std::int64_t, Member> records;
  int asked = 0;
  int FactionId() override { return factionId; }
  void GetFactionMembers() override { ++asked; }
  std::vector<std::int64_t> FactionMembers() override { return members; }
  std::optional<Member> FactionMember(std::int64_t roleId) override {
    auto it = records.find(roleId);
    if (it == records.end()) return std::nullopt;
    return it->second;
  }
};

inline msg::TeamMemberInfo Role(std::int64_t roleId, int level = 40, int factionId = 0) {
  msg::TeamMemberInfo m;
  m.roleId = roleId;
  m.name = "r" + std::to_string(roleId);
  m.menpai = 1;
  m.level = level;
  m.combat = 1000;
  m.online = true;
  m.factionId = factionId;
  return m;
}

inline hub::ISocial::Friend Friend(std::int64_t roleId, int level = 30, int factionId = 0) {
  hub::ISocial::Friend f;
  f.roleId = roleId;
  f.name = "f" + std::to_string(roleId);
  f.level = level;
  f.factionId = factionId;
  f.online = true;
  return f;
}

class TeamRecruitTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    role.emplace();
    guide.emplace();
    activities.emplace();
    world.emplace();
    friends.emplace();
    faction.emplace();
    sounds.Install({kMatchingSound});
    // The project's services: the speech and sound controllers the panel and TeamMgr reach.
    ProjectUtils::Init();
    cfg::Consts::TEAM_MAX_MEMBER = kMaxMember;
    cfg::Consts::TEAM_INVITE_TIME = kInviteTime;
    cfg::Consts::AUDIO_CFG_ID_MATCHING = kMatchingSound;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI = kSetUpMenPai;
    cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = kWolfCave;
    cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE = kKingHouse;
    cfg::Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = kShaMo;
    cfg::Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = kJingZhong;
    cfg::Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen = kFuQi;
    Tables();
    Strings();
    TeamMgr::Instance().Reset();
    TeamMgr::Instance().Init();
    ui::ViewRegistry views;
    social::RegisterTeamViews(views);
    // The name opens the real panel again (an earlier test may have put a stand-in under it).
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kLayouts / "TeamPanel.json", dir / "package", &className,
                                           &error))
        << error;
  }

  void TearDown() override {
    if (Shown()) Panel()->Hide();
    Pump();
    TeamMgr::Instance().Reset();
    social::TeamEvent::Reset();
    ::TeamEvent::Reset();
    FactionEvents::Reset();
    testsupport::RecordedSounds::Uninstall();
    cfg::ChapterCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::DrinkCfg::Reset();
    cfg::Consts::TEAM_MAX_MEMBER = 0;
    cfg::Consts::TEAM_INVITE_TIME = 0;
    cfg::Consts::AUDIO_CFG_ID_MATCHING = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    for (int* c :
         {&cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI, &cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE,
          &cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE, &cfg::Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou,
          &cfg::Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing,
          &cfg::Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen})
      *c = 0;
    faction.reset();
    friends.reset();
    world.reset();
    activities.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // Chapters whose level k needs level 10 * (k + 1); maps: the plain one, the banquet's, the
  // cannibal preparation map and one that needs level 45.
  static void Tables() {
    std::vector<cfg::ChapterCfg> chapters;
    for (int id : {kSetUpMenPai, kWolfCave, kKingHouse, kShaMo, kJingZhong, kFuQi}) {
      cfg::ChapterCfg c;
      c.id = id;
      for (int k = 0; k < 11; ++k) {
        cfg::ChapterLevel l;
        l.levelLimit = 10 * (k + 1);
        c.listChapterLevel.push_back(l);
      }
      chapters.push_back(c);
    }
    cfg::ChapterCfg::Load(tools::TableWriter::Write(chapters));
    std::vector<cfg::MapCfg> maps;
    for (auto [id, type, access] : {std::tuple{kMap, 0, 0}, std::tuple{kBanquetMap, 0, 0},
                                    std::tuple{kCannibalMap, 18, 0}, std::tuple{kHighMap, 0, 45}}) {
      cfg::MapCfg m;
      m.id = id;
      m.name = "m" + std::to_string(id);
      m.type = type;
      m.accessLevel = access;
      maps.push_back(m);
    }
    cfg::MapCfg::Load(tools::TableWriter::Write(maps));
    cfg::DrinkCfg drink;
    drink.id = 1;
    drink.mapCfgId = kBanquetMap;
    cfg::DrinkCfg::Load(tools::TableWriter::Write(std::vector<cfg::DrinkCfg>{drink}));
  }

  void Strings() {
    std::vector<std::pair<int, std::string>> texts;
    const int plain[] = {
        527,  528,  529,  541,  542,  544,  545,  546,  547,  548,  549,  60,   61,   2401,
        2403, 2404, 2405, 2407, 2408, 2409, 2410, 2411, 2412, 2414, 2415, 2422, 2423, 2424,
        2427, 2430, 2431, 2432, 2439, 2441, 2442, 2443, 2446, 2471, 2472, 2473, 2474, 2477,
        2479, 2480, 2481, 2482, 2483, 2487, 2499, 2500, 3221, 3603, 3604, 3614, 3623, 3624,
        3626, 3627, 3629, 3632, 3634, 3635, 3651, 3655, 3656, 3659, 3660, 3662, 3663, 3664,
        3665, 3666, 3667, 3668, 3669, 3670, 3672, 3682, 3683, 3684, 3685, 3686, 3687, 3688,
        3689, 3690, 3691, 3692, 3693, 3698, 3699, 3703, 3704, 3705, 7101, 7102, 7105};
    for (int id : plain) texts.emplace_back(id, Id(id));
    for (int id : {2433, 2434, 3654}) texts.emplace_back(id, Id(id, "{0}"));
    texts.emplace_back(62, "<62:{0}/{1}>");
    SetStrings(texts);
  }

  // --- The panel ---------------------------------------------------------------------------
  void Show() {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    // The layout loads through the loader's queue: a few frames at most.
    for (int frame = 0; frame < 10 && !Shown(); ++frame) Pump();
    ASSERT_TRUE(Shown()) << ::testing::PrintToString(testsupport::TakeErrors(*log));
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The panel's stage (AddFriend, which nothing enters, when the panel is missing).
  Stage StageNow() { return Panel() != nullptr ? Panel()->CurStage() : Stage::AddFriend; }
  // Moves the grid's or the list's selection `n` entries on.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  void TwoFingers(D d) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::TwoFingerSwipeEnd, 0, 2, 0, 0, 0.05f, d});
    Pump(1);
  }
  // The speech lines since the last call; then the one speaking ends (so what waits for it
  // runs, and what that says is heard by the next call).
  Lines Heard() {
    Lines out = Said();
    FinishSpeech();
    return out;
  }

  // --- The team, as the server sends it ---------------------------------------------------
  // A team led by the player with `others` (role ids 201..) and these applicants.
  static void LeadTeam(int others, std::vector<msg::TeamMemberInfo> applicants = {}) {
    msg::STeam m;
    m.teamInfo.teamId = 7;
    m.teamInfo.leaderRoleId = kMe;
    m.teamInfo.listMember.push_back(Role(kMe, 50));
    for (int i = 0; i < others; ++i) m.teamInfo.listMember.push_back(Role(201 + i));
    m.teamInfo.setApplicant = std::move(applicants);
    m.handle();
  }
  static void Status(std::map<std::int64_t, std::int32_t> states) {
    msg::SGetRoleIdSetStatus m;
    m.mapRoleId2State = std::move(states);
    m.handle();
  }
  static void MatchAnswer(int result, int scope = 0, bool leader = false) {
    msg::SAutoMatchTeam m;
    m.scope = scope;
    m.isLeader = leader;
    m.result = result;
    m.handle();
  }
  static void Approved(std::int64_t roleId, int result) {
    msg::SApproveApplicationToTeam m;
    m.applicantRoleId = roleId;
    m.result = result;
    m.handle();
  }
  template <class M>
  static std::shared_ptr<M> Sent() {
    return testsupport::TakeSent<M>();
  }
  static bool NothingSent() { return testsupport::NothingSent(); }

  // The leader's recruit menu: top menu entry Recruit (position 1), then a double tap.
  void OpenRecruit() {
    Show();
    Steps(1);
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::Recruit);
    Heard();
  }

  const std::filesystem::path kLayouts =
      std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";
  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> world;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> friends;
  std::optional<testsupport::FakeProvider<hub::IFaction, FakeFaction>> faction;
  testsupport::RecordedSounds sounds;
};

}  // namespace teamrecruittest
