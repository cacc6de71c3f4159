// The formation panel on the fake speech engine against the scripted game server: its menus
// walked with scripted gestures, the lines spoken in order, the local refusals that send
// nothing, the requests sent, the server's answers spoken, and the paging of the eye list.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "features/battle/BattleModule.h"
#include "features/battle/ZhenFaMgr.h"
#include "features/battle/ZhenFaPanel.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"

namespace zhen_fa_panel_test {

namespace {

using battle::ZhenFaMgr;
using battle::ZhenFaPanel;
using engine::SwipeDirection;
using Menu = ZhenFaPanel::Menu;
using namespace zhenfa::msg;
using Lines = std::vector<std::string>;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kStone = 900, kJade = 901;

struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> counts;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
};

// Each id asked for is owned, at level 20 and step 3. Combat is the id plus 0.4, so the panel has
// a fraction to drop: 403.4 is spoken as 403.
struct FakeBuddies : hub::IBuddies {
  std::vector<int> order{402, 403};
  std::optional<BuddyInfo> GetBuddyInfo(int id) override { return BuddyInfo{id, 1, 20, 3}; }
  std::vector<int> GetBuddiesCfgIdList() override { return order; }
  double GetBuddyCombat(int id, int, int, int) override { return id * 1.0 + 0.4; }
  std::string DefendTypeName(int kind, bool) override { return kind == 1 ? "ice" : "fire"; }
};

// Health is ten times the level, so a spoken hp tells which row it was read from: 20 means level
// 2. Each row costs 2 stones and 1 jade.
cfg::ZhenYanUpgradeCfg Eye(int id, int eye, int level, int kind = 0) {
  cfg::ZhenYanUpgradeCfg r;
  r.id = id;
  r.zhenyanid = eye;
  r.level = level;
  r.buddyType = kind;
  r.addHp = level * 10;
  r.needItemCfgId1 = kStone;
  r.needItemNum1 = 2;
  r.needItemCfgId2 = kJade;
  r.needItemNum2 = 1;
  return r;
}

class ZhenFaPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    battle::RegisterViews(views);
    std::string className, error;
    // A failed build ends SetUp, and gtest then skips the test body but still runs TearDown, where
    // resetting the empty optionals does nothing.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ZhenFaPanel.json", dir / "package",
                                           &className, &error))
        << error;
    using P = ZhenFaPanel;
    // {0} in the eye lines is the place in the list, not the eye's id: eye 11 is spoken as eye 1.
    // A template may leave out numbered parts, as the eye line takes {6} and skips {2} to {5}.
    SetStrings({{P::TTS_ZHENFA_INFO, "{0} level {1} {2}"},
                {P::TTS_ZHENFA_PLAY, "how to play"},
                {P::TTS_ZHENFA_PLAYEXPLAIN, "the rules"},
                {P::TTS_USEZHENFA, "use"},
                {P::TTS_ZHENYANUPGRADE, "raise eyes"},
                {P::TTS_ADDBUDDY, "place buddies"},
                {P::TTS_CHECK_ZHENFA_PROP, "counters"},
                {P::TTS_ZHENYAN_INFO, "eye {0} level {1} hp {6} costs {7} {8} {9} {10}"},
                {P::TTS_ZHENYAN_INFO_MAX, "eye {0} level {1} hp {6} top"},
                {P::TTS_ZHENYANUPGRADE_ITEMISLOW, "needs {0} {1} {2} {3}"},
                {P::TTS_ZHENYANUPGRADE_SUCCESS, "raised {0}"},
                {P::TTS_ZHENYANUPGRADE_LEVELLIMIT, "formation level {0} first"},
                {P::TTS_ISUSING_ZHENFA, "in use already"},
                {P::TTS_USEZHENFA_ADDCOMBAT, "combat up {0}"},
                {P::TTS_USEZHENFA_REDUCECOMBAT, "combat down {0}"},
                {P::TTS_CANADD_BUDDY, "eye {0} {1} empty"},
                {P::TTS_HAVE_BUDDY, "eye {0} {1} holds {2}"},
                {P::TTS_ADDBUDDY_ADDCOMBAT, "placed up {0}"},
                {P::TTS_ADDBUDDY_REDUCECOMBAT, "placed down {0}"},
                {P::TTS_ZHENFA_EFFECT_ADD_REDUCE, "level {0} beats {1} loses to {2}"},
                {P::TTS_BUDDY_INFO, "{0} {1} level {2} step {3} power {4}"},
                {P::TTS_ZHENFA_LEVEL_NOTUSE, "not opened"},
                {P::TTS_ZHENFA_NO_EFFECT, "no effect"},
                {P::TTS_ZHENYAN_LEVEL_IS_ZERO, "eye closed"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"}});
    // Swipes are held to this limit in milliseconds: the helper's 0.05 s passes, and the 0.8 s
    // used in two tests does not.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<cfg::ZhenYanUpgradeCfg> eyes{Eye(1, 11, 0), Eye(2, 11, 1), Eye(3, 11, 2),
                                             Eye(4, 12, 0, 1), Eye(5, 12, 1, 1)};
    // Formation 3 has twelve eyes (ids 101..112) at level 1 of two rows each.
    for (int e = 0; e < 12; ++e) {
      eyes.push_back(Eye(6 + 2 * e, 101 + e, 0));
      eyes.push_back(Eye(7 + 2 * e, 101 + e, 1));
    }
    cfg::ZhenYanUpgradeCfg::Load(tools::TableWriter::Write(eyes));
    cfg::ZhenFaDescCfg d1, d2, d3;
    d1.id = 1, d1.name = "crane", d1.desc = "wide";
    d2.id = 2, d2.name = "snake", d2.desc = "long";
    d3.id = 3, d3.name = "star", d3.desc = "many";
    cfg::ZhenFaDescCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::ZhenFaDescCfg>{d1, d2, d3}));
    cfg::ZhenFaCfg f1, f2;
    // Of the pieces in "2,x,,0" only 2 names a formation, snake; a word, an empty piece and 0 have
    // to be passed over. The levels of both rows match the levels the formations are pushed with
    // below.
    f1.id = 1, f1.zhenfaid = 1, f1.zhenfalevel = 2, f1.counterids = "2,x,,0", f1.bycounterids = "3";
    f2.id = 2, f2.zhenfaid = 2, f2.zhenfalevel = 0, f2.counterids = "0", f2.bycounterids = "0";
    cfg::ZhenFaCfg::Load(tools::TableWriter::Write(std::vector<cfg::ZhenFaCfg>{f1, f2}));
    cfg::ItemCfg stone, jade;
    stone.id = kStone, stone.name = "stone";
    jade.id = kJade, jade.name = "jade";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{stone, jade}));
    cfg::BuddyCfg b402, b403;
    b402.id = 402, b402.name = "fox", b402.homeDefendType = 1;
    b403.id = 403, b403.name = "owl", b403.homeDefendType = 1;
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{b402, b403}));
    // The fakes are optionals so that they can be made after the base SetUp and dropped before the
    // base TearDown.
    bag.emplace();
    buddies.emplace();
    Mgr().Reset();
    Mgr().Init();
    // The connection manager reads the message list when it is made: made again with the
    // battle's families (the formations' among them) in it.
    online::AllMsgs::AddFamily(&battle::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    // Received out of order: formation 2 (level 0) first.
    SZhenFa push;
    // Crane is the one in use. Its eye 11 is at level 1 of 2 and can still rise, while eye 12 is
    // at its top and holds fox. The panel lists formations and eyes by id, whatever order they
    // came in.
    ZhenFaInfo a, b, c;
    a.zhenfaid = 2;
    a.zhenyanid2zhenfa[12] = ZhenYanInfo{12, 0, -1};
    b.zhenfaid = 1;
    b.zhenfalevel = 2;
    b.status = 1;
    b.zhenyanid2zhenfa[12] = ZhenYanInfo{12, 1, 402};
    b.zhenyanid2zhenfa[11] = ZhenYanInfo{11, 1, -1};
    c.zhenfaid = 3;
    c.zhenfalevel = 1;
    for (int e = 0; e < 12; ++e) c.zhenyanid2zhenfa[101 + e] = ZhenYanInfo{101 + e, 1, -1};
    push.zhenfainfos = {a, b, c};
    Mgr().OnSZhenFa(push);
  }

  void TearDown() override {
    Mgr().Reset();
    bag.reset();
    buddies.reset();
    for (auto reset : {&cfg::ZhenYanUpgradeCfg::Reset, &cfg::ZhenFaDescCfg::Reset,
                       &cfg::ZhenFaCfg::Reset, &cfg::ItemCfg::Reset, &cfg::BuddyCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // A failed ASSERT here returns from Connect only, so SetUp goes on, but gtest still skips the
  // test body. The login request is taken off the server here so that later checks see only what
  // the panel asked for.
  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  static ZhenFaMgr& Mgr() { return ZhenFaMgr::Instance(); }
  void Show() {
    ViewManager::GetInstance().ShowView<ZhenFaPanel>();
    Pump();
  }
  // The view stays with the view manager after it closes, so tests can still ask IsShow of it.
  ZhenFaPanel* Panel() { return ViewManager::GetInstance().GetView<ZhenFaPanel>(); }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  // The tap is at the same spot in each test; what it picks is the entry the swipes last moved to.
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Delivers a server reply to its handlers, as the connection's drain does.
  template <class M>
  void Deliver(const M& m) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(1);
  }

  // The frames the client sent since the last check (type ids in order), up to a fence.
  std::vector<std::int32_t> Sent() {
    return testsupport::TypesOf(testsupport::FramesBefore(server, SZhenFaUpgrade{}));
  }

  // Expected numbers go through the speech formatting too, so the tests do not depend on how it
  // writes digits.
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  // Spoken lines carry this prefix in what Said returns; SpokenEntries gives the texts without it.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
  std::optional<testsupport::FakeProvider<hub::IBuddies, FakeBuddies>> buddies;
};

TEST_F(ZhenFaPanelTest, TheMenusSpeakTheirEntriesAndGoUpAndDown) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("crane level " + N(2) + " wide")}));
  // Three steps cross the other two formations and reach the extra entry after them, which speaks
  // the rules instead of opening a menu.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("snake level " + N(0) + " long"), S("star level " + N(1) + " many"),
                           S("how to play")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("the rules")}));
  Swipe(SwipeDirection::Right);  // wraps to the first formation
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ZhenFaIn);
  // Inside a formation the entries are use, raise eyes, place buddies and counters, in that order;
  // the tests count their swipes by it.
  Swipe(SwipeDirection::Right);
  DoubleTap();  // raise eyes: the eyes ascending, one below its top, one at it
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::UpgradeZhenYan);
  EXPECT_EQ(Panel()->SpokenEntries(),
            (Lines{"eye " + N(1) + " level " + N(1) + " hp " + N(10) + " costs " + N(2) +
                       " stone " + N(1) + " jade",
                   "eye " + N(2) + " level " + N(1) + " hp " + N(10) + " top"}));
  Swipe(SwipeDirection::Up, 0.8f);  // too long: nothing
  Swipe(SwipeDirection::Left);      // another direction: the list steps only
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::UpgradeZhenYan);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ZhenFaIn);
  Said();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ZhenFa);
  EXPECT_EQ(Said(), (Lines{S("crane level " + N(2) + " wide")}));  // its index kept
  // Up leaves one menu at a time, and on the first menu it closes the panel. The empty list below
  // shows that walking the menus makes no request.
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

