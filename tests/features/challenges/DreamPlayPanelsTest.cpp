// The dream plot and game-over panels on the fake speech engine: the plot's branches without
// those named "-1", a choice sent by its place in the plot's branch list (read by a scripted
// server on 127.0.0.1) and the panel closed by the server's confirmation, a spot without a plot
// or a plot without branches; the game-over pop-up through the real pop-up queue, its title and
// outcome with the play's name, the hide when the speech ends and at once when it is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/DreamAchievePanel.h"
#include "features/challenges/DreamBranchPanel.h"
#include "features/challenges/DreamGameoverPanel.h"
#include "features/challenges/DreamLevelPanel.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "features/challenges/DreamPanel.h"
#include "features/challenges/DreamPlayEvent.h"
#include "features/challenges/DreamShopPanel.h"
#include "hub/DreamEvent.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace dream_play_panels_test {

namespace {

using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using namespace dream::msg;
using L = DreamLevelPanel;
using A = DreamAchievePanel;
using M = DreamPanel;

// Climbs from this source file to the root of the tree, so the test finds the layouts from
// whichever directory it is started.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// The two plots and the play have tables loaded in SetUp. An id beside them, such as kPlot + 5,
// has no row and serves as the spot without a plot.
constexpr int kPlot = 90, kBare = 91, kPlay = 7;

// Reports a role that is ready and under control, so nothing that asks these hub interfaces is
// held back. Currency names carry "spoken" or "shown" to tell which form a panel requested.
struct Free : hub::IRole, hub::IWorld, hub::ITrade {
  std::string GetCurrencyType(int currency, bool tts) override {
    return std::string(tts ? "spoken" : "shown") + "coin" + std::to_string(currency);
  }
  bool IsReady() override { return true; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
};

// Sets the name alone, since the name decides whether the branch is offered: "-1" leaves it out.
cfg::PlotBranch Branch(std::string name) {
  cfg::PlotBranch b;
  b.branchName = std::move(name);
  return b;
}

// The form in which Said() returns a spoken line; expected texts are wrapped in it before the
// comparison.
std::string S(const std::string& s) {
  return "[speech] " + s;
}

// Loads small tables for all six panels and starts a new dream manager for each test. The helpers
// then feed server messages first and show the panel afterwards, because a panel takes its first
// list from what the manager already holds.
class DreamPlayPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterDreamViews(views);
    std::string className, error;
    for (const char* layout :
         {"DreamBranchPanel.json", "DreamGameoverPanel.json", "DreamShopPanel.json",
          "DreamLevelPanel.json", "DreamAchievePanel.json", "DreamPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    ui::detail::UseViewClass(ui::ViewTypeOf<DreamLevelPanel>());
    // Half a second as the usual touch time. The test of the refreshed offer swipes for 0.75 s,
    // one and a half times this, so the two values belong together.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Some entries join several of these strings. The recovery, for example, is "heal {0}" with
    // 20% followed by " hp {0}" with 5000, shown as "heal 20% hp 5000".
    SetStrings({{DreamBranchPanel::TTS_DO_NOT_HAVE, "none"},
                {DreamGameoverPanel::TTS_DREAM_TITLE, "dream over:"},
                {DreamGameoverPanel::TTS_DREAM_VICTORY, "{0} won"},
                {DreamGameoverPanel::TTS_DREAM_LOSE, "{0} lost"},
                {DreamShopPanel::TTS_SHOP_WARITEM_INFO, "{0} {1}{2} {3}"},
                {DreamShopPanel::TTS_BUY_SUCCESS, "bought"},
                {DreamShopPanel::TTS_CURRENCY_LOW, "short of {0}"},
                {DreamShopPanel::TTS_MAX_NUM, "at the most"},
                {DreamShopPanel::TTS_CONFIRM_BUY, "pay {0}{1} for {2}?"},
                {DreamShopPanel::TTS_TIP_DREAMCOINT, "coins {0}"},
                {DreamShopPanel::TTS_NO_CANBUY, "nothing on sale"},
                {L::TTS_SKILL_TIP, "level {0} skills:"},
                {L::TTS_WARITEM_TIP, "level {0} items:"},
                {L::TTS_SKILL_INFO, "{0} lv{1} {2}"},
                {L::TTS_WARITEM_INFO, "{0} {1}"},
                {L::TTS_DREAMCOIN, "{0} coins"},
                {L::TTS_REFRESH_GOLD, "new offer {0}"},
                {L::TTS_CONFIRM_COSTGOLD, "pay {0} gold?"},
                {L::TTS_SKILL_SUCCESS, "got {0} lv{1}"},
                {L::TTS_WARITEM_SUCCESS, "got {0}"},
                {L::TTS_DREAMCOIN_SUCCESS, "got {0} coins"},
                {L::TTS_FRESH_NOGOLD, "no gold"},
                {L::TTS_FRESH_NOTIMES, "no offers left"},
                {L::TTS_FRESH_RECOVER_HP, "heal {0}"},
                {L::TTS_CUR_HP, " hp {0}"},
                {L::TTS_NOT_SELECT_HP, "heal from level 2"},
                {L::TTS_RESURGENCE_TIP, "dead:"},
                {L::TTS_YES_RESURGENCE_ITEM, "revive with {0} {1}"},
                {L::TTS_NOT_RESURGENCE, "stay dead"},
                {L::TTS_RESURGENCE_SUCCESS, "revived"},
                {L::TTS_RESURGENCE_NOITEM, "no revive item"},
                {L::TTS_SELECT_NO_RESURGENCE, "chose death"},
                {L::TTS_NO_RESURGENCE_TIMES, "no revives left"},
                {M::TTS_MY_PROP, "props"},
                {M::TTS_MY_SKILL, "skills"},
                {M::TTS_BAG, "bag"},
                {M::TTS_LEAVEDREAM, "leave"},
                {M::TTS_MY_BASE_PROP, "base"},
                {M::TTS_MY_SPECIAL_PROP, "special"},
                {M::TTS_NO_SPECIAL_PROP, "no special"},
                {M::TTS_NO_SKILL, "no skills"},
                {M::TTS_NO_WARITEM, "empty bag"},
                {M::TTS_SKILL_INFO, "{0} lv{1} {2}"},
                {M::TTS_WARITEM_INFO, "{0} x{1} {2} {3}"},
                {M::TTS_DREAM_BASEPROP, "base:"},
                {M::TTS_DREAM_SPEPROP, "special:"},
                {M::TTS_CONFIRM_LEAVE, "leave the dream?"},
                {A::TTS_CANREWARD_DREAMACHIEVE, "to claim"},
                {Utils::TTS_DROP_SILVER, " silver"},
                {A::TTS_NOFINISH_DREAMACHIEVE, "to finish"},
                {A::TTS_DREAMACHIEVE_CANREWARD_INFO, "{0} {1} reward[{2}]"},
                {A::TTS_DREAMACHIEVE_NOFINISH_INFO, "{0} {1}"},
                {A::TTS_DOUBLE_REWARD, " tap"},
                {A::TTS_NOT_CANREWARD, "nothing to claim"},
                {A::TTS_NOT_NOFINISH, "all finished"},
                {ProjectUtils::TTS_PAGE, "page {0}:"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"}});
    // The same object stands behind all three providers; each provider registers it for one
    // interface.
    free = std::make_shared<Free>();
    role.emplace(testsupport::kUse, free);
    world.emplace(testsupport::kUse, free);
    trade.emplace(testsupport::kUse, free);
    std::vector<cfg::DreamItemCfg> items;
    // Eleven items at one price: one more than a page of ten holds, so the shop test gets a second
    // page with a single entry.
    for (int id = 1; id <= 11; ++id) {
      cfg::DreamItemCfg item;
      item.id = id;
      item.itemName = "w" + std::to_string(id);
      item.desc = "d";
      item.price = 3;
      item.currencyType = 9;
      items.push_back(item);
    }
    cfg::DreamItemCfg::Load(tools::TableWriter::Write(items));
    cfg::DreamPlotCfg plot;
    plot.id = kPlot;
    // The unnamed branch lies between the other two, so that "right" is second in the shown list
    // but has index 2 in the plot. With it at the end, the two ways of counting could not be told
    // apart.
    plot.branchList = {Branch("left"), Branch("-1"), Branch("right")};
    cfg::DreamPlotCfg bare;
    bare.id = kBare;
    // A plot that exists but has nothing left to offer once "-1" is dropped, which differs from a
    // plot without a row.
    bare.branchList = {Branch("-1")};
    cfg::DreamPlotCfg::Load(tools::TableWriter::Write(std::vector<cfg::DreamPlotCfg>{plot, bare}));
    cfg::DreamPlayCfg play;
    play.id = kPlay;
    play.playName = "moon";
    // Parts of ten thousand: 2000 is shown as 20% in the recovery entry, and the 5000 below as 50%
    // in the offer to revive.
    play.freshRecoverHp = 2000;
    play.recoverHpPercent1 = 5000;
    cfg::DreamConstCfg consts;
    consts.id = 1;
    // The coins in one coin entry. The two prices below differ, 20 for skills and 30 for items, so
    // a new offer that used the wrong one would be noticed.
    consts.currencyNum = 15;
    consts.skillRefreshGold = 20;
    consts.itemRefreshGold = 30;
    cfg::DreamConstCfg::Load(tools::TableWriter::Write(std::vector<cfg::DreamConstCfg>{consts}));
    std::vector<cfg::DreamTrickCfg> tricks;
    // Twelve skills, 31 to 42, fill one page and start a second.
    for (int id = 31; id <= 42; ++id) {
      cfg::DreamTrickCfg t;
      t.id = id;
      t.name = "t" + std::to_string(id);
      t.desc = "hits";
      tricks.push_back(t);
    }
    cfg::DreamTrickCfg::Load(tools::TableWriter::Write(tricks));
    std::vector<cfg::DreamAchieveCfg> achieves;
    // Twelve achievements let a test put eleven on the claim list, for two pages, and still keep
    // one unfinished.
    for (int id = 1; id <= 12; ++id) {
      cfg::DreamAchieveCfg a;
      a.id = id;
      a.name = "a" + std::to_string(id);
      a.desc = "do";
      achieves.push_back(a);
    }
    cfg::DreamAchieveCfg::Load(tools::TableWriter::Write(achieves));
    cfg::PropTypeCfg hp, atk;
    // Property 2 is the hit points and 3 the attack. No other property gets a row, which the base
    // property test uses to have one left out.
    hp.propType = 2;
    hp.name = "hp";
    atk.propType = 3;
    atk.name = "atk";
    cfg::PropTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PropTypeCfg>{hp, atk}));
    cfg::DreamPlayCfg::Load(tools::TableWriter::Write(std::vector<cfg::DreamPlayCfg>{play}));
    // The manager is static, so it is cleared before it is set up again; otherwise the running
    // play of an earlier test would remain.
    DreamManager::Reset();
    challenges::DreamManagerInit();
  }

  // Clears the static tables loaded in SetUp, the manager and the events. A table that a single
  // test loads for itself is reset in that test.
  void TearDown() override {
    DreamManager::Reset();
    DreamPlayEvent::Reset();
    cfg::DreamPlotCfg::Reset();
    cfg::DreamPlayCfg::Reset();
    cfg::DreamItemCfg::Reset();
    cfg::DreamConstCfg::Reset();
    cfg::DreamTrickCfg::Reset();
    cfg::DreamAchieveCfg::Reset();
    DreamEvent::Reset();
    cfg::PropTypeCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    // Reverse order of creation, and ahead of the base fixture's own cleanup.
    trade.reset();
    world.reset();
    role.reset();
    PanelTest::TearDown();
  }

  // Needed just by tests that read the bytes a server receives. The others look at sent requests
  // through TakeSent() and NothingSent() without a connection.
  void Connect() { ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server)); }
  // The requests sent since the last read (a fence read back ends them).
  std::vector<testsupport::Frame> Frames() {
    SSelectPlot fence;
    return testsupport::FramesBefore(server, fence);
  }
  // The plot's id travels as the view's parameter. The returned panel may already be hidden again,
  // so a caller checks IsShow() and does not take a non-null pointer as proof that it opened.
  DreamBranchPanel* ShowPlot(std::any param) {
    ViewManager::GetInstance().ShowView<DreamBranchPanel>(-1, param);
    Pump(3);
    return ViewManager::GetInstance().GetView<DreamBranchPanel>();
  }
  // The running play's shop sells these, with 40 coins held.
  static void Selling(std::set<int> items) {
    SDreams all;
    all.dreaminfo[kPlay].hpPercent = 10000;
    all.dreaminfo[kPlay].dreamCoin = 40;
    all.dreaminfo[kPlay].shopWarItems = std::move(items);
    all.handle();
    SStartDream start;
    start.dreamPlayId = kPlay;
    start.handle();
  }
  // The running play at a dream level with 5000 of 10000 health; the level panel shown for a
  // choice of the skills 31 and 32 (or of no war items), or for the resurrection.
  static void Running(int level) {
    SDreams all;
    all.dreaminfo[kPlay].hpPercent = 5000;
    all.dreaminfo[kPlay].level = level;
    all.dreaminfo[kPlay].mapProperty = {{2, 10000}};
    all.handle();
    SStartDream start;
    start.dreamPlayId = kPlay;
    start.handle();
  }
  // The offer is fed before the panel is shown, so that its first list already has the skills. It
  // is a skill offer whatever the parameter, so an item choice shown this way finds no items. An
  // empty parameter opens the resurrection.
  L* ShowLevel(std::any param, std::map<int, int> skills = {{31, 2}, {32, 1}}) {
    SAgainFresh offer;
    offer.result = SAgainFresh::Success;
    offer.freshType = DreamFreshType::Skill;
    offer.freshSkillMap = std::move(skills);
    offer.handle();
    ViewManager::GetInstance().ShowView<L>(-1, param);
    Pump(3);
    return ViewManager::GetInstance().GetView<L>();
  }
  // The sets hold achievement ids. Both are moved into one message, so each call gives the two
  // lists together.
  A* ShowAchieves(std::set<int> canReward, std::set<int> noFinish) {
    SDreamAchieves all;
    all.canReward = std::move(canReward);
    all.noFinish = std::move(noFinish);
    all.handle();
    ViewManager::GetInstance().ShowView<A>();
    Pump(3);
    return ViewManager::GetInstance().GetView<A>();
  }
  // Plays the server's answer to a claim. The 2 silver are repeated by the test that compares the
  // spoken reward, so both must change together.
  void Claimed(int id) {
    SDreamAchieveGetReward m;
    m.achieveCfgId = id;
    m.dropInfo.silver = 2;
    m.handle();
    Pump(1);
  }
  // The running play with these properties, skills and war items; the dream map's menu shown.
  M* ShowMenu(DreamInfo info) {
    SDreams all;
    info.dreamPlayId = kPlay;
    all.dreaminfo[kPlay] = info;
    all.handle();
    SStartDream start;
    start.dreamPlayId = kPlay;
    start.handle();
    ViewManager::GetInstance().ShowView<M>();
    Pump(3);
    return ViewManager::GetInstance().GetView<M>();
  }
  // Call Selling() first; with nothing on sale the returned panel exists but is not shown.
  DreamShopPanel* ShowShop() {
    ViewManager::GetInstance().ShowView<DreamShopPanel>();
    Pump(3);
    return ViewManager::GetInstance().GetView<DreamShopPanel>();
  }
  // Feeds an answer even when no request is open, which lets a test empty the shop without walking
  // through each purchase.
  static void Bought(int result, int item) {
    SBuyWarItem m;
    m.result = result;
    m.itemId = item;
    m.handle();
  }
  // The spoken form of an item. Item 2 becomes "w2 ", the spoken 3, "spokencoin9" and " d", from a
  // price and a text that are the same for all items.
  static std::string Entry(int id) {
    return "w" + std::to_string(id) + " " + N(3) + "spokencoin9 d";
  }
  static std::string N(int n) { return Utils::GetNumberTTSText(n); }
  // Ends one round of a loop: the panel is hidden and the lines said so far are thrown away, so
  // the next round starts with nothing heard.
  void Hide(ui::View* panel) {
    panel->Hide();
    Pump(2);
    Said();
  }
  // Lasts 0.05 s, far below the usual touch time. One finger moves in a list or between levels,
  // two fingers turn its pages.
  void ListSwipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }

