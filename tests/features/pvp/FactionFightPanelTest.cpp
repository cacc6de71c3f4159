// The faction fight's battle panel on the fake speech engine, fake team, role, faction, world,
// guide and chat, and the real fight model: the team order; the top menu with and without the
// formation; both lists in pages; the challenge's checks in order (a role outside the fight
// teams, a member who is not the leader, points) and every refusal spoken with the list given
// back; the hit points of a fight; leaving spoken when the server answers; the voice room and
// its mute exemption.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/VoiceRecord.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/SocialEnums.h"
#include "engine/Gestures.h"
#include "features/pvp/FactionFightManager.h"
#include "features/pvp/FactionFightPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/ChatEvents.h"
#include "hub/FactionEvents.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "net/FactionFightMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace faction_fight_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::FactionFightPanel;
using S = P::Menu;
using namespace factionfight::msg;

// The sample layouts are looked up from this file's own directory, since the panel under test is
// built from them in SetUp.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// One object stands behind six interfaces, so a test changes a field here and the panel sees it
// through whichever interface it asks. The calls to the voice room are written into chat as text,
// in the order they come.
struct Fakes : hub::IRole, hub::ITeam, hub::IFaction, hub::IWorld, hub::IGuide, hub::ISocial {
  // The role leads team 100 by default. Changing leaderId makes it a plain member, and changing
  // teamId puts it outside the fight teams.
  std::int64_t roleId = 1, teamId = 100, leaderId = 1;
  int job = cfg::FactionJob::BangZhong;
  bool zhenfa = false, muted = false;
  int chatType = 0;
  Lines chat;
  void EnableRoleController(bool) override {}
  std::int64_t RoleId() override { return roleId; }
  int GetTeamState() override { return TeamLeader; }
  std::int64_t TeamId() override { return teamId; }
  std::int64_t LeaderRoleId() override { return leaderId; }
  int FactionId() override { return 5; }
  int Job() override { return job; }
  // The same map id as battleMapCfgId in the configuration row, so the role stands on the battle
  // map.
  int MapCfgId() override { return 900; }
  // Only function 56 follows the flag, so the formation entry appears exactly when the panel asks
  // for that one.
  bool IsFunctionOpen(int f) override { return f == 56 && zhenfa; }
  bool FactionRoom2BannedChat() override { return muted; }
  bool EnterFactionRoom(int n) override {
    chat.push_back("enter " + std::to_string(n));
    // Entering also changes the chat type, so from then on the panel is told that the role is in
    // the faction room.
    chatType = cfg::ChatType::FactionRoom;
    return true;
  }
  bool Chat2Room(const std::string& url) override {
    chat.push_back("post " + url);
    return true;
  }
  bool QuitChat() override {
    chat.push_back("quit");
    return true;
  }
  int ChatType() override { return chatType; }
  int ChatRoomNum() override { return 3; }
};

// Without a name the leader is called after the team, "队长7" for team 7, so the spoken line shows
// which team was read. There are two members, the leader and the next role id.
MsgFactionFightTeam T(std::int64_t id, std::int64_t leader, int combat, int points,
                      std::int64_t with = 0, const std::string& name = "") {
  MsgFactionFightTeam t;
  t.teamId = id;
  t.teamLeaderId = leader;
  t.teamLeaderName = name.empty() ? "队长" + std::to_string(id) : name;
  t.teamMemberList = {leader, leader + 1};
  t.combat = combat;
  t.actionPoint = points;
  t.battleWithTeamId = with;
  return t;
}

