// The living-skill panel on the fake speech engine and the fake clock, with the real living
// skill manager against the scripted game server: the stages and the gestures between them,
// study and upgrade with merit and copper (the shortfall paid at the ratio in 64 bits, a cost
// equal to the copper accepted), the highest level, the count bounded by vigour, a production
// that waits the product's time whatever the count, its result, the product pages, the faction
// gate, and the mends: a request refused before it is sent speaks why and gives the menu back,
// kept selections are brought back into a shorter list.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/skills/LivingMgr.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/LivingSkillPanel.h"
#include "features/skills/SkillsModule.h"
#include "hub/IBag.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace living_panel_test {

namespace {

using namespace living::msg;
using engine::SwipeDirection;
using P = skills::LivingSkillPanel;
using Menu = P::Menu;
using Lines = std::vector<std::string>;
using T = cfg::LivingType;

constexpr int kSmith = 1, kTrade = 2, kHp = 5;
// The message ids of CLearnLiving and CUpgradeLiving, compared with what Requests() returns to
// tell a first study from an upgrade.
constexpr int kLearn = 0x2300001, kUpgrade = 0x2300003;
// Smith names product 30 + level - 1 at each level 1 to 12.
constexpr int kProducts = 12;

// One object plays all four hub interfaces, so a test changes a single field and the panel and the
// manager see the same value at their next question.
struct World : hub::IGuide, hub::IRole, hub::IFaction, hub::IBag {
  bool open = true;
  bool factionOpen = true;
  std::int64_t copper = 0;
  int vigour = 0;
  int merit = 0;
  int continued = 0;
  // The function id is ignored: clearing open closes every function at once.
  bool IsFunctionOpen(int) override { return open; }
  void Continue() override { ++continued; }
  std::string GetIntro(int f) override { return "intro" + std::to_string(f); }
  std::int64_t Copper() override { return copper; }
  int Vigour() override { return vigour; }
  std::string GetCombatChangeTTSText() override { return "+combat"; }
  int MeritCurrent() override { return merit; }
  bool IsLivingSkillOpen(int) override { return factionOpen; }
  // A fixed holding of 4, unlike the amounts produced in the tests, so the speech after a
  // production shows that its second number comes from the bag and not from the server's message.
  std::int64_t GetItemNum(int) override { return 4; }
};

// The soul level keeps the record's default; these tests raise the total through the buddy level
// alone.
LivingInfo Info(int id, int level, int buddy = 0) {
  LivingInfo l;
  l.livingCfgId = id;
  l.level = level;
  l.buddyLevel = buddy;
  return l;
}

class LivingPanelTest : public ServerPanelTest {
 protected:
  // The order matters: the tables are loaded and old records and event listeners dropped before
  // the connection is made and the manager initialised, and the panel's layout is built after its
  // view is registered.
  void SetUp() override {
    ServerPanelTest::SetUp();
    log.emplace();
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    faction.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // The idle delay is zero here and in TearDown; the test of the repeated question sets its own
    // value after this.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MERIT_COPPER_RATIO = 1000;
    LoadTables();
    skills::LivingMgr::Instance().Reset();
    skills::LivingEvent::Reset();
    online::AllMsgs::AddFamily(&skills::RegisterLivingMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    skills::LivingMgrInit();
    ui::ViewRegistry views;
    skills::RegisterLivingViews(views);
    BuildLayout(P::kName);
    std::vector<std::pair<int, int>> texts;
    // The number of arguments each text takes. A spoken text reads as "t", its id and its
    // arguments, so a two-argument text comes out like "t3518" followed by two numbers.
    const std::vector<std::pair<int, int>> withArgs = {{P::TTS_NOW_LEVEL, 1},
                                                       {P::TTS_NEED_BANGGONG, 1},
                                                       {P::TTS_DAZAO, 1},
                                                       {P::TTS_ADD_COPPER, 1},
                                                       {P::TTS_ADD_ITEM, 1},
                                                       {P::TTS_ADD_HP, 1},
                                                       {P::TTS_ADD_ATK, 1},
                                                       {P::TTS_ADD_PHT, 1},
                                                       {P::TTS_ADD_MAG, 1},
                                                       {P::TTS_BUDDY_LEVEL, 1},
                                                       {P::TTS_ALL_LEVEL, 1},
                                                       {P::TTS_UP_DAZAO, 1},
                                                       {P::TTS_SOUL_LEVEL, 1},
                                                       {P::TTS_SELF_LEVEL, 1},
                                                       {P::TTS_NOW_DAZAO, 1},
                                                       {P::TTS_MENU_SKILL_STUDY_NO_HAVE_MERIT, 2},
                                                       {P::TTS_MENU_SKILL_PERCENTAGE, 1},
                                                       {P::TTS_SKILL_NO_OPEN, 1},
                                                       {P::TTS_GET_ITEM, 3},
                                                       {P::TTS_GET_ITEM_TWO, 3},
                                                       {P::TTS_NOW_NUM, 2},
                                                       {P::TTS_VIGOUR, 1},
                                                       {P::TTS_NEED_VIGOUR, 1},
                                                       {P::TTS_USE_INFO, 3},
                                                       {ProjectUtils::TTS_PAGE, 1}};
    // Every id from 3501 to 3565 gets a text, with no arguments unless withArgs lists it. A panel
    // text that starts to take a value must be added to that list as well.
    for (int id = 3501; id <= 3565; ++id) {
      int args = 0;
      for (const auto& [k, n] : withArgs) args = k == id ? n : args;
      texts.emplace_back(id, args);
    }
    // These shared texts are named by the shell's constants and not by the panel's, so they are
    // added one by one. Of them only the page text takes an argument, the page number.
    for (int id : {ProjectUtils::TTS_PAGE, ProjectUtils::TTS_ALREADY_LAST_PAGE,
                   ProjectUtils::TTS_ALREADY_FIRST_PAGE, ProjectUtils::TTS_CLOSE_PANEL,
                   shell::kTextFunctionNotOpen})
      texts.emplace_back(id, id == ProjectUtils::TTS_PAGE ? 1 : 0);
    Texts(texts);
  }

  // The manager, the event lists, the tables and the constants are global, so whatever is left
  // here would reach the next test. The fakes are released in the reverse of the order they were
  // installed, before the base class takes down its own environment.
  void TearDown() override {
    skills::LivingMgr::Instance().Reset();
    skills::LivingEvent::Reset();
    cfg::LivingCfg::Reset();
    cfg::LivingUpgradeCfg::Reset();
    cfg::LivingProduceCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::FactionCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MERIT_COPPER_RATIO = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    bag.reset();
    faction.reset();
    role.reset();
    guide.reset();
    log.reset();
    ServerPanelTest::TearDown();
  }

  // Smith (work, up to 12 own levels), Trade (money), Hp (exercise, offered by faction level 2
  // and 3), each level costing 100 merit a level.
  static void LoadTables() {
    std::vector<cfg::LivingCfg> livings;
    // Only the first element has to name std::pair: the list's type is deduced from it and the
    // other braces are converted to that type.
    for (auto [id, type] : {std::pair{kSmith, T::Smith}, {kTrade, T::Trade}, {kHp, T::Hp}}) {
      cfg::LivingCfg r;
      r.id = id;
      r.type = type;
      r.name = "living" + std::to_string(id);
      r.maxUpgradeLevel = id == kSmith ? kProducts : 3;
      livings.push_back(r);
    }
    cfg::LivingCfg::Load(tools::TableWriter::Write(livings));
    std::vector<cfg::LivingUpgradeCfg> rows;
    std::vector<cfg::LivingProduceCfg> products;
    std::vector<cfg::ItemCfg> items;
    for (int living : {kSmith, kTrade, kHp}) {
      // The rows run to level 13, one past the smith's cap of 12. A trade record at 13 is thus the
      // first to look for a row, level 14, that does not exist.
      for (int level = 1; level <= kProducts + 1; ++level) {
        cfg::LivingUpgradeCfg r;
        // Ids run on across the skills, 13 rows each: 1 to 13 for the smith, 14 to 26 for trade,
        // 27 to 39 for Hp.
        r.id = static_cast<int>(rows.size()) + 1;
        r.livingCfgId = living;
        r.level = level;
        r.needMerit = 100 * level;
        // Trade has the same value at each level, and the panel shows 250 as 2.5, which the study
        // text test relies on.
        r.value = living == kTrade ? 250 : 10 * level;
        // Level 1 names product 30 and level 12 product 41; the smith's row for level 13 names
        // none, so the list stops at 12 products.
        if (living == kSmith && level <= kProducts) r.livingProduceCfgId = 29 + level;
        rows.push_back(r);
      }
    }
    // Product, item and name share one index: product 30 + i makes item 900 + i, called "item" and
    // i. Product 40 is therefore spoken as item10.
    for (int i = 0; i < kProducts; ++i) {
      cfg::LivingProduceCfg p;
      p.id = 30 + i;
      p.costVigour = 7;
      // In milliseconds: a production waits three seconds of the fake clock.
      p.costTime = 3000;
      p.itemCfgId = 900 + i;
      products.push_back(p);
      cfg::ItemCfg item;
      item.id = 900 + i;
      item.name = "item" + std::to_string(i);
      item.unit = "u";
      items.push_back(item);
    }
    cfg::LivingUpgradeCfg::Load(tools::TableWriter::Write(rows));
    cfg::LivingProduceCfg::Load(tools::TableWriter::Write(products));
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // The faction level 3 row stands before the level 2 row on purpose. A panel that took the
    // first row offering the type, and not the lowest level, would say 3.
    std::vector<cfg::FactionCfg> factions(2);
    factions[0].id = 1;
    factions[0].level = 3;
    factions[0].LivingSkill = {T::Hp};
    factions[1].id = 2;
    factions[1].level = 2;
    factions[1].LivingSkill = {T::Hp};
    cfg::FactionCfg::Load(tools::TableWriter::Write(factions));
  }

  // The records go through the scripted server's connection, unlike the manager's own tests, which
  // call the handler directly.
  void Report(std::vector<LivingInfo> infos) {
    SLiving m;
    m.setLivingInfo = std::move(infos);
    Deliver(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Products are picked through the touch list and every other stage through the touch menu, so
  // the event depends on the stage at the moment of the call. The panel must be shown already,
  // because the stage is read from it.
  void Select(int index) {
    if (Panel()->Stage() == Menu::SelectNum)
      ui::TouchList::OnTouchSelect.Raise(index);
    else
      ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // From the kind menu: kind, skill, operation, each chosen and double tapped.
  void To(int kind, int skill, int op = -1) {
    // Kinds are 0 work, 1 money, 2 exercise and 3 the explanation. With op left at -1 the walk
    // stops at the operations of the skill: To(1, 0) ends at trade's entries.
    Show();
    Select(kind);
    DoubleTap();
    Select(skill);
    DoubleTap();
    if (op >= 0) {
      Select(op);
      DoubleTap();
    }
  }
  // The count of the first product of the smith's first page.
  void ToCount() {
    // Needs a smith record that offers a product, and starts from a closed panel. The assertions
    // end this helper only, not the test that calls it.
    To(0, 0, static_cast<int>(P::CaoZuoType::UseSkill));
    ASSERT_EQ(Panel()->Stage(), Menu::SelectNum);
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::UseSkill);
  }
  // Returns the ids of the messages sent since the last call, so a call whose result is dropped
  // clears what earlier steps sent.
  std::vector<std::int32_t> Requests() { return Sent<SLivingProduce>(); }
  // Reading also clears the log, so each call returns only the errors logged since the one before.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }
  // A case may have hidden the panel by its own gesture, so it is hidden only while shown. The
  // extra frame lets the closing settle before the next Show.
  void Close() {
    if (Panel() != nullptr && Panel()->IsShow()) Panel()->Hide();
    Pump(1);
  }

  // The recorder and the fakes are optional so that SetUp and TearDown decide when each is
  // installed and removed, not the fixture's constructor and destructor.
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IFaction, World>> faction;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
};

TEST_F(LivingPanelTest, GesturesMoveBetweenTheStages) {
  Report({Info(kSmith, 1), Info(kTrade, 1)});
  world->vigour = 100;
  // Smith's level 2 needs 200, so 150 are missing and would cost 150000 copper. The world holds
  // none: the first double tap asks for confirmation and the second falls back to the study stage.
  world->merit = 50;  // short for every study: the confirmation stage
  struct Case {
    const char* what;
    std::function<void()> reach;
    Menu before;
    SwipeDirection swipe;
    Menu after;
  };
  const int up = static_cast<int>(P::CaoZuoType::UpSkill);
  const int attr = static_cast<int>(P::CaoZuoType::Attribute);
  const int use = static_cast<int>(P::CaoZuoType::UseSkill);
  const Case cases[] = {
      {"skills", [&] { To(1, 0); }, Menu::CaoZuo, SwipeDirection::Up, Menu::Money},
      {"kind", [&] { Show(), Select(1), DoubleTap(); }, Menu::Money, SwipeDirection::Up,
       Menu::Menu},
      {"study", [&] { To(0, 0, up); }, Menu::UpSkill, SwipeDirection::Up, Menu::CaoZuo},
      {"confirm", [&] { To(0, 0, up), DoubleTap(); }, Menu::NotHaveBangGong, SwipeDirection::Up,
       Menu::CaoZuo},
      {"attributes", [&] { To(1, 0, attr); }, Menu::Attribute, SwipeDirection::Up, Menu::CaoZuo},
      {"products", [&] { To(0, 0, use); }, Menu::SelectNum, SwipeDirection::Up, Menu::CaoZuo},
      {"count", [&] { ToCount(); }, Menu::UseSkill, SwipeDirection::Up, Menu::SelectNum},
      {"producing", [&] { ToCount(), DoubleTap(); }, Menu::UseSkillResult, SwipeDirection::Up,
       Menu::UseSkill},
      {"count left", [&] { ToCount(); }, Menu::UseSkill, SwipeDirection::Left, Menu::UseSkill},
      // SwipeDirection::None: a double tap.
      {"kind menu", [&] { Show(); }, Menu::Menu, SwipeDirection::None, Menu::Work},
      {"explanation", [&] { Show(), Select(3); }, Menu::Menu, SwipeDirection::None, Menu::Menu},
      {"skill", [&] { Show(), DoubleTap(); }, Menu::Work, SwipeDirection::None, Menu::CaoZuo},
      {"study entry", [&] { To(0, 0); }, Menu::CaoZuo, SwipeDirection::None, Menu::UpSkill},
      {"merit short", [&] { To(0, 0, up); }, Menu::UpSkill, SwipeDirection::None,
       Menu::NotHaveBangGong},
      {"copper short", [&] { To(0, 0, up), DoubleTap(); }, Menu::NotHaveBangGong,
       SwipeDirection::None, Menu::UpSkill},
      {"use entry", [&] { To(0, 0), Select(use); }, Menu::CaoZuo, SwipeDirection::None,
       Menu::SelectNum},
      {"product", [&] { To(0, 0, use); }, Menu::SelectNum, SwipeDirection::None, Menu::UseSkill},
      {"start", [&] { ToCount(); }, Menu::UseSkill, SwipeDirection::None, Menu::UseSkillResult},
  };
  // Every case starts from a closed panel and walks to its stage anew. Checking the stage before
  // the gesture separates a failed walk from a failed gesture.
  for (const Case& k : cases) {
    k.reach();
    EXPECT_EQ(Panel()->Stage(), k.before) << k.what;
    if (k.swipe == SwipeDirection::None)
      DoubleTap();
    else
      Swipe(k.swipe);
    EXPECT_EQ(Panel()->Stage(), k.after) << k.what;
    Close();
  }
  // A swipe down closes the panel from any stage.
  ToCount();
  Swipe(SwipeDirection::Down);
  // The closing text is spoken first, so the panel is checked only once that speech has ended.
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
  // Cancelling a production sends nothing; at the kind menu a swipe up hides the panel, a long
  // swipe is not a swipe.
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Show();
  Swipe(SwipeDirection::Up, 0.9f);
  EXPECT_TRUE(Panel()->IsShow());
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(LivingPanelTest, TheOperationsOfASkillDependOnItsKindAndRecord) {
  // A record at own level 0 is not the same as no record: the skill has its operations, but its
  // first entry still reads as study.
  Report({Info(kSmith, 0)});
  Show();
  EXPECT_EQ(Said(), Lines{S("t3503t3550")});
  // The explanation speaks the function's intro and opens nothing.
  Select(3);
  // The 25 is the function id the panel hands to the guide; the fake puts it into its answer,
  // which makes it visible in the speech.
  EXPECT_EQ(Said(), Lines{S("t3553intro25")});
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Menu::Menu);
  Select(0);
  DoubleTap();
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::CaoZuo);
  // Own level 0 reads "study"; a work skill has the use entry.
  EXPECT_EQ(Said(), Lines{S("t3539t3501")});
  Select(2);
  EXPECT_EQ(Said(), Lines{S("t3502")});
  Close();
  // Trade is not learned: no attributes, two entries.
  To(1, 0, static_cast<int>(P::CaoZuoType::Attribute));
  EXPECT_EQ(Panel()->Stage(), Menu::CaoZuo);
  EXPECT_EQ(Said().back(), S("t3543"));
  Select(2);  // no third entry: the index stays out of the list
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Menu::CaoZuo);
}

TEST_F(LivingPanelTest, StudyAndUpgradePayTheMeritShortfallInCopper) {
  struct Case {
    const char* what;
    // An empty list means the skill has no record, which leads to a learn request; a record, even
    // at level 0, leads to an upgrade request. Both aim at level 1 here and need 100 merit.
    std::vector<LivingInfo> records;
    int merit;
    std::int64_t copper;
    int ratio;
    Lines firstSaid;       // after the first double tap
    bool confirm;          // a second double tap follows
    std::int32_t request;  // 0: nothing sent
    Menu after;
  };
  // From level 1 the next needs 200. With 150 merit, 50 are missing, which at ratio 1000 costs
  // 50000: exactly that much is accepted and 49999 refused. From level 3 all 400 are missing, and
  // 400 x 10000000 is 4000000000, above the signed 32-bit maximum of 2147483647.
  const Case cases[] = {
      {"learn with merit", {}, 100, 0, 1000, {}, false, kLearn, Menu::UpSkilling},
      {"own level 0 upgrades",
       {Info(kSmith, 0)},
       100,
       0,
       1000,
       {},
       false,
       kUpgrade,
       Menu::UpSkilling},
      {"merit equal", {Info(kSmith, 1)}, 200, 0, 1000, {}, false, kUpgrade, Menu::UpSkilling},
      {"copper equal to the cost",
       {Info(kSmith, 1)},
       150,
       50000,
       1000,
       {S("t3518 " + N(50) + " " + N(50000))},
       true,
       kUpgrade,
       Menu::UpSkilling},
      {"copper one short",
       {Info(kSmith, 1)},
       150,
       49999,
       1000,
       {S("t3518 " + N(50) + " " + N(50000))},
       true,
       0,
       Menu::UpSkill},
      {"a cost beyond 32 bits",
       {Info(kSmith, 3)},
       0,
       4000000000LL,
       10000000,
       {S("t3518 " + N(400) + " " + N(4000000000LL))},
       true,
       kUpgrade,
       Menu::UpSkilling},
      {"the highest level",
       {Info(kSmith, kProducts)},
       99999,
       0,
       1000,
       {S("t3555")},
       false,
       0,
       Menu::UpSkill},
  };
  for (const Case& k : cases) {
    // A report adds to the records already held and does not replace them, so they are cleared
    // first. The learn case, which reports none, then works wherever it stands in the table.
    skills::LivingMgr::Instance().ClearRoleState();
    Report(k.records);
    world->merit = k.merit;
    world->copper = k.copper;
    cfg::Consts::MERIT_COPPER_RATIO = k.ratio;
    To(0, 0, static_cast<int>(P::CaoZuoType::UpSkill));
    ASSERT_EQ(Panel()->Stage(), Menu::UpSkill) << k.what;
    // The walk to this stage speaks too. Both results are dropped so that the checks below see
    // only what the double taps cause.
    Said();
    Requests();
    DoubleTap();
    EXPECT_EQ(Said(), k.firstSaid) << k.what;
    // With merit short the first double tap only asks: the question is spoken and nothing may be
    // sent before the second one.
    if (k.confirm) {
      EXPECT_EQ(Panel()->Stage(), Menu::NotHaveBangGong) << k.what;
      EXPECT_EQ(Requests(), std::vector<std::int32_t>{}) << k.what;
      DoubleTap();
    }
    EXPECT_EQ(Requests(),
              k.request != 0 ? std::vector<std::int32_t>{k.request} : std::vector<std::int32_t>{})
        << k.what;
    // No answer is delivered in this test, so a request that was sent leaves the panel waiting in
    // UpSkilling.
    EXPECT_EQ(Panel()->Stage(), k.after) << k.what;
    Close();
  }
}

TEST_F(LivingPanelTest, TheAnswersSpeakAndReturnToTheStudyText) {
  // Enough for level 1 (100) and level 2 (200), so neither step goes through the copper
  // confirmation.
  world->merit = 1000;
  To(0, 0, static_cast<int>(P::CaoZuoType::UpSkill));
  EXPECT_EQ(Panel()->StudyText(), "t3508 0\nt3510 100\nt3530 item0");
  DoubleTap();
  SLearnLiving learned;
  learned.livingInfo = Info(kSmith, 1);
  Said();
  Deliver(learned);
  EXPECT_EQ(Said(), Lines{S("t3535")});
  FinishSpeech();
  EXPECT_EQ(world->continued, 1);
  EXPECT_EQ(Panel()->Stage(), Menu::UpSkill);
  // After learning, the text is built from the new record: the next level costs 200, item0 is what
  // the smith makes now and item1 what level 2 adds.
  EXPECT_EQ(Panel()->StudyText(),
            "t3529 1\nt3563 1\nt3525 0\nt3561 0\nt3510 200\nt3564 item0\nt3530 item1");
  DoubleTap();
  SUpgradeLiving upgraded;
  // The answer carries only the skill id. The manager raises the own level from 1 to 2 itself,
  // which the study text shows at the end.
  upgraded.livingCfgId = kSmith;
  Said();
  Deliver(upgraded);
  Pump(2);
  // The role's combat change text is joined to the success text in one speech, two frames after
  // the answer.
  EXPECT_EQ(Said(), Lines{S("t3534+combat")});
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::UpSkill);
  EXPECT_NE(Panel()->StudyText().find("t3563 2"), std::string::npos) << Panel()->StudyText();
}

TEST_F(LivingPanelTest, ARequestRefusedBeforeItIsSentSpeaksWhyAndGivesTheMenuBack) {
  world->merit = 1000;
  // Merit is enough and the function is closed, so the refusal comes from the manager's check and
  // not from the panel's own count of merit and copper.
  world->open = false;
  To(0, 0, static_cast<int>(P::CaoZuoType::UpSkill));
  Said();
  DoubleTap();
  // The living skills' function is closed: not open yet is said.
  EXPECT_EQ(Said(), Lines{S("t2774")});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  FinishSpeech();
  // Without this return the panel would wait in UpSkilling for an answer that cannot come, as
  // nothing was sent.
  EXPECT_EQ(Panel()->Stage(), Menu::UpSkill);
  // A refused speech gives it back too, on the next frame.
  HoldVoice();
  DoubleTap();
  Pump(2);
  EXPECT_EQ(Panel()->Stage(), Menu::UpSkill);
  // A production refused at the end of its wait gives the products back.
  Close();
  // The function has to be open to reach the count stage and is closed again only while the
  // production waits. The refusal then falls at the end of the wait, when the request would be
  // sent.
  world->open = true;
  Report({Info(kSmith, 1)});
  world->vigour = 100;
  ToCount();
  DoubleTap();
  world->open = false;
  // Five frames of one second pass the product's three. Afterwards the step goes back to 0, so
  // that the clock stands still again.
  Clock().SetFrameStep(1);
  Pump(5);
  Clock().SetFrameStep(0);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  EXPECT_EQ(Said().back(), S("t2774"));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::SelectNum);
}