  std::shared_ptr<Free> free;
  std::optional<testsupport::FakeProvider<hub::IRole, Free>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Free>> world;
  std::optional<testsupport::FakeProvider<hub::ITrade, Free>> trade;
  testsupport::ScriptedGameServer server;
};

}  // namespace

TEST_F(DreamPlayPanelsTest, APlotOffersItsBranchesAndSendsTheChosenOneByItsPlace) {
  // The order and the content of the request are checked as bytes here, so a server has to be
  // connected before the first tap.
  Connect();
  DreamBranchPanel* panel = ShowPlot(kPlot);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Shown(), (Lines{"left", "right"}));
  EXPECT_EQ(Said(), (Lines{S("left")}));
  ListSwipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("right")}));
  // A second tap before the answer sends the choice again; "right" is third in the plot.
  DoubleTap();
  DoubleTap();
  auto frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  for (const auto& frame : frames) {
    EXPECT_EQ(frame.type, CSelectPlot::TYPE);
    // The body is the plot's id and the branch's place in the full list. "right" has place 2
    // there, counted from zero, although it is at place 1 among the shown branches.
    EXPECT_EQ(frame.body, testsupport::Ints({kPlot, 2}));
  }
  // Sending does not close the panel. It stays open until the confirmation, which is why the
  // second tap could send again.
  EXPECT_TRUE(panel->IsShow());
  SSelectPlot confirmed;
  confirmed.handle();
  Pump(1);
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(DreamPlayPanelsTest, ASpotWithoutAPlotOpensNothingAndAPlotWithoutBranchesSaysSo) {
  DreamBranchPanel* panel = ShowPlot(kPlot + 5);
  ASSERT_NE(panel, nullptr);
  // The plot id 95 has no row, so the view exists but withdraws without a word.
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(Said(), Lines{});
  panel = ShowPlot(kBare);
  EXPECT_EQ(Said(), (Lines{S("none")}));
  // A tap while "none" is being said has no branch to choose and must not send one.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  // The end of the speech is what closes the panel, so nothing closes before this call.
  FinishSpeech();
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(DreamPlayPanelsTest, TheGameOverSaysTheOutcomeWithThePlayAndHandsTheQueueOn) {
  // The queue must exist before the message arrives, since the pop-up is shown through it. It is
  // put on a hidden, persistent object of its own.
  ViewQueue* queue =
      &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
  struct Case {
    bool victory;
    std::string said;
  };
  // The second round also proves that the first released the queue; a pop-up still holding it
  // would keep the next one waiting.
  for (const Case& c : {Case{true, "dream over:moon won"}, Case{false, "dream over:moon lost"}}) {
    SCOPED_TRACE(c.said);
    SDreamGameover over;
    over.isVictory = c.victory;
    over.dreamPlayId = kPlay;
    over.handle();
    Pump(4);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    auto* panel = ViewManager::GetInstance().GetView<DreamGameoverPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShow());
    FinishSpeech();
    Pump(2);
    EXPECT_FALSE(panel->IsShow());
    // A hidden panel is not enough. The queue must have been told that the pop-up ended, or later
    // pop-ups would not get their turn.
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_TRUE(queue->IsEmpty());
  }
  // A speech refused for a more urgent line ends the pop-up at once.
  tts->Synthesis("urgent", TTSController::Most);
  Pump(1);
  SDreamGameover over;
  over.dreamPlayId = kPlay;
  over.handle();
  // No FinishSpeech() here: these frames alone must take the pop-up through showing, refusal and
  // hiding.
  Pump(6);
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(DreamPlayPanelsTest, AShopWithNothingOnSaleSaysSoAndOpensNothing) {
  // The play is running, so the silence of the shop comes from its empty stock and not from a
  // missing play.
  Selling({});
  DreamShopPanel* panel = ShowShop();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(Said(), (Lines{S("nothing on sale")}));
}

TEST_F(DreamPlayPanelsTest, AnItemIsConfirmedThenBoughtOnce) {
  Selling({1, 2});
  DreamShopPanel* panel = ShowShop();
  ASSERT_NE(panel, nullptr);
  // The first line joins the coins held, a comma, the page tip and the first item. Later moves in
  // the list speak the item alone.
  EXPECT_EQ(Said(), (Lines{S("coins " + N(40) + "," + ProjectUtils::GetPageTips(0) + Entry(1))}));
  ListSwipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Entry(2))}));
  DoubleTap();
  EXPECT_EQ(panel->Stage(), DreamShopPanel::Menu::Confirm);
  EXPECT_EQ(Said(), (Lines{S("pay " + N(3) + "spokencoin9 for w2?")}));
  // Up goes back to the list at the same entry.
  ListSwipe(D::Up);
  EXPECT_EQ(panel->Stage(), DreamShopPanel::Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S(Entry(2))}));
  DoubleTap();
  // The first tap asks for confirmation and the second sends. The third, further down, must send
  // nothing while the answer is awaited, or the item would be bought twice.
  DoubleTap();
  auto sent = testsupport::TakeSent<CBuyWarItem>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->itemId, 2);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  Said();
  // A refusal names the currency and keeps the item; the list comes back after the speech.
  Bought(SBuyWarItem::NoCurrency, 2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("short of spokencoin9")}));
  FinishSpeech();
  EXPECT_EQ(panel->Stage(), DreamShopPanel::Menu::Menu);
  EXPECT_EQ(panel->Shown().size(), 2u);
  // After an answer the list starts again at its first item, not at the one that was refused.
  // Stepping back with a swipe up, by contrast, kept the place.
  EXPECT_EQ(Said(), (Lines{S(Entry(1))}));
  // Bought: the item leaves the shop; the last one bought hides the panel.
  Bought(SBuyWarItem::Success, 2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("bought")}));
  FinishSpeech();
  // The bought item is gone from the manager's stock, so the list built after the speech has one
  // entry left.
  EXPECT_EQ(panel->Shown().size(), 1u);
  Said();
  Bought(SBuyWarItem::Success, 1);
  Pump(1);
  FinishSpeech();
  // With the last item sold there is no list to return to, and the end of the speech hides the
  // panel.
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(DreamPlayPanelsTest, ElevenItemsMakeTwoPagesAndBuyingTheLastTurnsBackAPage) {
  Selling({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  DreamShopPanel* panel = ShowShop();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->PageNum(), 2);
  Said();
  ListSwipe(D::Left, 2);
  EXPECT_EQ(panel->Page(), 1);
  EXPECT_EQ(Said(), Lines{});  // a page turn says nothing at once
  ListSwipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The page turn set the selection to the first entry of the new page, although it said nothing;
  // the question names w11.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("pay " + N(3) + "spokencoin9 for w11?")}));
  DoubleTap();
  EXPECT_EQ(testsupport::TakeSent<CBuyWarItem>()->itemId, 11);
  Bought(SBuyWarItem::Success, 11);
  Pump(1);
  Said();
  FinishSpeech();
  // Ten items fit on one page, so page index 1 no longer exists. Keeping it would leave the panel
  // on an empty page.
  EXPECT_EQ(panel->Page(), 0);
  EXPECT_EQ(panel->PageNum(), 1);
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + Entry(1))}));
}

