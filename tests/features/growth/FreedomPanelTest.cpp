// The vein panel on the fake speech engine against the scripted game server: the list spoken
// entry by entry, the break entry in its three states, the local refusals that send nothing,
// the requests sent, the results spoken while double taps and swipes wait, the list rebuilt at
// the end of each result (also when the result speech was refused) and the confirm page.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/growth/FreedomPanel.h"
#include "features/growth/GrowthModule.h"
#include "features/growth/VeinMgr.h"
#include "hub/IBag.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"

namespace freedom_panel_test {

namespace {

using engine::SwipeDirection;
using growth::FreedomPanel;
using growth::VeinMgr;
using Menu = FreedomPanel::Menu;
using namespace vein::msg;
using Lines = std::vector<std::string>;
using PT = cfg::PropType;

// The path starts at this source file and goes three directories up from tests/features/growth, so
// the layouts come from data/sample/layouts of the same source tree.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kStone = 900, kJade = 901;

// Counts are looked up before they are read, because operator[] on a map would insert the missing
// id. An item that was never put in the bag counts as 0, which is the state each test starts from.
struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> counts;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
};

// The unit is what one level adds, so the total the list speaks is unit times level: 20 per level
// at level 2 gives 40. The limit is the level at which the vein can no longer be raised.
cfg::VeinCfg Vein(int type, const char* vein, const char* prop, int unit, int item, int limit) {
  cfg::VeinCfg r;
  r.propType = type;
  r.veinName = vein;
  r.propName = prop;
  r.unitProp = unit;
  r.needitem = item;
  r.levelLimit = limit;
  return r;
}

// The factor k scales all seven bonuses, and the seven base numbers differ from one another. Two
// properties swapped in the prompt, or the wrong row picked, therefore change the expected text.
cfg::VeinBreakCfg Break(int id, int breakLevel, int k) {
  cfg::VeinBreakCfg r;
  r.id = id;
  r.breakLevel = breakLevel;
  r.hp = 100 * k, r.patk = 20 * k, r.matk = 21 * k, r.pdef = 15 * k, r.mdef = 16 * k;
  r.xuanatk = 10 * k, r.xuandef = 11 * k;
  return r;
}

class FreedomPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    growth::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FreedomPanel.json", dir / "package",
                                           &className, &error))
        << error;
    using P = FreedomPanel;
    // The explanation text starts with a space because it is appended to its entry's label: "about
    // veins" and " rules" are spoken as "about veins rules".
    SetStrings({{P::TTS_VEIN_EXPLAIN_INFO, " rules"},
                {P::TTS_VEIN_NO_MAXLEVEL, "{0} level {1} {2} per {3} now {4} costs {5}"},
                {P::TTS_VEIN_MAXLEVEL, "{0} level {1} {2} per {3} now {4} top"},
                {P::TTS_ITEM_NOTENOUGH, "lacks {0}"},
                {P::TTS_PROP_ADD, "{0} up {1}"},
                {P::TTS_ONEKEY_VEIN, "raise all"},
                {P::TTS_IS_ONEKEY, "raise all?"},
                {P::TTS_VEIN_EXPLAIN, "about veins"},
                {P::TTS_HAS_MAXLEVEL, "at the top"},
                {P::TTS_UPLEVEL_SUCCESS, "raised "},
                {P::TTS_ALL_VEIN_MAXLEVEL, "all at top"},
                {P::TTS_ALL_NOITEM, "items low"},
                {P::TTS_ONKEY_SUCCESS, "all raised"},
                {P::TTS_BREAK_REWARD, "break: "},
                {P::TTS_BREAK_PROP_ADD, "{0} {1};"},
                {P::TTS_BREAK_NEXT, "next at {0}"},
                {P::TTS_BREAK_NONE, "none yet "},
                {P::TTS_HP, "hp"},
                {P::TTS_PHY_ATK, "patk"},
                {P::TTS_MAG_ATK, "matk"},
                {P::TTS_PHY_DEF, "pdef"},
                {P::TTS_MAG_DEF, "mdef"},
                {P::TTS_XUAN_ATK, "xatk"},
                {P::TTS_XUAN_DEF, "xdef"}});
    // The constants are static and outlive the test, so their values are kept here and put back in
    // TearDown.
    savedTouch = cfg::Consts::TOUCH_MIN_TIME;
    savedDelay = cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG;
    // The limit is in milliseconds: the default swipe of 0.05 s passes, and one of 0.8 s is too
    // long to count.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // With 0 here the tests expect no repeated prompt, so the spoken lines can be compared
    // exactly. The test of the repeat sets its own delay.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The limits fit the levels given at the end of SetUp: ren starts at level 1 of 3 and can be
    // raised, du starts at 2 of 2 and is already at its top.
    cfg::VeinCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::VeinCfg>{Vein(PT::Health, "ren", "hp", 20, kStone, 3),
                                  Vein(PT::PhysicalAttack, "du", "patk", 4, kJade, 2)}));
    // The row ids (5, 9) differ from the break levels (10, 20), so a prompt that mixed the two up
    // would name a wrong goal.
    cfg::VeinBreakCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::VeinBreakCfg>{Break(5, 10, 1), Break(9, 20, 2)}));
    cfg::ItemCfg stone, jade;
    stone.id = kStone, stone.name = "stone";
    jade.id = kJade, jade.name = "jade";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{stone, jade}));
    bag.emplace();
    // The manager is a singleton, so what an earlier test left in it is cleared before it is
    // initialised again.
    Mgr().Reset();
    Mgr().Init();
    // The connection manager reads the message list when it is made: made again with the
    // growth's families (the veins' among them) in it.
    online::AllMsgs::AddFamily(&growth::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    SVeinTypeLevel levels;
    levels.maptypelevel = {{PT::Health, 1}, {PT::PhysicalAttack, 2}};
    Mgr().OnSVeinTypeLevel(levels);
  }

  void TearDown() override {
    Mgr().Reset();
    bag.reset();
    for (auto reset : {&cfg::VeinCfg::Reset, &cfg::VeinBreakCfg::Reset, &cfg::ItemCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = savedTouch;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = savedDelay;
    PanelTest::TearDown();
  }

  // The login request is awaited here and taken off the stream. Otherwise it would turn up in the
  // first check of the sent frames, where several tests expect an empty list.
  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  static VeinMgr& Mgr() { return VeinMgr::Instance(); }
  void Show() {
    ViewManager::GetInstance().ShowView<FreedomPanel>();
    Pump();
  }
  FreedomPanel* Panel() { return ViewManager::GetInstance().GetView<FreedomPanel>(); }
  bool ListShown() {
    engine::SceneObject* list = Panel()->Owner().Find("m_list");
    return list != nullptr && list->ActiveSelf();
  }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) Swipe(SwipeDirection::Right);
  }
  // Runs the message's own handler on a copy, without the socket, then pumps one frame so that the
  // panel has reacted before the test looks at it.
  template <class M>
  void Deliver(const M& m) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(1);
  }

  // The frames the client sent since the last check (type ids in order), up to a fence.
  std::vector<std::int32_t> Sent() {
    return testsupport::TypesOf(testsupport::FramesBefore(server, SVeinBreak{}));
  }

  // Spoken numbers pass through this conversion, while the entries shown on screen keep plain
  // digits. Expected speech must therefore use N() and expected screen text must not.
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Level 3 is ren's limit in the table of SetUp, so the text changes there: level 2 gives "now 40
  // costs stone", level 3 gives "now 60 top". The two must be changed together.
  static std::string Ren(int level) {
    return "ren level " + N(level) + " hp per " + N(20) + " now " + N(20 * level) +
           (level < 3 ? " costs stone" : " top");
  }
  static std::string Du() {
    return "du level " + N(2) + " patk per " + N(4) + " now " + N(8) + " top";
  }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
  int savedTouch = 0, savedDelay = 0;
};