// A swipe down closes the panel from a menu below the first, as it does everywhere.
TEST_F(ZhenFaPanelTest, ASwipeDownClosesThePanelFromAnyMenu) {
  Show();
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentMenu(), Menu::ZhenFaIn);
  Swipe(SwipeDirection::Down, 0.8f);  // too long: nothing
  EXPECT_TRUE(Panel()->IsShow());
  // Unlike up, which would go back to the first menu from here, down ends the whole panel in one
  // gesture.
  Swipe(SwipeDirection::Down);
  Pump();
  EXPECT_FALSE(Panel()->IsShow());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(ZhenFaPanelTest, UseChecksTheLevelAndSpeaksTheAnswers) {
  Show();
  Swipe(SwipeDirection::Right);  // snake, level 0
  DoubleTap();
  Said();
  DoubleTap();  // use
  EXPECT_EQ(Said(), (Lines{S("not opened")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Left);  // crane, in use already
  DoubleTap();
  Said();
  DoubleTap();
  // Crane is in use already, yet the request goes out: the panel refuses only level 0 by itself
  // and leaves this refusal to the server's IsUse answer.
  auto use = server.Expect<CUseZhenFa>();
  ASSERT_TRUE(use);
  EXPECT_EQ(use->zhenfaid, 1);
  struct Case {
    int result, diff;
    Lines said;
  };
  // Only a negative difference is spoken as a loss, and without its sign, so 0 counts as a gain.
  // Code 7 has no line and is met with silence. The menu stays the same after each answer.
  const Case cases[] = {{SUseZhenFa::IsUse, 0, {S("in use already")}},
                        {SUseZhenFa::Success, -120, {S("combat down " + N(120))}},
                        {SUseZhenFa::Success, 0, {S("combat up " + N(0))}},
                        {SUseZhenFa::LevelIsZero, 0, {S("not opened")}},
                        {7, 0, {}}};
  for (const Case& c : cases) {
    SUseZhenFa m;
    m.result = c.result;
    m.diffcombat = c.diff;
    m.newzhenfaid = 1;
    Deliver(m);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::ZhenFaIn);
  }
}

TEST_F(ZhenFaPanelTest, UpgradeChecksTheItemsAndRebuildsAfterTheSuccessSpeech) {
  Show();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  DoubleTap();  // eyes of crane
  Said();
  // One jade short is enough to refuse, and the line names the full cost of both items, not just
  // what is lacking.
  bag->operator->()->counts = {{kStone, 2}, {kJade, 0}};
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("needs " + N(2) + " stone " + N(1) + " jade")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  bag->operator->()->counts = {{kStone, 2}, {kJade, 1}};  // exactly enough
  DoubleTap();
  auto up = server.Expect<CZhenYanUpgrade>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->zhenfaid, 1);
  EXPECT_EQ(up->zhenyanid, 11);
  SZhenYanUpgrade m;
  // The level to reach is worked out from the formation, not taken from the answer: crane is at 2,
  // so 3 is spoken.
  m.result = SZhenYanUpgrade::LimitLevel;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S("formation level " + N(3) + " first")}));
  m.result = SZhenYanUpgrade::Success;
  m.zhenfaid = 1;
  m.zhenyanid = 11;
  m.zhenyanlevel = 2;
  m.addcombat = 40;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S("raised " + N(40))}));
  // The new eye list is spoken only once the success speech has ended. Eye 11 is now at level 2,
  // its last row, so its entry drops the costs and says top.
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("eye " + N(1) + " level " + N(2) + " hp " + N(20) + " top")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::UpgradeZhenYan);
}