TEST_F(DreamPlayPanelsTest, AnOfferIsPaddedByCoinEntriesThenTheRecoveryAndANewOffer) {
  Running(3);
  L* panel = ShowLevel(DreamManager::kSkillChoice);
  ASSERT_NE(panel, nullptr);
  // Two skills leave one of the three choices open, and a coin entry fills it. The recovery and
  // the new offer follow, so these two stand at index 3 and 4 whatever was offered.
  EXPECT_EQ(panel->Shown(), (Lines{"t31 lv2 hits", "t32 lv1 hits", "15 coins", "heal 20% hp 5000",
                                   "new offer 20"}));
  EXPECT_EQ(Said(), (Lines{S("level " + N(3) + " skills:t31 lv" + N(2) + " hits")}));
  Hide(panel);
  panel = ShowLevel(DreamManager::kItemChoice);
  // No item was offered, so all three choices are coin entries, and the new offer has the item
  // price of 30.
  EXPECT_EQ(panel->Shown(),
            (Lines{"15 coins", "15 coins", "15 coins", "heal 20% hp 5000", "new offer 30"}));
}

TEST_F(DreamPlayPanelsTest, APickTakesNoInputOnItsWayAndHidesWhenItsOutcomeIsSaid) {
  Running(3);
  L* panel = ShowLevel(DreamManager::kSkillChoice);
  ListSwipe(D::Right);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CSelectFresh>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->freshType, DreamFreshType::Skill);
  // The second entry is skill 32; the request carries the skill's id, not its place in the list.
  EXPECT_EQ(sent->id, 32);
  EXPECT_FALSE(panel->TakesInput());
  // Neither gesture may speak or send while the pick is on its way, so both checks below expect
  // nothing.
  ListSwipe(D::Right);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{});
  SSelectFresh got;
  got.freshType = DreamFreshType::Skill;
  got.skillId = 32;
  got.skillLevel = 1;
  got.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("got t32 lv" + N(1))}));
  // The outcome is still being said. Hiding is tied to the end of that speech, not to the arrival
  // of the answer.
  EXPECT_TRUE(panel->IsShow());
  FinishSpeech();
  EXPECT_FALSE(panel->IsShow());
}