TEST_F(FreedomPanelTest, TheListSpeaksEachVeinThenRaiseAllTheBreakAndTheExplanation) {
  Show();
  EXPECT_EQ(Said(), (Lines{S(Ren(1))}));
  // The shown explanation entry is the bare label; the rules are added in the spoken form alone.
  EXPECT_EQ(Panel()->ShownEntries(),
            (Lines{"ren level 1 hp per 20 now 20 costs stone", "du level 2 patk per 4 now 8 top",
                   "raise all", "break: none yet next at 10", "about veins"}));
  Step(4);
  EXPECT_EQ(Said(), (Lines{S(Du()), S("raise all"), S("break: none yet next at " + N(10)),
                           S("about veins rules")}));  // the last entry adds the explanation
  // The selection is on the last entry, index 4, and has to stay there. The swipe left then lands
  // on 3, which would not be so if the step right had gone round to 0.
  Step(1);                                             // the list does not wrap
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Panel()->SelectedIndex(), 3);
  DoubleTap();  // the break entry does nothing
  Swipe(SwipeDirection::Right);
  DoubleTap();  // nor does the explanation
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  Said();
  Swipe(SwipeDirection::Up, 0.8f);  // too long: nothing
  EXPECT_TRUE(Panel()->IsShow());
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

// The reached break is set before each showing, since the entries are built when the panel opens.
// The closing swipe up makes the next Show build them again.
TEST_F(FreedomPanelTest, TheBreakEntryNamesTheReachedBonusAndTheNextGoal) {
  struct Case {
    int reached;
    std::string spoken;
  };
  auto parts = [](int k) {
    return "hp " + N(100 * k) + ";patk " + N(20 * k) + ";matk " + N(21 * k) + ";pdef " + N(15 * k) +
           ";mdef " + N(16 * k) + ";xatk " + N(10 * k) + ";xdef " + N(11 * k) + ";";
  };
  // The value is a row id and not a level. Id 5 gives the bonus of k = 1 and names the next row's
  // level, 20; id 0 has no row and points to the first one, 10.
  const Case cases[] = {{0, "break: none yet next at " + N(10)},
                        {5, "break: " + parts(1) + "next at " + N(20)},
                        {9, "break: " + parts(2)}};  // the last break: no next goal
  for (const Case& c : cases) {
    Mgr().SetBreakLevelId(c.reached);
    Show();
    EXPECT_EQ(Panel()->SpokenEntries()[3], c.spoken) << c.reached;
    Swipe(SwipeDirection::Up);
  }
}