// The setup leaves the model in a battle stage with no teams; each test sends the teams it needs.
class FactionFightPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterFactionFightViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FactionFightPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The room number the panel enters, heard back as "enter 3" in the fake's chat lines.
    cfg::Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION = 3;
    SetStrings({{P::TTS_MY_TEAM_LIST, "我方"},
                {P::TTS_OTHER_TEAM_LIST, "对方"},
                {P::TTS_ZHENFA, "阵法"},
                {P::TTS_EXIT, "离开"},
                {P::TTS_TEAM_INFO, "{0}队{1}人{2}战{3}点"},
                {P::TTS_MY_TEAM_INFO, "本队{1}"},
                {P::TTS_OTHER_FIGHT_TEAM, "战{0}"},
                {P::TTS_YI_JIBAI, "已败"},
                {P::TTS_BEI_JIBAI, "被败"},
                {P::TTS_KE_GONGJI, "可攻"},
                {P::TTS_KONGXIAN, "空闲"},
                {P::TTS_OTHER_TEAM_NUM, "对方{0}队，"},
                {P::TTS_MY_TEAM_NUM, "我方{0}队，"},
                {P::TTS_OTHER_TEAM_NO_HUOLI, "对方无点"},
                {P::TTS_NO_HUOLI, "点不足"},
                {P::TTS_NO_DUIZHANG, "非队长"},
                {P::TTS_NOT_FIGHT_TEAM, "不在参战队伍"},
                {P::TTS_NO_EXIT, "不能离开"},
                {P::TTS_OTHER_TEAM_IN_BATTLE, "对方在战"},
                {P::TTS_FIGHT_REFUSED, "不能挑战"},
                {P::TTS_HP, "{0}血{1}对{2}"},
                {P::TTS_NO_BATTLE, "不在战斗"},
                {P::TTS_TIP_IN_BANNEDING, "禁言中"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "最后一页"},
                {ProjectUtils::TTS_PAGE, "第{0}页"}});
    fakes = std::make_shared<Fakes>();
    role.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    faction.emplace(testsupport::kUse, fakes);
    world.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    social.emplace(testsupport::kUse, fakes);
    cfg::FactionFightConstCfg row;
    row.id = 1;
    row.battleMapCfgId = 900;
    // The points a challenge costs: the tests use 5 for too few and 20 for enough.
    row.battleActionPoint = 10;
    cfg::FactionFightConstCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionFightConstCfg>{row}));
    pvp::FactionFightManager::Reset();
    pvp::FactionFightManagerInit();
    SFactionFightStage stage;
    // Stage 3 is the battle stage of the last 16. In any stage without a battle the model would
    // refuse every challenge before the panel's replies could be tested.
    stage.fightStage = 3;
    stage.handle();
    OnlineMgr::Reset();
  }
  // The model is taken down before the providers, and the constants changed for the voice room and
  // the touch time go back to 0.
  void TearDown() override {
    pvp::FactionFightManager::Reset();
    FactionFightEvents::Reset();
    cfg::FactionFightConstCfg::Reset();
    social.reset();
    guide.reset();
    world.reset();
    faction.reset();
    team.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION = 0;
    PanelTest::TearDown();
  }
  // Replaces both lists at once through the real handler, also while the panel is shown.
  void Teams(std::vector<MsgFactionFightTeam> ours, std::vector<MsgFactionFightTeam> theirs) {
    SFactionFightTeam m;
    m.ourTeam = std::move(ours);
    m.opponentTeam = std::move(theirs);
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName);
    Pump(2);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Holds both for a view that is gone and for one that still exists but is hidden.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  Lines Heard() {
    Pump(1);
    Lines out;
    for (const std::string& l : Said())
      if (l.rfind("[speech] ", 0) == 0) out.push_back(l.substr(9));
    return out;
  }
  // The opponent list, bar `bar` selected.
  void ToOpponents(int bar = 0) {
    // Starts from the top menu with its first entry selected: one swipe to the opponents, a tap to
    // open them and one swipe for each bar. What was said on the way is dropped, so the next
    // Heard() has only what follows.
    Swipe(D::Right);
    DoubleTap();
    for (int i = 0; i < bar; ++i) Swipe(D::Right);
    Said();
  }
  std::vector<std::int64_t> Order() {
    std::vector<std::int64_t> out;
    for (const auto& t : Panel()->Teams()) out.push_back(t.teamId);
    return out;
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::optional<testsupport::FakeProvider<hub::IFaction, Fakes>> faction;
  std::optional<testsupport::FakeProvider<hub::IWorld, Fakes>> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::ISocial, Fakes>> social;
};

// The role's own team comes first even when it is spent. Teams 3 and 6 are equal in combat at 300,
// so the lower id goes first.
TEST(FactionFightTeamOrderTest, OwnThenFreeThenFightingThenSpentEachByCombatThenId) {
  std::vector<MsgFactionFightTeam> teams = {
      T(1, 11, 500, 0),       // spent
      T(2, 12, 900, 20, 50),  // fighting
      T(3, 13, 300, 20),      // free
      T(4, 14, 800, 20),      // free, stronger
      T(5, 99, 100, 0),       // the role's own team, spent
      T(6, 16, 300, 20),      // free, as strong as 3
      T(7, 17, 950, 0, 60),   // fighting without points: spent group by points
  };
  // The comparer is given role id 99, the leader of team 5. Missing points outweigh a running
  // fight, so team 7 with 950 lands behind team 2, yet before team 1 with 500.
  std::sort(teams.begin(), teams.end(), pvp::FactionFightTeamPowerComparer{99});
  std::vector<std::int64_t> ids;
  for (const auto& t : teams) ids.push_back(t.teamId);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 4, 3, 6, 2, 7, 1}));
}