// The entry counts from zero, so it equals the number of swipes: 2 is the coin entry behind two
// skills and 3 the recovery. Both are sent with id -1, as they name no skill or item, and the
// fresh type tells them apart. The levels 2 and 1 lie on either side of the limit: at 2 the
// recovery is sent, at 1 it is refused on the spot.
TEST_F(DreamPlayPanelsTest, ACoinEntryAndTheRecoveryAreSentByTheirMarkers) {
  struct Case {
    int level, entry;
    int kind, id;  // kind -1: nothing sent
    std::string said;
  };
  for (const Case& c :
       {Case{3, 2, DreamFreshType::DreamCoin, -1, ""}, Case{2, 3, DreamFreshType::Hp, -1, ""},
        Case{1, 3, -1, 0, "heal from level 2"}}) {
    SCOPED_TRACE(c.entry);
    Running(c.level);
    L* panel = ShowLevel(DreamManager::kSkillChoice, {{31, 2}, {32, 1}});
    for (int i = 0; i < c.entry; ++i) ListSwipe(D::Right);
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<CSelectFresh>();
    if (c.kind < 0) {
      EXPECT_EQ(sent, nullptr);
      // A refusal made by the panel itself has no answer to wait for, so input must stay open.
      EXPECT_TRUE(panel->TakesInput());
    } else {
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->freshType, c.kind);
      EXPECT_EQ(sent->id, c.id);
    }
    EXPECT_EQ(Said(), c.said.empty() ? Lines{} : Lines{S(c.said)});
    // The picks that were sent get no answer. The next round shows the panel anew and has to find
    // its input open again.
    Hide(panel);
  }
}

