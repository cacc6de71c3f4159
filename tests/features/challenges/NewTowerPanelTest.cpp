// The new tower's panel on the fake speech engine with the real tower manager: the next floor
// with its attempts (free ones, none today, the paying item), the start refused in a team or
// sent, the server's refusals spoken, the reward of the next floor or the top reached, the
// own place, and the ranking by pages of ten that always opens at its first page. The team and
// the role are a fake in the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/NewTowerPanel.h"
#include "features/challenges/TowerMgr.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace new_tower_panel_test {

namespace {

using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using P = NewTowerPanel;
using namespace newtower::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// Used both as the tower's paying item and as the id of the item row loaded in SetUp. The two must
// agree for the panel to find the name "ticket".
constexpr int kTicket = 700;

// One object plays both the role and the team. The tests change only the team state; the level is
// fixed at 30, which the expected reward text has to repeat.
struct Fakes : hub::IRole, hub::ITeam {
  int team = NoTeam;
  int GetTeamState() override { return team; }
  void EnableRoleController(bool) override {}
  int Level() override { return 30; }
};

// Adds the mark that the lines returned by Said() carry for spoken text.
std::string S(const std::string& s) {
  return "[speech] " + s;
}
std::string N(int n) {
  return Utils::GetNumberTTSText(n);
}

// Runs the real panel and the real tower manager over small tables written in SetUp. Server
// answers are not decoded here but raised directly on TowerEvent, so the tests cover the path from
// the event to the speech. Show puts the attempts into the manager, and Said() is used both to
// check speech and to drain it between steps.
class NewTowerPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterTowerViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "NewTowerPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // In milliseconds; the swipes made by Go last 0.05 s, or 50, and so count as quick.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::NEWTOWER_COSTITEM = kTicket;
    // The texts are joined without separators of their own, so the commas in front of the attempts
    // belong to these strings. The {0} receives a number, an item name or a reward text, depending
    // on the entry.
    SetStrings({{P::TTS_NEXT_FLOOR, "floor {0}"},
                {P::TTS_CHECK_REWARD, "reward"},
                {P::TTS_IN_TEAM, "not in a team"},
                {P::TTS_HAS_MAX_FLOOR, "at the top"},
                {P::TTS_PASS_FLOOR, "passing gives:{0}"},
                {P::TTS_MYRANK, "my place"},
                {P::TTS_RANK_LIST, "ranking"},
                {P::TTS_RANK_LIST_NULL, "nobody ranked"},
                {P::TTS_ALL_RANK, "all"},
                {P::TTS_ALL_RANK_INFO, "all ranks daily"},
                {P::TTS_LEFTTIMES, ", {0} free"},
                {P::TTS_NOTIMES, "no attempts"},
                {P::TTS_NOITEM, "no ticket"},
                {P::TTS_NEED_ITEM, ", costs {0}"},
                {P::TTS_TODAY_NOTIMES, ", none today"},
                {P::TTS_OTHER_RANK, "no{0}"},
                {P::TTS_NORANK, "not ranked"},
                {P::TTS_MYRANK_INFO, "you are no{0}"},
                {P::TTS_RANK_FLOOR, "floor {0}"},
                {ProjectUtils::TTS_PAGE, "page {0}:"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"}});
    fakes = std::make_shared<Fakes>();
    // Both providers hold the same object, so a team state set through the fixture's pointer is
    // what the panel reads.
    role.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    cfg::ItemCfg ticket;
    ticket.id = kTicket;
    ticket.name = "ticket";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ticket}));
    std::vector<cfg::NewTowerCfg> floors;
    // Three floors make 3 the top. Only the floor number is filled in, so the rows keep the
    // default for their reward, which is why the expected reward text is built with 0.
    for (int f = 1; f <= 3; ++f) {
      cfg::NewTowerCfg row;
      row.floorId = f;
      floors.push_back(row);
    }
    cfg::NewTowerCfg::Load(tools::TableWriter::Write(floors));
    // The manager is a single shared instance, so it is reset before it is started, lest numbers
    // from an earlier test remain.
    TowerMgr::Reset();
    challenges::TowerMgrInit();
  }

  // The manager, the event handlers, the tables and the constants all outlive a test, so each is
  // cleared here, and the providers are released before the base class tears down.
  void TearDown() override {
    TowerMgr::Reset();
    TowerEvent::Reset();
    cfg::ItemCfg::Reset();
    cfg::NewTowerCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::NEWTOWER_COSTITEM = 0;
    team.reset();
    role.reset();
    PanelTest::TearDown();
  }

  P* Show(int floor, int freeTimes, int costTimes) {
    TowerMgr& tower = TowerMgr::Instance();
    // The numbers must be in the manager before the view is shown, because the first tip spoken on
    // opening already tells them.
    tower.NextNewTowerFloor = floor;
    tower.NewTowerFreeTimes = freeTimes;
    tower.NewTowerCostTimes = costTimes;
    ViewManager::GetInstance().ShowView<P>();
    Pump(3);
    return ViewManager::GetInstance().GetView<P>();
  }
  // Pumps the hiding through and drains the speech, so that the next Show in the same test starts
  // with nothing left to be read.
  void Hide(P* panel) {
    panel->Hide();
    Pump(2);
    Said();
  }
  // One finger moves between entries or goes back; two fingers turn the pages of the ranking.
  void Go(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  // Takes the entry's index from 0, the next floor, and moves there by that many swipes. The tips
  // spoken on the way are thrown away.
  void Select(int entry) {
    for (int i = 0; i < entry; ++i) Go(D::Right);
    Said();
  }
  static void Ranking(int lines) {
    SNewtowerRank m;
    for (int i = 1; i <= lines; ++i) {
      NewtowerRankRoleInfo r;
      r.roleName = "r" + std::to_string(i);
      r.floor = 40 - i;
      m.listNewtowerRankRoleInfo.push_back(r);
    }
    TowerEvent::OnNewtowerRank.Raise(m);
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
};

}  // namespace