TEST_F(LivingPanelTest, TheCountIsBoundedByVigourAndAProductionWaitsItsTimeWhateverTheCount) {
  Report({Info(kSmith, 1)});
  world->vigour = 21;  // three productions of 7
  ToCount();
  struct Step {
    SwipeDirection swipe;
    int count;
  };
  // The count starts at 1 and stays there on a swipe to the left. It stops at 3 on the right,
  // since 21 / 7 = 3, and the third swipe to the right changes nothing.
  const Step steps[] = {{SwipeDirection::Left, 1},  {SwipeDirection::Right, 2},
                        {SwipeDirection::Right, 3}, {SwipeDirection::Right, 3},
                        {SwipeDirection::Left, 2},  {SwipeDirection::Right, 3}};
  for (const Step& s : steps) {
    Swipe(s.swipe);
    EXPECT_EQ(Panel()->Count(), s.count);
  }
  // The count, its cost of 3 x 7 = 21 and the vigour held, also 21.
  EXPECT_EQ(Said().back(), S("t3562 " + N(3) + " " + N(21) + " " + N(21)));
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::UseSkillResult);
  Clock().SetFrameStep(0.5);
  Pump(5);  // 2.5 s of the 3
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  EXPECT_NEAR(Panel()->Progress(), 2.5f / 3, 0.01);
  // Three more frames bring the wait to 4 seconds, past the product's 3. Were the time multiplied
  // by the count, it would last 9 and no request would be there yet.
  Pump(3);
  Clock().SetFrameStep(0);
  auto sent = server.Expect<CLivingProduce>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->produceCfgId, 30);
  EXPECT_EQ(sent->times, 3);
  SLivingProduce result;
  result.produceCfgId = 30;
  result.times = 3;
  // Two items from three productions: the numbers differ so that the speech must take the amount
  // from num and not from times.
  result.num = 2;
  Said();
  Deliver(result);
  // The 4 is the bag's fixed answer, and the 21 is unchanged because the fake role does not spend
  // vigour.
  EXPECT_EQ(Said(), Lines{S("t3557 " + N(2) + " u item0t3558 " + N(4) + " ut3559 " + N(21))});
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::SelectNum);
  EXPECT_EQ(world->continued, 1);
  // Vigour short for the count set before: refused with its text, then the products.
  DoubleTap();
  Swipe(SwipeDirection::Right);
  // After the swipe the count is at least 2 and needs 14 or more, while 7 is left. The limit set
  // on entering the stage is out of date, so vigour is checked again at the start.
  world->vigour = 7;
  DoubleTap();
  EXPECT_EQ(Said().back(), S("t3548"));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::SelectNum);
}