TEST_F(DreamPlayPanelsTest, ANewOfferIsConfirmedAndARefusalKeepsTheOfferHeard) {
  Running(3);
  L* panel = ShowLevel(DreamManager::kSkillChoice);
  // Four swipes lead from index 0 to index 4, the new offer, past two skills, one coin entry and
  // the recovery.
  for (int i = 0; i < 4; ++i) ListSwipe(D::Right);
  DoubleTap();
  EXPECT_EQ(panel->Stage(), L::Menu::CostGold);
  Said();
  // A swipe held one and a half times the usual time still steps back.
  engine::Gestures::Instance().Swipe(D::Up, 0.75f);
  Pump(1);
  EXPECT_EQ(panel->Stage(), L::Menu::Menu);
  // Stepping back puts the selection on the first entry, so the four swipes have to be made again.
  EXPECT_EQ(Said(), (Lines{S("t31 lv" + N(2) + " hits")}));
  for (int i = 0; i < 4; ++i) ListSwipe(D::Right);
  DoubleTap();
  // Just the last line counts, since the swipes before it have each spoken an entry.
  EXPECT_EQ(Said().back(), S("pay " + N(20) + " gold?"));
  DoubleTap();
  auto sent = testsupport::TakeSent<CAgainFresh>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->freshType, DreamFreshType::Skill);
  SAgainFresh refused;
  refused.result = SAgainFresh::NoGold;
  refused.freshType = DreamFreshType::Skill;
  refused.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no gold")}));
  EXPECT_EQ(panel->Stage(), L::Menu::Menu);
  // No new skills came with the refusal, so the old offer must still be there to choose from.
  EXPECT_EQ(panel->Shown().front(), "t31 lv2 hits");
  EXPECT_TRUE(panel->TakesInput());
  SAgainFresh fresh;
  fresh.result = SAgainFresh::Success;
  fresh.freshType = DreamFreshType::Skill;
  // Replaces the offer as a whole: skill 31 is gone, and 32 now comes first, at level 3.
  fresh.freshSkillMap = {{32, 3}};
  fresh.handle();
  Pump(1);
  EXPECT_EQ(panel->Shown().front(), "t32 lv3 hits");
  EXPECT_EQ(Said(), (Lines{S("t32 lv" + N(3) + " hits")}));
}