TEST_F(NewTowerPanelTest, TheNextFloorTellsTheAttemptsLeft) {
  struct Case {
    int freeTimes, costTimes;
    std::string said;
  };
  // Free attempts come first: with 1 free and 3 paid only the free one is told. Paid attempts are
  // mentioned only when no free one is left, and then by the item's name, not by their number.
  for (const Case& c : {Case{2, 0, "floor " + N(2) + ", " + N(2) + " free"},
                        Case{1, 3, "floor " + N(2) + ", " + N(1) + " free"},
                        Case{0, 0, "floor " + N(2) + ", none today"},
                        Case{0, 2, "floor " + N(2) + ", costs ticket"}}) {
    SCOPED_TRACE(c.said);
    P* panel = Show(2, c.freeTimes, c.costTimes);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Shown().size(), 5u);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    Hide(panel);
  }
}

TEST_F(NewTowerPanelTest, AStartIsRefusedInATeamElseSentAndTheServersRefusalsAreSpoken) {
  P* panel = Show(2, 1, 0);
  Said();
  // The team state is read at each double tap, so the same open panel refuses now and sends once
  // the team is gone.
  fakes->team = hub::ITeam::TeamMember;
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("not in a team")}));
  fakes->team = hub::ITeam::NoTeam;
  DoubleTap();
  auto sent = testsupport::TakeSent<CStartTower>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->nextFloor, 2);
  struct Case {
    int result;
    std::string said;
  };
  // Each refusal has its own text, and success is silent. The first text is the same one that the
  // panel uses for its own refusal above.
  for (const Case& c :
       {Case{SStartTower::HasTeam, "not in a team"}, Case{SStartTower::MaxFloor, "at the top"},
        Case{SStartTower::NoTimes, "no attempts"}, Case{SStartTower::NoItem, "no ticket"},
        Case{SStartTower::Success, ""}}) {
    SCOPED_TRACE(c.result);
    TowerEvent::OnStartTower.Raise(c.result);
    Pump(1);
    EXPECT_EQ(Said(), c.said.empty() ? Lines{} : Lines{S(c.said)});
  }
  // None of the answers closes the panel, not even the successful one.
  EXPECT_TRUE(panel->IsShow());
}

TEST_F(NewTowerPanelTest, TheRewardEntryTellsTheNextFloorsRewardOrTheTop) {
  P* panel = Show(4, 1, 0);  // three floors: the fourth is past the top
  Select(1);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("at the top")}));
  Hide(panel);
  // Shown again with floor 2, which has a row, so the same entry now tells a reward.
  Show(2, 1, 0);
  Select(1);
  DoubleTap();
  // The 30 is the fake role's level, and the text is built by the same helper, so the check is
  // about which values reach it and not about its wording.
  EXPECT_EQ(Said(), (Lines{S("passing gives:" + Utils::GetDropInfo(0, 30, true, true, true))}));
}

TEST_F(NewTowerPanelTest, TheOwnPlaceIsSaidOrThatThereIsNone) {
  Show(2, 1, 0);
  Said();
  // A place of 0 stands for not being ranked; any real place, such as 7, is spoken as a number.
  TowerEvent::OnMyNewtowerRank.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("not ranked")}));
  TowerEvent::OnMyNewtowerRank.Raise(7);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("you are no" + N(7))}));
}

TEST_F(NewTowerPanelTest, TheRankingGoesByPagesAndAlwaysOpensAtItsFirst) {
  P* panel = Show(2, 1, 0);
  Said();
  Ranking(0);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("nobody ranked")}));
  // An empty ranking is only spoken. The panel stays in its menu, so there is no page without
  // lines to move on.
  EXPECT_EQ(panel->Stage(), P::Menu::Menu);
  Ranking(25);
  Pump(1);
  EXPECT_EQ(panel->Stage(), P::Menu::RankList);
  // Twenty-five lines at ten a page make three pages, the last with five lines.
  EXPECT_EQ(panel->PageNum(), 3);
  // The shown line has plain digits, while the same line is spoken with number texts and the page
  // in front.
  EXPECT_EQ(panel->Shown().front(), "no1,r1,floor 39");
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + "no" + N(1) + ",r1,floor " + N(39))}));
  Go(D::Left, 2);
  Go(D::Left, 2);
  // Pages count from 0, so two turns from the first reach index 2. Its first line is 2 * 10 + 1 =
  // 21, at floor 40 - 21 = 19.
  EXPECT_EQ(panel->Page(), 2);
  EXPECT_EQ(Said().back(), S(ProjectUtils::GetPageTips(2) + "no" + N(21) + ",r21,floor " + N(19)));
  // Turning past the end only speaks the notice; the page does not wrap round to the first.
  Go(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // Back to the menu and a shorter ranking: its first page.
  Go(D::Up);
  EXPECT_EQ(panel->Stage(), P::Menu::Menu);
  Said();
  // Four lines fill a single page. The index 2 left from the longer ranking would point past it,
  // so opening a ranking has to set the page back to 0.
  Ranking(4);
  Pump(1);
  EXPECT_EQ(panel->Page(), 0);
  EXPECT_EQ(panel->PageNum(), 1);
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + "no" + N(1) + ",r1,floor " + N(39))}));
}

}  // namespace new_tower_panel_test