TEST_F(ZhenFaPanelTest, PlacingABuddyOffersTheFittingOnesAndReturnsToTheEyes) {
  Show();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  DoubleTap();  // place buddies
  EXPECT_EQ(Panel()->SpokenEntries(),
            (Lines{"eye " + N(1) + " fire empty", "eye " + N(2) + " ice holds fox"}));
  Swipe(SwipeDirection::Right);
  DoubleTap();  // eye 12 holds fox: only owl is offered
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::SeclectBuddy);
  EXPECT_EQ(Panel()->SpokenEntries(),
            (Lines{"owl ice level " + N(20) + " step " + N(3) + " power " + N(403)}));
  Said();
  DoubleTap();
  auto add = server.Expect<CAddZhenYanBuddy>();
  ASSERT_TRUE(add);
  EXPECT_EQ(add->zhenyanid, 12);
  EXPECT_EQ(add->buddycfgid, 403);
  SAddZhenYanBuddy m;
  m.zhenfaid = 1;
  m.zhenyanid = 12;
  m.buddycfgid = 403;
  m.addcombat = -5;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S("placed down " + N(5))}));
  FinishSpeech();
  Pump(2);
  // After the speech the panel goes back to the eyes and stays on eye 12, which now holds owl
  // instead of fox.
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::SeclectProp);
  EXPECT_EQ(Said(), (Lines{S("eye " + N(2) + " ice holds owl")}));
}