TEST_F(DreamPlayPanelsTest, TheResurrectionChoiceSpeaksEachAnswer) {
  struct Case {
    int result;
    std::string said;
    bool staysShown;
  };
  // The tap asks to be revived in each round, but the outcome follows the server's result, even
  // when that says death was chosen. The two refusals bring the choice back; the other two end the
  // panel.
  for (const Case& c : {Case{SDreamResurgence::NoItem, "no revive item", true},
                        Case{SDreamResurgence::NoTimes, "no revives left", true},
                        Case{SDreamResurgence::Success, "revived", false},
                        Case{SDreamResurgence::NoResurgence, "chose death", false}}) {
    SCOPED_TRACE(c.said);
    Running(3);
    // An empty parameter is what selects the resurrection; the two offers pass a choice constant
    // instead.
    L* panel = ShowLevel(std::any{});
    ASSERT_NE(panel, nullptr);
    // The two spaces are intended. The template puts the item's name and the percentage behind
    // "revive with ", and the name is empty here, which leaves both blanks around it.
    EXPECT_EQ(panel->Shown(), (Lines{"revive with  50%", "stay dead"}));
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<CDreamResurgence>();
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->isResurgence);
    EXPECT_EQ(panel->Stage(), L::Menu::Resurgencing);
    SDreamResurgence answer;
    answer.result = c.result;
    answer.handle();
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    FinishSpeech();
    // Checked after the speech has ended, because the panel stays shown in every case until then.
    EXPECT_EQ(panel->IsShow(), c.staysShown);
    if (c.staysShown) {
      // Back at the choice with input open, so the player can still pick the other entry.
      EXPECT_EQ(panel->Stage(), L::Menu::Resurgence);
      EXPECT_TRUE(panel->TakesInput());
    }
    Hide(panel);
  }
}