TEST_F(FreedomPanelTest, RaisingOneVeinChecksItsLimitAndItemBeforeSending) {
  Show();
  Said();
  DoubleTap();  // ren, level 1 of 3, no stone
  EXPECT_EQ(Said(), (Lines{S("lacks stone")}));
  Swipe(SwipeDirection::Right);
  // Du gets its jade here so that the refusal that follows can come from the level limit alone and
  // not from a missing item.
  bag.value()->counts = {{kJade, 5}};
  Said();
  DoubleTap();  // du is at its limit
  EXPECT_EQ(Said(), (Lines{S("at the top")}));
  // Checked before the successful request, so that it covers both refusals: neither may reach the
  // server.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  Swipe(SwipeDirection::Left);
  // One stone is the boundary: it must be enough for one raise.
  bag.value()->counts = {{kStone, 1}};  // exactly one
  DoubleTap();
  auto up = server.Expect<CUplevelVein>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->proptype, PT::Health);
}

// Two levels of 20 hp are spoken as 40, and level 1 + 2 = 3 is ren's limit. The refusal at the end
// shows that the manager's new level is used, since nine stones are still in the bag.
TEST_F(FreedomPanelTest, AResultIsSpokenWhileGesturesWaitAndTheListIsRebuiltAtItsEnd) {
  bag.value()->counts = {{kStone, 9}};
  Show();
  Said();
  SUpLevelVein m;
  m.proptype = PT::Health;
  m.addlevel = 2;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S("raised hp up " + N(40) + ",")}));
  EXPECT_FALSE(Panel()->CanDouble());
  DoubleTap();                // ignored while the result is spoken
  Swipe(SwipeDirection::Up);  // so is a swipe
  EXPECT_TRUE(Panel()->IsShow());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  EXPECT_EQ(Said(), Lines{});
  // The end of the speech is what unlocks the gestures and rebuilds the list; until then the panel
  // stays as it was.
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Said(), (Lines{S(Ren(3))}));  // rebuilt from the new level
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("at the top")}));
}