TEST_F(ZhenFaPanelTest, TheCounterEntrySkipsPiecesThatNameNoFormation) {
  Show();
  DoubleTap();
  for (int i = 0; i < 3; ++i) Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  // Each name is followed by its own comma, hence the one that ends the line.
  EXPECT_EQ(Said(), (Lines{S("level " + N(2) + " beats snake, loses to star,")}));
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Right);  // snake: its level-0 row
  DoubleTap();
  for (int i = 0; i < 3; ++i) Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  // With 0 in both columns neither list has a name, so a line of its own is spoken instead of the
  // template with blanks.
  EXPECT_EQ(Said(), (Lines{S("no effect")}));
}

TEST_F(ZhenFaPanelTest, EyesPastTheFirstTenArePaged) {
  Show();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // star, twelve eyes
  DoubleTap();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  // SpokenEntries holds all twelve eyes; paging only moves the position within them, ten to a
  // page.
  EXPECT_EQ(Panel()->SpokenEntries().size(), 12u);
  Said();
  // With 2 as the last argument a swipe turns pages, and the directions are the reverse of single
  // steps: right goes back and left goes on.
  engine::Gestures::Instance().Swipe(SwipeDirection::Right, 0.05f, 2);  // previous page
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  engine::Gestures::Instance().Swipe(SwipeDirection::Left, 0.05f, 2);  // next page
  Pump(1);
  // Pages count from 0, so this is the second one. It opens on entry 11, which is eye 111, and
  // holds just one more.
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("eye " + N(11) + " level " + N(1) + " hp " + N(10) + " top")}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("eye " + N(12) + " level " + N(1) + " hp " + N(10) + " top")}));
  engine::Gestures::Instance().Swipe(SwipeDirection::Left, 0.05f, 2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
}

}  // namespace

}  // namespace zhen_fa_panel_test