TEST_F(FactionFightPanelTest, TheTopMenuAndAnEmptyListStayPut) {
  Show();
  EXPECT_EQ(Heard(), (Lines{"我方"}));
  // Showing the panel is enough to join the voice room; no tap is needed.
  EXPECT_EQ(fakes->chat, (Lines{"enter 3"}));
  DoubleTap();  // no own teams: nothing said, the menu stays
  EXPECT_EQ(Panel()->State(), S::Menu);
  EXPECT_TRUE(Heard().empty());
  // Without the formation the menu has three entries, so the second and the third are the
  // opponents and leaving.
  for (const char* entry : {"对方", "离开"}) {
    Swipe(D::Right);
    EXPECT_EQ(Heard(), (Lines{entry}));
  }
  Panel()->Hide();
  Pump(1);
  EXPECT_EQ(fakes->chat, (Lines{"enter 3", "quit"}));
  // The entry is decided when the panel is shown, so it is hidden and shown again. The formation
  // then takes the second place, ahead of the opponents.
  fakes->zhenfa = true;
  fakes->chat.clear();
  Show();
  Said();
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"阵法"}));
}

// A page holds ten teams, so the eleventh is alone on the second.
TEST_F(FactionFightPanelTest, ElevenTeamsMakeTwoPages) {
  std::vector<MsgFactionFightTeam> theirs;
  // Combat falls from 1000 to 990 as the id rises from 10 to 20, so the sorted order is the order
  // of the ids and team 20 comes last.
  for (int i = 0; i < 11; ++i) theirs.push_back(T(10 + i, 20 + i, 1000 - i, 20));
  Teams({T(100, 1, 500, 20)}, theirs);
  Show();
  ToOpponents();
  EXPECT_EQ(Panel()->State(), S::OtherTeamList);
  EXPECT_EQ(Panel()->PageNum(), 2);
  // Raised directly on the list, as the swipe helper makes only one-finger gestures.
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  EXPECT_EQ(Heard(), (Lines{"队长20队二人九百九十战十点,可攻"}));
  // There is no third page: the list stays where it is and says so.
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  EXPECT_EQ(Heard(), (Lines{"最后一页"}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), S::Menu);
}

TEST_F(FactionFightPanelTest, AChallengeIsCheckedInOrderAndEveryRefusalGivesTheListBack) {
  // Sorted, these are 7 free, 9 fighting and 8 without points, so the team without points is bar 2
  // and not bar 1.
  Teams({T(100, 1, 500, 20)}, {T(7, 30, 900, 20), T(8, 31, 800, 0), T(9, 32, 700, 20, 100)});
  Show();
  struct Case {
    const char* what;
    int bar;
    std::int64_t teamId, leader;
    int ownPoints;
    const char* heard;  // null: the challenge is sent
  };
  // Each row breaks one condition and leaves the others met, so the text heard belongs to that
  // check alone. Only the last row passes them all and sends the challenge.
  const std::vector<Case> cases = {
      {"outside the fight teams", 0, 101, 1, 20, "不在参战队伍"},
      {"no points on the other side", 2, 100, 1, 20, "对方无点"},
      {"not the leader", 0, 100, 2, 20, "非队长"},
      {"too few points", 0, 100, 1, 5, "点不足"},
      {"sent", 0, 100, 1, 20, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes->teamId = c.teamId;
    fakes->leaderId = c.leader;
    Teams({T(100, 1, 500, c.ownPoints)},
          {T(7, 30, 900, 20), T(8, 31, 800, 0), T(9, 32, 700, 20, 100)});
    // Leaves the list opened by the row before, since ToOpponents has to start from the top menu.
    Swipe(D::Up);
    ToOpponents(c.bar);
    DoubleTap();
    auto sent = testsupport::TakeSent<CFactionFightWithTeam>();
    // A refusal on this side must stop the request as well as speak, so both are checked in each
    // row.
    EXPECT_EQ(sent != nullptr, c.heard == nullptr);
    EXPECT_EQ(Heard(), c.heard ? Lines{c.heard} : Lines{});
  }
  EXPECT_EQ(Panel()->State(), S::EnterBattleIng);
  struct Reply {
    int result;
    const char* heard;
  };
  // The first result has a text of its own and the second is spoken with the general refusal.
  for (const Reply& r : {Reply{FactionFightResult::OtherTeamInBattle, "对方在战"},
                         Reply{FactionFightResult::MyTeamInBattle, "不能挑战"}}) {
    SCOPED_TRACE(r.result);
    SFactionFightWithTeam reply;
    reply.result = r.result;
    reply.handle();
    EXPECT_EQ(Heard(), (Lines{r.heard}));
    // The refusal has to be heard to its end before the list can be used again.
    FinishSpeech();
    EXPECT_EQ(Panel()->State(), S::OtherTeamList);
    Said();
    // Sends the challenge again, because the next reply needs a panel that is waiting for one.
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionFightWithTeam>(), nullptr);
  }
}