TEST_F(FreedomPanelTest, ARefusedResultSpeechDoesNotLockThePanel) {
  bag.value()->counts = {{kStone, 9}};
  Show();
  Said();
  // While a speech of the highest priority runs, both the result and the prompt after it are
  // refused. No end of speech will then come for the result, so the panel has to unlock without
  // it.
  tts->Synthesis("urgent", engine::SpeechPriority::Most);
  SUpLevelVein m;
  m.proptype = PT::Health;
  m.addlevel = 1;
  Deliver(m);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech:most] urgent", "[speech refused] raised hp up " + N(20) + ",",
                           "[speech refused] " + Ren(2)}));
  EXPECT_TRUE(Panel()->CanDouble());
  DoubleTap();
  auto up = server.Expect<CUplevelVein>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->proptype, PT::Health);
}

TEST_F(FreedomPanelTest, AShowDuringAResultStartsUnlockedAndTheOldEndChangesNothing) {
  bag.value()->counts = {{kStone, 9}};
  Show();
  SUpLevelVein m;
  m.proptype = PT::Health;
  m.addlevel = 1;
  Deliver(m);
  Panel()->Hide();
  Pump(1);
  Said();
  // Exactly one prompt is expected. If the end of the interrupted result still had its effect, the
  // list would be rebuilt and spoken a second time.
  Show();  // its prompt cuts the result off
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(Ren(2))}));
  EXPECT_TRUE(Panel()->CanDouble());
  DoubleTap();
  auto up = server.Expect<CUplevelVein>();
  ASSERT_TRUE(up);
}

TEST_F(FreedomPanelTest, RaisingAllVeinsAsksFirstAndSpeaksTheServersAnswer) {
  Show();
  Step(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Confirm);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Said(), (Lines{S("raise all?")}));
  Swipe(SwipeDirection::Right);  // the list is hidden: nothing
  EXPECT_EQ(Said(), Lines{});
  // Leaving the confirm page sends nothing and selects the entry it was opened from, not the first
  // one.
  Swipe(SwipeDirection::Up);  // back to the list at its entry
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Said(), (Lines{S("raise all")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});

  struct Case {
    bool maxlevel, itemlow;
    std::map<std::int32_t, std::int32_t> added;
    std::string said;
  };
  // The top-level flag wins over the item flag and over the levels that came with it. Without
  // flags the gains are read from the map: 1 level of hp is 20, and a gain of 0 is still spoken.
  const Case cases[] = {
      {true, true, {{PT::Health, 1}}, "all at top"},
      {false, true, {}, "items low"},
      {false,
       false,
       {{PT::Health, 1}, {PT::PhysicalAttack, 0}},
       "all raised,hp up " + N(20) + ",patk up " + N(0) + ","},
      {false, false, {}, "all raised,"},
  };
  // Each round ends on the list with "raise all" selected, which is where the next round's first
  // double tap must start.
  for (const Case& c : cases) {
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::Confirm);
    Said();
    DoubleTap();
    EXPECT_EQ(Sent(), std::vector<std::int32_t>{CAllUplevelVein::TYPE});
    SAllUpLevelVein m;
    m.maxlevel = c.maxlevel;
    m.itemlow = c.itemlow;
    m.maptypeaddlevel = c.added;
    Deliver(m);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    DoubleTap();  // ignored until the speech ends
    EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Said(), (Lines{S("raise all")}));
  }
}

// The prompt comes again after the silence, but never over a result that is being spoken.
TEST_F(FreedomPanelTest, ThePromptRepeatsAfterTheSilenceButNotDuringAResult) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  Show();
  Said();
  // The delay of 2000 ms is counted from the last prompt, so 2.5 s later it has just run out.
  Clock().SetReal(Panel()->LastTipsTime() + 2.5);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S(Ren(1))}));
  SUpLevelVein m;
  m.proptype = PT::Health;
  m.addlevel = 1;
  Deliver(m);
  Said();
  // Sixty seconds is far beyond the delay. Silence here shows that the running result holds the
  // repeat back, and not that the time was too short.
  Clock().SetReal(Panel()->LastTipsTime() + 60);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S(Ren(2))}));
}

TEST_F(FreedomPanelTest, ASwipeDownClosesEveryPanel) {
  Show();
  Said();
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace freedom_panel_test