TEST_F(LivingPanelTest, ProductPagesAndASelectionBroughtBackIntoAShorterList) {
  // Own level 3 and buddy level 9 make a total of 12, which offers all the products though the
  // smith's own level would give only three.
  Report({Info(kSmith, 3, kProducts - 3)});  // all 12 products: two pages
  world->vigour = 100;
  To(0, 0, static_cast<int>(P::CaoZuoType::UseSkill));
  EXPECT_EQ(Panel()->PageCount(), 2);
  Select(4);
  EXPECT_EQ(Panel()->SelectedProduct(), 34);
  Said();
  EXPECT_TRUE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->SelectedProduct(), 40);
  EXPECT_EQ(Said(), Lines{S("t" + std::to_string(ProjectUtils::TTS_PAGE) + " " + N(2) +
                            "t3538:item10。t3556 " + N(7) + "。t3544。")});
  // The event returns the handler's answer: true when a page was turned, false when there is none
  // further.
  EXPECT_FALSE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  // Produce from the second page; meanwhile the buddies' levels fall and the list shrinks to
  // three products: the page and the bar come back into it.
  DoubleTap();
  DoubleTap();
  SLivingBuddyLevelChanged fall;
  fall.livingCfgId = kSmith;
  // The total falls from 12 to 3, leaving products 30 to 32. The selected product 40 and the whole
  // second page no longer exist when the panel goes back to its list.
  fall.buddyLevel = 0;
  Deliver(fall);
  SLivingProduce result;
  result.produceCfgId = 40;
  result.times = 1;
  result.num = 1;
  Deliver(result);
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Menu::SelectNum);
  EXPECT_EQ(Panel()->PageCount(), 1);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->SelectedProduct(), 30);
  // With a single page there is nothing to turn back to, so the answer must be false although true
  // is passed in.
  EXPECT_TRUE(ui::TouchList::OnSwipeRight2Fingers.Raise(true) == false);
}

