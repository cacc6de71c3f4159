// The login notice: its summary piece by piece (channel, name, level and combat power, map,
// fights to the next level, main tasks, team) in its spoken and shown forms, the pieces left out
// when their data is missing or would be nonsense, another player's name spoken as text, and
// the one reading per queued pop-up that releases the queue when it ends.

#include "RealNameTestEnv.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "config/TextTables.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "login/PlatformMgr.h"

namespace login_notice_panel_test {

using namespace realnametest;

namespace {

constexpr int kMap = 1001;
constexpr int kQuietMap = 1002;
constexpr int kDrop = 501;
constexpr int kNoExpDrop = 502;

// State and members are set separately and returned as they are. Nothing keeps them in step, which
// lets a test pose as a team member while the member list is empty.
class TeamOf : public hub::ITeam {
 public:
  int state = NoTeam;
  std::vector<Member> members;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
};

class LoginNoticeTest : public RealNameTest {
 protected:
  void SetUp() override {
    RealNameTest::SetUp();
    PlatformMgr::Instance().SetChannel("official");
    cfg::ChannelCfg channel;
    channel.channel = "official";
    channel.name = "官方";
    channel.pinyin = "guan1 fang1";
    cfg::ChannelCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChannelCfg>{channel}));
    cfg::MapCfg map;
    map.id = kMap;
    map.name = "新手村";
    map.expDropMainCfgId = kDrop;
    map.recommendLevel = 10;
    // A copy that differs only in its id and its drop, so a missing fights text on this map can
    // come only from the drop.
    cfg::MapCfg quiet = map;
    quiet.id = kQuietMap;
    quiet.expDropMainCfgId = 0;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map, quiet}));
    SetExpPerFight(100);
    SetNeedExp(300);
    RoleMgr& r = RoleMgr::Instance();
    r.RoleId = 7;
    r.RoleName = "小明";
    r.Level = 5;
    r.Combat = 1200;
    r.Exp = 50;
    r.MapCfgId = kMap;
    // The first star opens the optional, the second the provider. The plain pointer is valid only
    // while teamFake holds its value, so no test may reset or replace it and go on using team.
    teamFake.emplace();
    team = &**teamFake;
  }
  void TearDown() override {
    cfg::ChannelCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::RoleUpgradeCfg::Reset();
    cfg::DropMainCfg::Reset();
    PlatformMgr::Reset();
    RealNameTest::TearDown();
  }
  // Replaces the whole drop table. Only coef0 is set, and it acts as the experience of one fight
  // at the role's level: 100 here turns 250 missing points into three fights.
  void SetExpPerFight(int exp) {
    cfg::DropMainCfg drop;
    drop.id = kDrop;
    drop.exp.quadraticCoef.coef0 = static_cast<float>(exp);
    cfg::DropMainCfg none;
    none.id = kNoExpDrop;
    cfg::DropMainCfg::Load(tools::TableWriter::Write(std::vector<cfg::DropMainCfg>{drop, none}));
  }
  // Replaces the table with one row for level 5, which must match the level SetUp gives the role.
  // The need is the level's total; the role already has 50 of it.
  void SetNeedExp(int needExp) {
    cfg::RoleUpgradeCfg level;
    level.level = 5;
    level.needExp = needExp;
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{level}));
  }
  // The text is built anew from the current state on each call, so a test can change a table or
  // the role and simply ask again.
  static std::string Display() { return LoginNoticePanel::tips().display; }
  static bool Has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
  }
  // Queues the notice as the real-name step does and lets the queue show it.
  void QueueNotice() {
    Mgr().ProcessSmrz();
    Pump();
  }

  std::optional<testsupport::FakeProvider<hub::ITeam, TeamOf>> teamFake;
  TeamOf* team = nullptr;
};