TEST_F(DreamPlayPanelsTest, ALevelsItemChoiceOpensWhenItsSkillChoiceHid) {
  cfg::DreamLevelCfg both;
  both.level = 4;
  // A level that triggers both choices is the one case where two must follow each other on the
  // same panel.
  both.isTriggerSkill = both.isTriggerItem = true;
  cfg::DreamLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::DreamLevelCfg>{both}));
  Running(3);
  SLevelChange up;
  up.level = 4;
  up.mapSkill = {{31, 1}};
  // Without items the second choice consists of coin entries, which tells it apart from the skill
  // choice by its first line.
  up.itemList = {};
  up.handle();
  Pump(3);
  L* panel = ViewManager::GetInstance().GetView<L>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Shown().front(), "t31 lv1 hits");
  DoubleTap();
  SSelectFresh got;
  got.freshType = DreamFreshType::Skill;
  got.skillId = 31;
  got.skillLevel = 1;
  got.handle();
  Pump(1);
  Said();
  FinishSpeech();
  // The first choice hides at the end of the speech and the second is shown after that, so it
  // needs frames of its own.
  Pump(3);
  ASSERT_TRUE(panel->IsShow());
  EXPECT_EQ(panel->Shown().front(), "15 coins");
  // The tip names level 4, taken from the level change, although the play was started at level 3.
  EXPECT_EQ(Said().front(), S("level " + N(4) + " items:" + N(15) + " coins"));
  // The fixture's TearDown does not clear this table, so the test that loads it does.
  cfg::DreamLevelCfg::Reset();
}

TEST_F(DreamPlayPanelsTest, EmptyAchievementListsAreSaidAndTheMainMenuStays) {
  A* panel = ShowAchieves({}, {});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Said(), (Lines{S("to claim")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("nothing to claim")}));
  ListSwipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("to finish")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("all finished")}));
  // An empty list is announced without being entered, so the stage is unchanged and the swipe up
  // that follows closes the panel.
  EXPECT_EQ(panel->Stage(), A::Menu::Menu);
  ListSwipe(D::Up);
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(DreamPlayPanelsTest, AClaimSpeaksItsRewardAndTheListComesBackShorter) {
  A* panel = ShowAchieves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12});
  Said();
  DoubleTap();
  EXPECT_EQ(panel->Stage(), A::Menu::CanReward);
  EXPECT_EQ(panel->PageNum(), 2);
  // The rows carry no reward, so the drop text is made from zeros by the same function the panel's
  // text is compared with. The ending " tap" marks an entry that can be claimed.
  const std::string first = "a1 do reward[" + Utils::GetDropInfo(0, 0, true, false, true) + "] tap";
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + first)}));
  // The last one, alone on the second page: its claim turns back to the first page.
  ListSwipe(D::Left, 2);
  Said();
  DoubleTap();
  EXPECT_EQ(testsupport::TakeSent<CDreamAchieveGetReward>()->achieveCfgId, 11);
  // Used to work out the expected reward text and not handled itself; Claimed() feeds the real
  // answer. Its silver has to equal the 2 set there.
  SDreamAchieveGetReward m;
  m.achieveCfgId = 11;
  m.dropInfo.silver = 2;
  Claimed(11);
  EXPECT_EQ(panel->Stage(), A::Menu::Rewarding);
  EXPECT_EQ(Said(), (Lines{S(Utils::GetDropInfo(m.dropInfo, true, true, true))}));
  // No gesture is taken while the reward is said.
  DoubleTap();
  ListSwipe(D::Up);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(panel->Stage(), A::Menu::Rewarding);
  FinishSpeech();
  EXPECT_EQ(panel->Stage(), A::Menu::CanReward);
  // The ten achievements left need one page, so the second page is gone together with its single
  // entry.
  EXPECT_EQ(panel->Page(), 0);
  EXPECT_EQ(panel->PageNum(), 1);
  EXPECT_EQ(panel->Shown().size(), 10u);
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + first)}));
}