TEST_F(LivingPanelTest, AFactionSkillWaitsForTheFactionLevelAndAMissingRowIsLoggedAndSkipped) {
  world->factionOpen = false;
  Show();
  Select(2);
  DoubleTap();
  Said();
  DoubleTap();
  // The lowest faction level that offers the type.
  EXPECT_EQ(Said(), Lines{S("t3546 " + N(2))});
  EXPECT_EQ(Panel()->Stage(), Menu::Fitness);
  // The gate is asked again at each double tap, so the same tap now opens the skill without the
  // panel being shown anew.
  world->factionOpen = true;
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Menu::CaoZuo);
  Close();
  // A record whose next row the table lacks: logged, refused aloud, nothing sent.
  Report({Info(kTrade, 3)});
  cfg::LivingCfg trade;
  trade.id = kTrade;
  trade.type = T::Trade;
  trade.name = "trade";
  // The cap is raised from 3 to 20 so that the highest-level refusal does not come first and hide
  // the missing row.
  trade.maxUpgradeLevel = 20;
  cfg::LivingCfg::Load(tools::TableWriter::Write(std::vector<cfg::LivingCfg>{trade}));
  world->merit = 100000;
  To(1, 0, static_cast<int>(P::CaoZuoType::UpSkill));
  ASSERT_EQ(Panel()->Stage(), Menu::UpSkill);
  // Total 3: the next bonus is the 2.5 rate of level 4.
  EXPECT_NE(Panel()->StudyText().find("t3512 2.5"), std::string::npos) << Panel()->StudyText();
  Errors();
  // Own level 13 asks for row 14, past the end of the table. The record changes while the study
  // stage is open, so the double tap must look the row up again instead of using the one already
  // shown.
  Report({Info(kTrade, kProducts + 1)});
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t3565")});
  EXPECT_EQ(Errors(), Lines{"[LivingSkillPanel.NextRow] no upgrade row, livingCfgId=2 level=14"});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(LivingPanelTest, TheCopperConfirmationRepeatsItsQuestionWhenIdle) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  Report({Info(kSmith, 1)});
  world->merit = 150;
  To(0, 0, static_cast<int>(P::CaoZuoType::UpSkill));
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::NotHaveBangGong);
  FinishSpeech();
  Said();
  // The first question has been spoken, ended and read by now, so what is heard after the clock
  // moves is the repeat. It names the same 50 missing merit and 50000 copper.
  Clock().AdvanceReal(60);
  Pump(2);
  EXPECT_EQ(Said(), Lines{S("t3518 " + N(50) + " " + N(50000))});
}

}  // namespace

}  // namespace living_panel_test