TEST_F(LoginNoticeTest, TheSummaryReadsEveryPieceInOrderSpokenAndShown) {
  const std::string map = RoleMgr::Instance().GetMapString();
  // The numbers in turn: the map's recommended level 10, 300 less 50 leaves 250 points, the next
  // level is 5 + 1 = 6, and 250 at 100 a fight is rounded up from 2.5 to 3.
  EXPECT_EQ(Display(), "渠道官方，小明，等级5战力1200。位于" + map + "。荐10需250到6战3。");
  const std::string speech = LoginNoticePanel::tips().speech;
  // The spoken form writes the same numbers as words, 1200 as 一千二百. The map piece in between is
  // not compared.
  EXPECT_EQ(speech.rfind("渠道官方，小明，等级五战力一千二百。", 0), 0u) << speech;
  EXPECT_TRUE(Has(speech, "荐十需二百五十到六战三。")) << speech;
}

TEST_F(LoginNoticeTest, TheFightsAreCountedUpOrLeftOutWhenTheyWouldSayNothingTrue) {
  struct Case {
    const char* name;
    int needExp;
    int perFight;
    int mapCfgId;
    const char* piece;  // "" : no fights text
  };
  // The missing points are needExp less the role's 50. So 250 gives exactly two fights with no
  // extra one from rounding, and 50 leaves nothing to gain.
  const Case cases[] = {
      {"250 at 100 a fight", 300, 100, kMap, "荐10需250到6战3。"},
      {"200 at 100 a fight", 250, 100, kMap, "荐10需200到6战2。"},
      {"no experience per fight", 300, 0, kMap, ""},
      {"a map without experience", 300, 100, kQuietMap, ""},
      {"nothing left to gain", 50, 100, kMap, ""},
      {"a map without its row", 300, 100, 4242, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNeedExp(c.needExp);
    SetExpPerFight(c.perFight);
    RoleMgr::Instance().MapCfgId = c.mapCfgId;
    const std::string text = Display();
    if (*c.piece) {
      EXPECT_TRUE(Has(text, c.piece)) << text;
    } else {
      // Every fights text begins with 荐 and no other piece here contains it, so its absence proves
      // the whole piece was dropped.
      EXPECT_FALSE(Has(text, "荐")) << text;
    }
  }
  EXPECT_TRUE(Logged("[LoginNoticePanel.tips] the drop 501 gives no experience at level 5"));
  // The last case left a map without a row. With the good map and drop back, the missing upgrade
  // row alone explains the missing text.
  RoleMgr::Instance().MapCfgId = kMap;
  cfg::RoleUpgradeCfg::Reset();
  SetExpPerFight(100);
  EXPECT_FALSE(Has(Display(), "荐"));
}

TEST_F(LoginNoticeTest, AChannelWithoutItsRowIsLeftOut) {
  PlatformMgr::Instance().SetChannel("unknown");
  EXPECT_EQ(Display().rfind("小明，", 0), 0u);
  EXPECT_TRUE(Logged("no ChannelCfg row for the channel \"unknown\""));
}

TEST_F(LoginNoticeTest, MainTasksSayTheOneThatCanBeTakenFirst) {
  struct Case {
    std::vector<int> states;
    bool canGet;
    bool inProgress;
  };
  // State 1 leads each list that is not empty, so the second state decides: 0 or 5 gives the line
  // about a task to take, 2 the line about one in progress. No case gives both.
  const Case cases[] = {
      {{1, 0}, true, false}, {{1, 5}, true, false}, {{1, 2}, false, true}, {{}, false, false}};
  struct Tasks : hub::ITasks {
    std::vector<int> states;
    std::vector<int> MainTaskStates() override { return states; }
  };
  // Held in an optional so that the provider can be withdrawn in the middle of the test.
  std::optional<testsupport::FakeProvider<hub::ITasks, Tasks>> tasks;
  tasks.emplace();
  for (const Case& c : cases) {
    (*tasks)->states = c.states;
    const std::string text = Display();
    EXPECT_EQ(Has(text, "有可领主线。"), c.canGet) << text;
    EXPECT_EQ(Has(text, "主线进行中。"), c.inProgress) << text;
  }
  // No task subsystem: neither.
  tasks.reset();
  EXPECT_FALSE(Has(Display(), "主线"));
}

TEST_F(LoginNoticeTest, TheTeamIsSaidAndTheLeadersNameIsSpokenAsText) {
  EXPECT_FALSE(Has(Display(), "队长"));
  team->members = {{"小明", "", 5}, {"阿甲", "", 3}, {"阿乙", "", 4}};
  team->state = hub::ITeam::TeamLeader;
  EXPECT_TRUE(Has(Display(), "队长3人。"));

  team->members = {{"#12#大侠", "", 30}, {"小明", "", 5}, {"阿乙", "", 4}};
  team->state = hub::ITeam::TeamMember;
  EXPECT_TRUE(Has(Display(), "跟随#12#大侠共3人。"));
  const std::string speech = LoginNoticePanel::tips().speech;
  // Each # of the name becomes the full-width ＃ in speech, while the shown text keeps it. The 12
  // inside the name stays as digits, although the count beside it is spoken as 三.
  EXPECT_TRUE(Has(speech, "跟随＃12＃大侠共三人。")) << speech;
  EXPECT_FALSE(Has(speech, "#"));

  // Checks the line that really reaches the voice through the queue, not only the text that tips
  // returns.
  QueueNotice();
  ASSERT_TRUE(NoticeShown());
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(Has(said[0], "跟随＃12＃大侠")) << said[0];

  // A member's team without members says nothing of it.
  team->members.clear();
  EXPECT_FALSE(Has(Display(), "跟随"));
}

TEST_F(LoginNoticeTest, OneReadingPerPopUpThatReleasesTheQueueWhenItEnds) {
  QueueNotice();
  ASSERT_TRUE(NoticeShown());
  EXPECT_TRUE(queue->IsShowing());
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("[speech:more] 渠道", 0), 0u) << said[0];
  EXPECT_EQ(ui::View::GetLabelText(Notice()->Owner().Find("txt_content")), Display());
  // The panel takes no key: a double tap is the world's, and the reading goes on.
  DoubleTap();
  EXPECT_TRUE(NoticeShown());
  EXPECT_FALSE(Notice()->CanHide());
  EXPECT_FALSE(shell::SpokenPanel::AnyHoldsRoleControl()) << "nor the role";

  // The end of the reading closes the panel, frees the queue for the next pop-up and clears the
  // role manager's flag.
  FinishSpeech();
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(Notice()->CanHide());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(RoleMgr::Instance().IsShowingLoginNotice);

  // The same panel once more: the answer to a key cuts the reading (it is an unasked line, even
  // at its higher priority), and the cut reading ends the pop-up.
  QueueNotice();
  ASSERT_TRUE(NoticeShown());
  Said();
  // Must come before the line is requested: it marks what follows as the answer to a key, which is
  // what entitles it to cut the reading.
  tts->KeyPressed();
  const TTSInfoPtr answer = tts->Synthesis("角色菜单", TTSController::Normal);
  ASSERT_TRUE(answer->succeed);
  Pump(2);
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(queue->IsEmpty());
  // Closing the cut notice must not silence the answer that cut it.
  EXPECT_TRUE(tts->Speaks(answer));
}

TEST_F(LoginNoticeTest, ANoticeOpenedOutsideTheQueueDoesNotEndAnotherPopUp) {
  // Another kind of pop-up holds the queue first. The notice is then shown directly, so hiding it
  // must leave the current context alone; otherwise a pop-up still in progress would be taken for
  // finished.
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::OpenFunction));
  Pump(1);
  ASSERT_TRUE(queue->IsShowing());
  ViewManager::GetInstance().ShowView("LoginNoticePanel");
  Pump();
  ASSERT_TRUE(NoticeShown());
  ViewManager::GetInstance().HideView<LoginNoticePanel>();
  EXPECT_TRUE(queue->IsShowing());
  EXPECT_EQ(queue->CurViewContext()->GetType(), ViewContext::Type::OpenFunction);
}

}  // namespace

}  // namespace login_notice_panel_test