// The team is already fighting team 100, so a tap on it asks for the hit points instead of sending
// a challenge.
TEST_F(FactionFightPanelTest, TheHitPointsOfAFightAreSpokenAndTheListComesBack) {
  Teams({T(100, 1, 500, 20)}, {T(9, 32, 700, 20, 100)});
  Show();
  ToOpponents();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::OtherSeeTeamHp);
  auto asked = testsupport::TakeSent<CFactionFightTeamHP>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->teamId, 9);
  SFactionFightTeamHP hp;
  hp.teamId = 9;
  hp.himselfHP = 0.5f;
  hp.opponentHP = 0.25f;
  hp.handle();
  const Lines heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  // Only the name and the first word are compared; how 0.5 and 0.25 are worded is left open.
  EXPECT_EQ(heard[0].rfind("队长9血", 0), 0u);
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), S::OtherTeamList);
  DoubleTap();
  testsupport::TakeSent<CFactionFightTeamHP>();
  // The fight may have ended between the question and the answer. The reason is spoken, and the
  // list comes back in the same way.
  hp.result = FactionFightResult::NotInBattle;
  hp.handle();
  EXPECT_EQ(Heard(), (Lines{"不在战斗"}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), S::OtherTeamList);
}

// The tap only sends the request. The panel says nothing and stays until an answer or the end of
// the fight arrives.
TEST_F(FactionFightPanelTest, LeavingIsSpokenWhenTheServerAnswers) {
  Show();
  Swipe(D::Right);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CFactionFightExit>(), nullptr);
  EXPECT_TRUE(Heard().empty());
  // A reply with its default fields is a refusal, so the panel speaks it and stays open.
  SFactionFightExit no;
  no.handle();
  EXPECT_EQ(Heard(), (Lines{"不能离开"}));
  // The end of the fight closes the panel whatever the server said about leaving.
  FactionFightEvents::OnFightTimeEnd.Raise();
  Pump(1);
  EXPECT_FALSE(Shown());
}

// The mute is checked when the clip has been uploaded, just before it is passed to the room, and
// the role's post decides whether the mute applies.
TEST_F(FactionFightPanelTest, AClipGoesToTheRoomUnlessItIsMutedForThePost) {
  Show();
  ASSERT_NE(Panel()->Record(), nullptr);
  Said();
  struct Case {
    bool muted;
    int job;
    bool posted;
  };
  // The first row has no mute. The other two are both muted and differ only in the post, so the
  // exemption is the one thing that separates posting from refusing.
  for (const Case& c :
       {Case{false, cfg::FactionJob::BangZhong, true}, Case{true, cfg::FactionJob::ZhangLao, true},
        Case{true, cfg::FactionJob::Tangzhu, false}}) {
    SCOPED_TRACE(c.job);
    fakes->chat.clear();
    fakes->muted = c.muted;
    fakes->job = c.job;
    // Stands in for a finished upload; the clip's name must reach the room unchanged, as "post
    // clip-1".
    Panel()->Record()->OnUploadedFile.Raise("clip-1");
    EXPECT_EQ(fakes->chat, c.posted ? Lines{"post clip-1"} : Lines{});
    EXPECT_EQ(Heard(), c.posted ? Lines{} : Lines{"禁言中"});
  }
}

}  // namespace

}  // namespace faction_fight_panel_test