TEST_F(DreamPlayPanelsTest, ClaimingTheLastAchievementReturnsToTheMainMenu) {
  A* panel = ShowAchieves({4}, {12});
  DoubleTap();
  Said();
  DoubleTap();
  Claimed(4);
  Said();
  FinishSpeech();
  // The claim list is empty now, so the panel returns to the main menu by itself and speaks the
  // entry it was opened from.
  EXPECT_EQ(panel->Stage(), A::Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("to claim")}));
  // The unfinished list and the way back to the main menu.
  ListSwipe(D::Right);
  DoubleTap();
  EXPECT_EQ(panel->Stage(), A::Menu::NoFinish);
  // An unfinished achievement uses the shorter template, with neither a reward nor the ending "
  // tap".
  EXPECT_EQ(Said().back(), S(ProjectUtils::GetPageTips(0) + "a12 do"));
  ListSwipe(D::Up);
  EXPECT_EQ(panel->Stage(), A::Menu::Menu);
  // Coming back from a list keeps the main menu at the entry that led there, here the second one.
  EXPECT_EQ(Said(), (Lines{S("to finish")}));
}

TEST_F(DreamPlayPanelsTest, TheDreamMenuSaysWhatTheRunLacks) {
  DreamInfo info;
  // Just the health is set; without skills, items or properties each part of the menu has to
  // report that it is empty.
  info.hpPercent = 5000;
  M* panel = ShowMenu(info);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Said(), (Lines{S("props")}));
  ListSwipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("skills"), S("no skills")}));
  ListSwipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("bag"), S("empty bag")}));
  // Neither refusal left the main menu, so the two swipes to the left lead from the bag back to
  // the properties.
  EXPECT_EQ(panel->Stage(), M::Menu::Menu);
  ListSwipe(D::Left);
  ListSwipe(D::Left);
  DoubleTap();
  EXPECT_EQ(panel->Stage(), M::Menu::Prop);
  ListSwipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no special")}));
  // Refused like the empty lists of the main menu: the line is said and the submenu stays.
  EXPECT_EQ(panel->Stage(), M::Menu::Prop);
}

TEST_F(DreamPlayPanelsTest, TheBasePropertiesTellTheHitPointsLeftRoundedUp) {
  struct Case {
    int percent;
    std::string shown;
  };
  // With a maximum of 5000, 4550 parts of ten thousand are exactly 2275, while 4551 parts are
  // 2275.5 and must become 2276. The exact case guards against adding one each time.
  for (const Case& c : {Case{4550, "hp:2275\n"}, Case{4551, "hp:2276\n"}}) {
    SCOPED_TRACE(c.percent);
    DreamInfo info;
    info.hpPercent = c.percent;
    // The whole text is compared, so the attack of 0 and property 9, which has no name to show,
    // must both be absent from it.
    info.mapProperty = {{2, 5000}, {3, 0}, {9, 40}};  // no attack, no row for 9
    M* panel = ShowMenu(info);
    // The first tap opens the properties, the second the base properties, which are the first
    // entry there.
    DoubleTap();
    DoubleTap();
    EXPECT_EQ(panel->Stage(), M::Menu::BaseProp);
    EXPECT_EQ(panel->BasePropText(), c.shown);
    Hide(panel);
  }
}

TEST_F(DreamPlayPanelsTest, TheSkillsGoByPagesAndTheBagOpensAtItsFirst) {
  DreamInfo info;
  info.hpPercent = 5000;
  for (int id = 31; id <= 42; ++id) info.mapSkillid2Level[id] = 1;
  info.mapItemId2Num = {{1, 2}};
  M* panel = ShowMenu(info);
  ListSwipe(D::Right);
  DoubleTap();
  EXPECT_EQ(panel->Stage(), M::Menu::Skill);
  EXPECT_EQ(panel->PageNum(), 2);
  ListSwipe(D::Left, 2);
  EXPECT_EQ(panel->Page(), 1);
  ListSwipe(D::Left, 2);
  EXPECT_EQ(Said().back(), S("last page"));
  ListSwipe(D::Up);
  EXPECT_EQ(panel->Stage(), M::Menu::Menu);
  // One swipe is enough to reach the bag, because the main menu was left standing at the skills.
  ListSwipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(panel->Stage(), M::Menu::Bag);
  // The skills were left on page index 1. The bag has one item, so taking that page over would
  // show an empty list.
  EXPECT_EQ(panel->Page(), 0);
  EXPECT_EQ(panel->Shown().size(), 1u);
}

TEST_F(DreamPlayPanelsTest, LeavingTheDreamIsConfirmedSentOnceAndClosesOnTheAnswer) {
  DreamInfo info;
  info.hpPercent = 5000;
  M* panel = ShowMenu(info);
  // Three swipes pass the properties, the skills and the bag and stop at the way out.
  for (int i = 0; i < 3; ++i) ListSwipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("leave the dream?")}));
  EXPECT_TRUE(testsupport::NothingSent());
  DoubleTap();
  auto sent = testsupport::TakeSent<CLeaveDream>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->dreamPlayId, kPlay);
  // The request is already on its way, so a further tap must not repeat it.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  SLeaveDream left;
  left.handle();
  Pump(2);
  EXPECT_FALSE(panel->IsShow());
  // Zero means that no play is running. The answer has to clear this in the manager as well as
  // close the panel.
  EXPECT_EQ(DreamManager::Instance().IsPlayingDreamPlayId, 0);
}

}  // namespace dream_play_panels_test
