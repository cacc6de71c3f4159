// The dream mode's model fed with server messages: the start (the team check, the answer's
// event, the choice or resurrection a successful start reopens), the level-up choices (at once,
// after the battle's result, never over a shown level panel, a level's item choice after its
// skill choice), the refresh that replaces the offers only when it succeeded, the picks and the
// purchases, the spoken property changes, the floor's spots and arrival text, the reward notice
// and its empty-drop alert, the hit points, the leave and the game over, the ending's routine
// (its speech before the request), the cards' bonus, the card and master level-ups, the
// achievements kept in order, and everything forgotten at a logout. The world, team, guide and
// role are one fake in the hub; the level and battle panels are stand-ins that note their shows.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/DreamTables.h"
#include "config/MapEnums.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "features/challenges/DreamPlayEvent.h"
#include "hub/DreamEvent.h"
#include "hub/IChallenges.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/PropSources.h"
#include "login/PanelTestEnv.h"
#include "shell/MessageBox.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace dream_manager_test {

namespace {

using namespace dream::msg;
using Lines = std::vector<std::string>;
using P = cfg::PropType;

constexpr int kPlay = 7;

// Filled by the panel classes below, which the view system creates itself, so a test has no
// instance to ask. It is global for that reason; SetUp empties it so that no show of an earlier
// test is counted.
std::vector<std::string> gShows;

// Gives "DreamLevelPanel 0" for an int parameter, the bare name for an empty one and
// "DreamLevelPanel ?" for a parameter of another type. The pointer form of any_cast answers null
// on a mismatch instead of throwing, and it matches int exactly, so a bool would come out as " ?".
std::string Describe(const char* panel, const std::any& param) {
  if (const int* i = std::any_cast<int>(&param))
    return std::string(panel) + " " + std::to_string(*i);
  return std::string(panel) + (param.has_value() ? " ?" : "");
}

// Each panel needs a class of its own because views are registered, shown and hidden by type.
// OnCreated adds the view to the ViewManager, and onShow notes the parameter, which tells a skill
// choice (0), an item choice (-1) and a resurrection (no parameter) apart.
#define NOTING_SCREEN(NAME)                                                   \
  class NAME : public ui::View {                                              \
   public:                                                                    \
    static constexpr const char* kName = #NAME;                               \
                                                                              \
   protected:                                                                 \
    void OnCreated() override {                                               \
      View::OnCreated();                                                      \
      ViewManager::GetInstance().addView(this);                               \
    }                                                                         \
    void onInit() override {}                                                 \
    void onDestroy() override {}                                              \
    void onShow(const std::any& param, ui::ViewType, ui::ViewType) override { \
      gShows.push_back(Describe(kName, param));                               \
    }                                                                         \
  };

// The names become kName and must match the layouts that SetUp writes under the same strings.
NOTING_SCREEN(DreamLevelPanel)
NOTING_SCREEN(BattlePanel)

struct Fakes : hub::IWorld, hub::ITeam, hub::IGuide, hub::IRole {
  // One log for world and guide together, so a test can check the order of their calls and not
  // just the final set: "+1" is the world's spot and "+guide 1" the guide's.
  Lines spots;
  int team = NoTeam;
  // Closes the dream function alone; IsFunctionOpen answers true for the others whatever this
  // holds.
  bool dreamOpen = true;
  // Keeps each switch of the role's controller in order, so "off" then "on" shows that control was
  // taken and given back.
  Lines controller;
  void AddSpot(int spot, int) override { spots.push_back("+" + std::to_string(spot)); }
  void RemoveSpot(int spot) override { spots.push_back("-" + std::to_string(spot)); }
  void AddGuideSpot(int spot) override { spots.push_back("+guide " + std::to_string(spot)); }
  void RemoveGuideSpot(int spot) override { spots.push_back("-guide " + std::to_string(spot)); }
  int GetTeamState() override { return team; }
  bool IsFunctionOpen(int function) override {
    return function != cfg::Function::Dream || dreamOpen;
  }
  void EnableRoleController(bool on) override { controller.push_back(on ? "on" : "off"); }
};

// Writes the rows as table bytes and reads them back through the row type's own Load, so the
// manager meets them as it would a real table. The tables are static; a row type loaded by a test
// must also be reset in TearDown.
template <class Row>
void Load(std::vector<Row> rows) {
  Row::Load(tools::TableWriter::Write(rows));
}

cfg::DreamLevelCfg Level(int level, bool skill, bool item) {
  cfg::DreamLevelCfg r;
  r.level = level;
  r.isTriggerSkill = skill;
  r.isTriggerItem = item;
  return r;
}

cfg::PropTypeCfg Prop(int type, std::string name) {
  cfg::PropTypeCfg r;
  r.propType = type;
  r.name = std::move(name);
  return r;
}

// Runs the real manager on a freshly installed module. Messages enter through handle(), and
// results are read from the manager's getters, the events, the view queue, the noted shows and the
// speech. Manager, events and tables are static, so SetUp and TearDown together keep one test's
// state out of the next.
class DreamManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    gShows.clear();
    ui::ViewRegistry views;
    views.AddView<DreamLevelPanel>();
    views.AddView<BattlePanel>();
    for (ui::ViewType t : {ui::ViewTypeOf<DreamLevelPanel>(), ui::ViewTypeOf<BattlePanel>()})
      ui::detail::UseViewClass(t);
    for (const char* n : {"DreamLevelPanel", "BattlePanel"})
      WriteLayout(n, uitest::PanelLayout(n, {}));
    // In the two change texts {0} is the property's name and {1} the amount. The tests compare
    // whole spoken lines, so altering a string here changes what they must expect.
    SetStrings({{DreamManager::TTS_DREAM_PROPCHANGE, "changes:"},
                {DreamManager::TTS_DREAM_ADDPROP, "{0} up {1}"},
                {DreamManager::TTS_DREAM_REDUCEPROP, "{0} down {1}"},
                {DreamManager::TTS_NOTENTER_DREAM_INTEAM, "not in a team"}});
    // One object stands behind all four interfaces, so a test sets a field such as team or
    // dreamOpen and sees the effect wherever the manager asks.
    fakes = std::make_shared<Fakes>();
    world.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    role.emplace(testsupport::kUse, fakes);
    // Just these two properties get a name. PropertyChangesAreSpokenInOneLine relies on the others
    // having no row.
    Load(std::vector<cfg::PropTypeCfg>{Prop(P::Health, "hp"), Prop(P::PhysicalAttack, "atk")});
    // The four levels cover the combinations: 2 asks for a skill, 3 for an item, 4 for both and 5
    // for nothing.
    Load(std::vector<cfg::DreamLevelCfg>{Level(2, true, false), Level(3, false, true),
                                         Level(4, true, true), Level(5, false, false)});
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    log.emplace();
    // The manager is cleared before the install calls, so that its message handlers and its state
    // start from nothing and are set up once for this test.
    DreamManager::Reset();
    challenges::InstallChallenges();
    challenges::InstallDream();
    challenges::DreamManagerInit();
  }

  void TearDown() override {
    // Manager and events go first, while the hub interfaces they may use are still provided.
    // Resetting the events also drops the handlers the tests added, whose lambdas capture locals
    // that are gone by now.
    DreamManager::Reset();
    DreamEvent::Reset();
    DreamPlayEvent::Reset();
    for (auto reset :
         {&cfg::PropTypeCfg::Reset, &cfg::DreamLevelCfg::Reset, &cfg::DreamCardLevelCfg::Reset,
          &cfg::DreamCardSuitCfg::Reset, &cfg::DreamFloorCfg::Reset, &cfg::DreamEndCfg::Reset})
      reset();
    role.reset();
    guide.reset();
    team.reset();
    world.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static DreamManager& Mgr() { return DreamManager::Instance(); }
  // Null when no such message was sent, which is how a test checks that a request was held back.
  template <class Msg>
  static std::shared_ptr<Msg> Sent() {
    return testsupport::TakeSent<Msg>();
  }
  // Gives the view system three frames to finish opening, then takes the notes away, so a call
  // reports just the shows since the one before. An empty result therefore means that nothing new
  // opened.
  Lines Shows() {
    Pump(3);
    Lines out;
    out.swap(gShows);
    return out;
  }
  // Takes the log away as Shows() does, so a second call starts after the first.
  Lines Spots() {
    Lines out;
    out.swap(fakes->spots);
    return out;
  }
  // Reads the queue without emptying it, so the texts add up over a test. Contexts of another kind
  // are passed over by the cast.
  Lines Notices() {
    Lines out;
    for (const auto& c : queue->Contexts())
      if (auto* n = dynamic_cast<NoticeViewContext*>(c.get())) out.push_back(n->text);
    return out;
  }
  Lines Spoken() {
    Pump(1);
    return Said();
  }

  // The play as the server sends it, made current by a successful start.
  static DreamInfo& Play(DreamInfo info = {}) {
    SDreams all;
    // The id always becomes kPlay, whatever the caller's info holds, so that it agrees with the
    // map key and with the start message below.
    info.dreamPlayId = kPlay;
    // Percentages count in ten-thousandths, so 10000 is full health. A zero is taken as "not set"
    // and filled in, since a start without hit points left could open the resurrection; a test
    // that wants that passes -1.
    if (info.hpPercent == 0) info.hpPercent = 10000;
    all.dreaminfo[kPlay] = info;
    all.handle();
    // The list of plays alone makes none of them current; the successful start does, and it also
    // reopens a choice that info left open.
    SStartDream start;
    start.result = SStartDream::Success;
    start.dreamPlayId = kPlay;
    start.handle();
    return const_cast<DreamInfo&>(Mgr().Plays().at(kPlay));
  }
  // Both offers are sent whatever the level, so a test can see that the manager keeps just those
  // the level's row asks for.
  static void LevelUp(int level, std::map<int, int> skills = {{31, 1}},
                      std::vector<int> items = {41, 42}) {
    SLevelChange m;
    m.level = level;
    m.mapSkill = std::move(skills);
    m.itemList = std::move(items);
    m.handle();
  }
  // The frames let the panel really be shown before a level-up arrives, as that is what makes the
  // manager defer the choice. Its own note is dropped so that later calls of Shows() list the
  // level panel alone.
  void ShowBattle() {
    ViewManager::GetInstance().ShowView<BattlePanel>();
    Pump(3);
    gShows.clear();
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IWorld, Fakes>> world;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<engine::LogRecorder> log;
  // Borrowed from ProjectUtils, which Init has set up; the fixture doesn't own it.
  ViewQueue* queue = nullptr;
};

}  // namespace

TEST_F(DreamManagerTest, AStartIsSentOnlyOutsideATeam) {
  struct Case {
    int team;
    bool sent;
  };
  for (const Case& c : {Case{hub::ITeam::NoTeam, true}, Case{hub::ITeam::TeamLeader, false},
                        Case{hub::ITeam::TeamMember, false}}) {
    SCOPED_TRACE(c.team);
    fakes->team = c.team;
    hub::Challenges().StartDream(kPlay);
    // Taken in every round, so a request of one case can't be mistaken for one of the next.
    auto sent = Sent<CStartDream>();
    EXPECT_EQ(sent != nullptr, c.sent);
    if (sent) {
      EXPECT_EQ(sent->dreamPlayId, kPlay);
    }
    EXPECT_EQ(Spoken(), c.sent ? Lines{} : Lines{"[speech] not in a team"});
  }
}

TEST_F(DreamManagerTest, EveryStartAnswerIsRaisedAndOnlyASuccessMakesThePlayCurrent) {
  std::vector<std::pair<int, int>> heard;
  // The handler captures a local by reference and is not removed here; TearDown's reset of the
  // event does that.
  DreamEvent::OnStartDream.Add([&](int result, int other) { heard.emplace_back(result, other); });
  SDreams all;
  // The play gets hit points so that the successful start has no reason to open the resurrection,
  // which the last check of this test would notice.
  all.dreaminfo[kPlay].hpPercent = 10000;
  all.handle();
  SStartDream refused;
  refused.result = SStartDream::OtherNoFinsh;
  refused.dreamPlayId = kPlay;
  // The id of the other, unfinished play becomes the event's second argument. The success below
  // leaves the field alone, and 0 is heard.
  refused.noFinshDreamPlayId = 3;
  refused.handle();
  EXPECT_EQ(Mgr().IsPlayingDreamPlayId, 0);
  SStartDream ok;
  ok.result = SStartDream::Success;
  ok.dreamPlayId = kPlay;
  ok.handle();
  EXPECT_EQ(Mgr().IsPlayingDreamPlayId, kPlay);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{SStartDream::OtherNoFinsh, 3},
                                                     {SStartDream::Success, 0}}));
  EXPECT_EQ(Shows(), Lines{});
}

TEST_F(DreamManagerTest, AStartReopensTheResurrectionOrTheOpenChoice) {
  struct Case {
    int hpPercent;
    int selectType;
    std::string shown;
  };
  // The first case has an open skill choice too, yet the panel comes without a parameter: with hit
  // points of -1 the resurrection goes before the choice. With 5000 the parameter tells the skill
  // choice (0) from the item choice (-1), and None opens nothing.
  for (const Case& c : {Case{-1, DreamSelectType::Skill, "DreamLevelPanel"},
                        Case{5000, DreamSelectType::Skill, "DreamLevelPanel 0"},
                        Case{5000, DreamSelectType::WarItem, "DreamLevelPanel -1"},
                        Case{5000, DreamSelectType::None, ""}}) {
    SCOPED_TRACE(c.shown);
    DreamInfo info;
    info.hpPercent = c.hpPercent;
    info.isSelectType = c.selectType;
    info.selectmapSkill = {{31, 2}};
    info.selectitemList = {41};
    Play(info);
    EXPECT_EQ(Shows(), c.shown.empty() ? Lines{} : Lines{c.shown});
    if (c.selectType == DreamSelectType::Skill && c.hpPercent > 0) {
      EXPECT_EQ(Mgr().GetSelectSkill(), (std::map<int, int>{{31, 2}}));
    }
    if (c.selectType == DreamSelectType::WarItem) {
      EXPECT_EQ(Mgr().GetSelectItem(), (std::vector<int>{41}));
    }
    // The panel must be gone before the next case, because a level panel that is still shown is
    // not opened again.
    ViewManager::GetInstance().HideAll();
    Pump(1);
  }
}

TEST_F(DreamManagerTest, ALevelUpOpensItsChoiceAtOnceOrWhenTheBattleResultHides) {
  struct Case {
    int level;
    bool inBattle;
    Lines atOnce;
    Lines afterBattle;
  };
  // Level 5 asks for nothing and so opens nothing. The same levels 2 and 3 open at once outside a
  // battle, but in a battle they stay silent until the event is raised, when the same parameter
  // appears.
  for (const Case& c :
       {Case{2, false, {"DreamLevelPanel 0"}, {}}, Case{3, false, {"DreamLevelPanel -1"}, {}},
        Case{5, false, {}, {}}, Case{2, true, {}, {"DreamLevelPanel 0"}},
        Case{3, true, {}, {"DreamLevelPanel -1"}}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.inBattle ? " in battle" : ""));
    Play();
    if (c.inBattle) ShowBattle();
    LevelUp(c.level);
    EXPECT_EQ(Mgr().GetDreamLevel(), c.level);
    EXPECT_EQ(Shows(), c.atOnce);
    // The battle result panel raises the deferred choice as it hides, once.
    for (int i = 0; i < 2; ++i)
      if (!DreamEvent::OnShowDreamLevel.Empty())
        DreamEvent::OnShowDreamLevel.Raise(hub::Challenges().DreamIsSkillLevel());
    // The event had two chances to be raised, but at most one show may come of it.
    EXPECT_EQ(Shows(), c.afterBattle);
    // Hides the battle panel too; left open, it would make the following case count as one in
    // battle.
    ViewManager::GetInstance().HideAll();
    Pump(1);
  }
}

TEST_F(DreamManagerTest, AShownLevelPanelIsNotOpenedAgain) {
  Play();
  LevelUp(2);
  EXPECT_EQ(Shows(), (Lines{"DreamLevelPanel 0"}));
  // The first panel is still open here, so the level-up may change the offers but must not produce
  // a second show.
  LevelUp(3);
  EXPECT_EQ(Shows(), Lines{});
  // The offers are the new level's all the same.
  EXPECT_EQ(Mgr().GetSelectItem(), (std::vector<int>{41, 42}));
  // The message carried skill 31 as well, but level 3 has no skill choice, so the offer of level 2
  // is emptied and not replaced.
  EXPECT_TRUE(Mgr().GetSelectSkill().empty());
}

TEST_F(DreamManagerTest, ALevelWithBothChoicesAsksTheSkillThenTheItem) {
  Play();
  LevelUp(4);
  EXPECT_EQ(Shows(), (Lines{"DreamLevelPanel 0"}));
  EXPECT_EQ(Mgr().GetSelectSkill(), (std::map<int, int>{{31, 1}}));
  EXPECT_EQ(Mgr().GetSelectItem(), (std::vector<int>{41, 42}));
  // The queued item choice uses the same panel, which has to be hidden first or it would not be
  // opened again.
  ViewManager::GetInstance().HideView<DreamLevelPanel>();
  Mgr().ShowQueuedChoice();
  EXPECT_EQ(Shows(), (Lines{"DreamLevelPanel -1"}));
  // The queue was used up by the call before, so asking again does nothing.
  Mgr().ShowQueuedChoice();
  EXPECT_EQ(Shows(), Lines{});

  // In a battle both wait for its result: the skill first, the item when that panel hid.
  ViewManager::GetInstance().HideAll();
  ShowBattle();
  LevelUp(4);
  // The answer stays true although an item choice waits as well, so the caller of the event raises
  // the skill choice first.
  EXPECT_TRUE(hub::Challenges().DreamIsSkillLevel());
  ViewManager::GetInstance().HideView<BattlePanel>();
  DreamEvent::OnShowDreamLevel.Raise(hub::Challenges().DreamIsSkillLevel());
  EXPECT_EQ(Shows(), (Lines{"DreamLevelPanel 0"}));
  ViewManager::GetInstance().HideView<DreamLevelPanel>();
  Mgr().ShowQueuedChoice();
  EXPECT_EQ(Shows(), (Lines{"DreamLevelPanel -1"}));
}

TEST_F(DreamManagerTest, ARefreshReplacesTheOffersOnlyWhenItSucceeded) {
  Play();
  LevelUp(4, {{31, 1}}, {41});
  int raised = 0;
  // Counts failures as well: two results times two types give four events, while the offers stay
  // as they were.
  DreamPlayEvent::OnAgainFresh.Add([&](const SAgainFresh&) { ++raised; });
  for (int result : {SAgainFresh::NoTimes, SAgainFresh::NoGold}) {
    for (int type : {DreamFreshType::Skill, DreamFreshType::Item}) {
      // The refused messages carry empty offers. Had the manager taken them over, the checks below
      // would find nothing instead of skill 31 and item 41.
      SAgainFresh m;
      m.result = result;
      m.freshType = type;
      m.handle();
    }
  }
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(Mgr().GetSelectSkill(), (std::map<int, int>{{31, 1}}));
  EXPECT_EQ(Mgr().GetSelectItem(), (std::vector<int>{41}));
  // A skill refresh and an item refresh come as separate messages, and each fills its own offer:
  // the old skill 31 is gone, not merged with 33 and 34.
  SAgainFresh skills;
  skills.result = SAgainFresh::Success;
  skills.freshType = DreamFreshType::Skill;
  skills.freshSkillMap = {{33, 1}, {34, 2}};
  skills.handle();
  SAgainFresh items;
  items.result = SAgainFresh::Success;
  items.freshType = DreamFreshType::Item;
  items.freshItemList = {45};
  items.handle();
  EXPECT_EQ(Mgr().GetSelectSkill(), (std::map<int, int>{{33, 1}, {34, 2}}));
  EXPECT_EQ(Mgr().GetSelectItem(), (std::vector<int>{45}));
}

TEST_F(DreamManagerTest, APickGoesIntoThePlay) {
  DreamInfo info;
  info.isSelectType = DreamSelectType::Skill;
  // Traced through the skill pick: 32 is added at level 1 and removeSkillId takes 30 out, so {30,
  // 31} becomes {31, 32}.
  info.mapSkillid2Level = {{30, 1}, {31, 1}};
  info.mapItemId2Num = {{41, 1}};
  Play(info);
  std::vector<int> heard;
  DreamPlayEvent::OnSelectFresh.Add([&](const SSelectFresh& m) { heard.push_back(m.freshType); });
  SSelectFresh skill;
  skill.freshType = DreamFreshType::Skill;
  skill.skillId = 32;
  skill.skillLevel = 1;
  skill.removeSkillId = 30;
  skill.handle();
  SSelectFresh item;
  item.freshType = DreamFreshType::Item;
  item.itemId = 41;
  // This is the new total and not an amount to add: one item 41 before the pick becomes 3, not 4.
  item.itemCurNum = 3;
  item.handle();
  SSelectFresh coins;
  coins.freshType = DreamFreshType::DreamCoin;
  coins.dreamcoin = 99;
  coins.handle();
  EXPECT_EQ(Mgr().GetSkillIdLevel(), (std::map<int, int>{{31, 1}, {32, 1}}));
  EXPECT_EQ(Mgr().GetWarItems(), (std::map<int, int>{{41, 3}}));
  EXPECT_EQ(Mgr().PlayingInfo()->isSelectType, DreamSelectType::None);
  // The coin pick brought 99, but this message doesn't change the play's coins; it is just passed
  // on through the event.
  EXPECT_EQ(Mgr().GetDreamCoint(), 0);
  EXPECT_EQ(heard, (std::vector<int>{DreamFreshType::Skill, DreamFreshType::Item,
                                     DreamFreshType::DreamCoin}));
  // Without a play it is logged and not raised.
  Mgr().IsPlayingDreamPlayId = 0;
  // The same message that worked before now has no current play to go into, so the event count
  // stays at 3 and one error is logged.
  skill.handle();
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(testsupport::TakeErrors(*log).size(), 1u);
}

TEST_F(DreamManagerTest, OnlyAPurchaseThatSucceededFillsTheBagAndEmptiesTheShelf) {
  DreamInfo info;
  info.shopWarItems = {41, 42};
  info.mapItemId2Num = {{42, 1}};
  Play(info);
  std::vector<int> results;
  DreamPlayEvent::OnBuyWarItem.Add([&](int r) { results.push_back(r); });
  // Both refusals must leave the shelf untouched, though the event still reports them as 1 and 2.
  for (int result : {SBuyWarItem::NoCurrency, SBuyWarItem::MaxNum}) {
    SBuyWarItem m;
    m.result = result;
    m.itemId = 41;
    m.handle();
  }
  EXPECT_EQ(Mgr().GetShopItems(), (std::set<int>{41, 42}));
  for (int id : {41, 42}) {
    SBuyWarItem m;
    m.result = SBuyWarItem::Success;
    m.itemId = id;
    m.handle();
  }
  EXPECT_EQ(Mgr().GetShopItems(), std::set<int>{});
  // A purchase adds one: item 41 was not in the bag and starts at 1, while 42 goes from 1 to 2.
  EXPECT_EQ(Mgr().GetWarItems(), (std::map<int, int>{{41, 1}, {42, 2}}));
  EXPECT_EQ(results, (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(DreamManagerTest, PropertyChangesAreSpokenInOneLine) {
  SPropertyChange m;
  // Of these five entries two are spoken. Type 0, magic attack and magic defence have no name row,
  // and the last one's change is zero besides. A loss is spoken as "down" with its amount made
  // positive, so -15 becomes 15, and each part ends with a comma.
  m.mapPropChange = {{0, 5},
                     {P::Health, 120},
                     {P::PhysicalAttack, -15},
                     {P::MagicAttack, 8},
                     {P::MagicDefence, 0}};
  m.handle();
  EXPECT_EQ(Spoken(), (Lines{"[speech] changes:hp up " + Utils::GetNumberTTSText(120) +
                             ",atk down " + Utils::GetNumberTTSText(15) + ","}));
  SPropertyChange none;
  none.handle();
  // A message without changes still speaks the heading alone.
  EXPECT_EQ(Spoken(), (Lines{"[speech] changes:"}));
}

TEST_F(DreamManagerTest, AFloorsSpotsReplaceTheOldOnesWhichLeaveFirst) {
  SDreamSpots first;
  first.setSpots = {1, 2};
  first.handle();
  SAddDreamSpot add;
  add.spotCfgId = 3;
  add.handle();
  SRemoveDreamSpot remove;
  remove.spotCfgId = 1;
  remove.handle();
  EXPECT_EQ(Spots(),
            (Lines{"+1", "+guide 1", "+2", "+guide 2", "+3", "+guide 3", "-1", "-guide 1"}));
  SDreamSpots next;
  next.setSpots = {4};
  next.handle();
  // Spot 1 was removed before and isn't removed twice. The remaining 2 and 3 leave world and guide
  // before 4 enters, so old and new spots never stand together.
  EXPECT_EQ(Spots(), (Lines{"-2", "-guide 2", "-3", "-guide 3", "+4", "+guide 4"}));
  EXPECT_EQ(Mgr().Spots(), std::set<int>{4});
}

TEST_F(DreamManagerTest, ANewFloorQueuesItsArrivalTextWhenItHasARow) {
  cfg::DreamFloorCfg row;
  // The row's own id appears in no message; the row is found by play and floor.
  row.id = 70;
  row.dreamPlayId = kPlay;
  row.floor = 2;
  row.bornDes = "the second floor";
  Load(std::vector<cfg::DreamFloorCfg>{row});
  Play();
  hub::Challenges().EnterNewFloor();
  auto sent = Sent<CNewFloor>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->dreamPlayId, kPlay);
  // Floor 3 has no row and queues nothing but is still taken as the play's floor, until the second
  // message sets it to 2.
  for (int floor : {3, 2}) {
    SNewFloor m;
    m.floor = floor;
    m.handle();
  }
  EXPECT_EQ(Notices(), (Lines{"the second floor"}));
  EXPECT_EQ(Mgr().PlayingInfo()->floor, 2);
}

TEST_F(DreamManagerTest, ARewardIsANoticeAndAnEmptyDropAnAlertWithItsId) {
  STipDrop empty;
  empty.dropMainCfgId = 88;
  empty.handle();
  // The alert names the drop's table id, so that the empty row can be found.
  EXPECT_EQ(AlertBox::recentTip, "drop is empty, dropMainCfgId=88");
  EXPECT_EQ(Notices(), Lines{});
  STipDrop coins;
  coins.dropInfo.silver = 5;
  coins.handle();
  // The expected text comes from the same helper the game uses, so this checks that the notice is
  // queued with the right options, not its wording.
  EXPECT_EQ(Notices(), (Lines{Utils::GetDropInfo(coins.dropInfo, true, true, false)}));
}

TEST_F(DreamManagerTest, TheManagerAloneHandlesThePlaysButSharesTheRewardNotice) {
  // Handlers that were there before the manager's start-up.
  DreamManager::Reset();
  int plays = 0, rewards = 0;
  const auto playsToken = SDreams::handler.Add([&](SDreams&) { ++plays; });
  const auto rewardsToken = STipDrop::handler.Add([&](STipDrop&) { ++rewards; });
  challenges::DreamManagerInit();
  SDreams all;
  all.dreaminfo[kPlay].dreamPlayId = kPlay;
  all.handle();
  STipDrop coins;
  coins.dropInfo.silver = 5;
  coins.handle();
  // The start-up replaced the handler of SDreams, so the counter is never reached, yet the manager
  // stored the play. For STipDrop both run: the counter is 1 and the notice is queued.
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(Mgr().Plays().count(kPlay), 1u);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Notices().size(), 1u);
  // The message handlers are static and these lambdas refer to locals, so they have to be taken
  // off before the test returns.
  SDreams::handler.Remove(playsToken);
  STipDrop::handler.Remove(rewardsToken);
}

TEST_F(DreamManagerTest, TheHitPointsAreTheFullHealthsShareRoundedUp) {
  struct Case {
    int health;
    int percent;
    int hp;
  };
  // 5000 * 4551 / 10000 is 2275.5 and becomes 2276, while 4550 gives exactly 2275. Rounding up
  // keeps a small remaining share from being shown as zero.
  for (const Case& c :
       {Case{5000, 4550, 2275}, Case{5000, 4551, 2276}, Case{0, 4551, 0}, Case{-1, 5000, 0}}) {
    SCOPED_TRACE(c.percent);
    DreamInfo info;
    info.hpPercent = c.percent;
    // A health of -1 means that the play has no health entry, which differs from an entry of 0;
    // both give 0 hit points.
    if (c.health >= 0) info.mapProperty = {{P::Health, c.health}};
    Play(info);
    EXPECT_EQ(Mgr().GetCurHp(), c.hp);
  }
}

TEST_F(DreamManagerTest, LeavingAndTheGameOverEndThePlay) {
  Play();
  int left = 0;
  DreamPlayEvent::OnLeaveDream.Add([&] { ++left; });
  SLeaveDream leave;
  leave.handle();
  EXPECT_EQ(Mgr().IsPlayingDreamPlayId, 0);
  EXPECT_EQ(left, 1);
  Play();
  // Empties the queue so that the one context counted below can only come from the game over.
  queue->Clear();
  SDreamGameover over;
  over.isVictory = true;
  over.dreamPlayId = kPlay;
  over.handle();
  EXPECT_EQ(Mgr().IsPlayingDreamPlayId, 0);
  ASSERT_EQ(queue->Contexts().size(), 1u);
  const auto& context = *queue->Contexts().front();
  EXPECT_EQ(context.GetType(), ViewContext::Type::DreamOver);
  // Kept in a named variable, because the pointer from any_cast points into it and would dangle
  // with a temporary.
  const std::any param = context.Param();
  const auto* carried = std::any_cast<SDreamGameover>(&param);
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(carried->isVictory);
  EXPECT_EQ(carried->dreamPlayId, kPlay);
}

// The requests that await no answer, read by a scripted server on 127.0.0.1.
class DreamManagerWireTest : public DreamManagerTest {
 protected:
  void SetUp() override {
    DreamManagerTest::SetUp();
    // A fatal assertion inside the helper leaves just the helper; this wrapper ends SetUp as well
    // when the connection failed.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The requests sent since the last read (a fence read back ends them).
  std::vector<testsupport::Frame> Frames() {
    SSelectPlot fence;
    return testsupport::FramesBefore(server, fence);
  }
  // A frame of class M whose body is these 32-bit fields.
  static ::testing::AssertionResult Is(const testsupport::Frame& frame, std::int32_t type,
                                       std::initializer_list<std::int32_t> fields) {
    if (frame.type != type) return ::testing::AssertionFailure() << "type " << frame.type;
    if (frame.body != testsupport::Ints(fields)) return ::testing::AssertionFailure() << "body";
    return ::testing::AssertionSuccess();
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(DreamManagerWireTest, ASpotsEventAndAPlotChoiceGoWithTheirFields) {
  hub::Challenges().DreamBattelOrRandom(21, cfg::SpotType::DreamBattle);
  Mgr().SelectPlot(22, 1);
  auto frames = Frames();
  // An assertion and not an expectation, since the lines below index the list.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(Is(frames[0], CDreamBattelOrRandom::TYPE, {21, cfg::SpotType::DreamBattle}));
  EXPECT_TRUE(Is(frames[1], CSelectPlot::TYPE, {22, 1}));
}

TEST_F(DreamManagerWireTest, TheEndingSendsItsRequestWhenItsSpeechEnds) {
  cfg::DreamEndCfg end;
  end.id = 60;
  end.desc = "you wake up";
  Load(std::vector<cfg::DreamEndCfg>{end});
  // A spot without an ending row sends at once.
  engine::Routines::Start(hub::Challenges().DreamEnd(61));
  Pump(1);
  auto frames = Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(Is(frames[0], CDreamEnd::TYPE, {61}));
  EXPECT_EQ(fakes->controller, (Lines{"off", "on"}));
  // Cleared so that the switches of the next ending are checked by themselves.
  fakes->controller.clear();

  // With a row, the request waits for the speech of its text.
  engine::Routines::Start(hub::Challenges().DreamEnd(60));
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] you wake up"}));
  // The controller is already on again while the text is being spoken; just the request still
  // waits.
  EXPECT_EQ(fakes->controller, (Lines{"off", "on"}));
  EXPECT_TRUE(Frames().empty());
  FinishSpeech();
  frames = Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(Is(frames[0], CDreamEnd::TYPE, {60}));

  // Cut by a more urgent line, it goes all the same.
  engine::Routines::Start(hub::Challenges().DreamEnd(60));
  Pump(2);
  Said();
  // The higher priority interrupts the ending's text, which then never finishes normally. The
  // request must not depend on that, or the ending would be stuck.
  tts->Synthesis("urgent", TTSController::Most);
  Pump(3);
  frames = Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(Is(frames[0], CDreamEnd::TYPE, {60}));
}

TEST_F(DreamManagerTest, TheCardsBonusIsTheirSetAndBranchRowsWhileTheFunctionIsOpen) {
  auto level = [](int id, int card, int branch, int lv, int hp, int atk) {
    cfg::DreamCardLevelCfg r;
    r.id = id;
    r.cardCfgId = card;
    r.branchCardId = branch;
    r.level = lv;
    r.addHp = hp;
    r.addPhyAtk = atk;
    return r;
  };
  // The second row of (1, 1, 1) is never read: the first in file order wins.
  Load(std::vector<cfg::DreamCardLevelCfg>{level(1, 1, 1, 1, 10, 1), level(2, 1, 1, 1, 500, 500),
                                           level(3, 1, 2, 0, 700, 700), level(4, 2, 1, 2, 20, 2)});
  cfg::DreamCardSuitCfg suit;
  suit.id = 9;
  suit.cardCfgId = 1;
  suit.needLevel = 1;
  suit.addHp = 100;
  suit.addXuanDef = 7;
  Load(std::vector<cfg::DreamCardSuitCfg>{suit});
  // The bonus of 130 health is 10 for card 1's branch 1, 100 for its set and 20 for card 2's
  // branch 1. Branch 2 of card 1 is at level 0 and adds nothing, although a row with 700 exists
  // for it. Physical attack is 1 + 2 = 3.
  SCards cards;
  cards.mapCards[1].mapCardInfo = {{1, 1}, {2, 0}};
  cards.mapCards[1].cardSuitLevel = 1;
  cards.mapCards[2].mapCardInfo = {{1, 2}, {3, 4}};  // branch 3 has no row at level 4
  cards.mapCards[2].cardSuitLevel = 5;               // no set row
  cards.handle();
  struct Case {
    int type;
    int bonus;
  };
  for (const Case& c : {Case{P::Health, 130}, Case{P::PhysicalAttack, 3}, Case{P::XuanDefence, 7},
                        Case{P::MagicAttack, 0}, Case{7, 0}}) {
    SCOPED_TRACE(c.type);
    // Asks through the hub, as other features would, so this also covers that the manager's bonus
    // is registered as a source.
    EXPECT_EQ(hub::PropSources::Get(hub::PropSource::DreamCard, c.type), c.bonus);
  }
  // The cards are still held; a closed function hides their bonus, and it is back as soon as the
  // function opens.
  fakes->dreamOpen = false;
  EXPECT_EQ(Mgr().GetDreamCardProp(P::Health), 0);
  fakes->dreamOpen = true;
  // The sum follows the cards, not the table read afterwards.
  cfg::DreamCardSuitCfg::Reset();
  EXPECT_EQ(Mgr().GetDreamCardProp(P::Health), 130);
  SCardLevel raised;
  raised.result = SCardLevel::Success;
  raised.cardId = 2;
  raised.cardBranchId = 1;
  raised.level = 0;
  raised.handle();
  // The level change makes the sum be worked out anew: card 2 at level 0 loses its 20, and the
  // set's 100 is gone because its table was reset above. Card 1's 10 remains.
  EXPECT_EQ(Mgr().GetDreamCardProp(P::Health), 10);
}

TEST_F(DreamManagerTest, ACardBranchAndAMasterTakeTheLevelOnlyOnSuccess) {
  SCards cards;
  cards.mapCards[1].mapCardInfo = {{1, 2}};
  cards.handle();
  SZhouGongs masters;
  masters.zhougonginfo = {{5, 3}};
  masters.handle();
  std::vector<int> cardResults, masterResults;
  DreamEvent::OnCardLevel.Add([&](int r) { cardResults.push_back(r); });
  DreamEvent::OnZhougongUpLevel.Add([&](int r) { masterResults.push_back(r); });
  struct Case {
    int result;
    int level;
  };
  for (const Case& c : {Case{SCardLevel::NoItem, 2}, Case{SCardLevel::MaxLevel, 2},
                        Case{SCardLevel::NoCurrency, 2}, Case{SCardLevel::Success, 9}}) {
    SCOPED_TRACE(c.result);
    SCardLevel m;
    m.result = c.result;
    m.cardId = 1;
    m.cardBranchId = 1;
    // The refusals carry level 0, so a manager that took the level without looking at the result
    // would turn 2 into 0.
    m.level = c.result == SCardLevel::Success ? 9 : 0;
    m.handle();
    EXPECT_EQ(Mgr().GetCardInfo(1)->mapCardInfo.at(1), c.level);
  }
  for (const Case& c :
       {Case{SZhougongUpLevel::NoDreamPoint, 3}, Case{SZhougongUpLevel::Success, 4}}) {
    SZhougongUpLevel m;
    m.result = c.result;
    m.zhougongId = 5;
    // Sent with the refusal too, where the master must stay at 3.
    m.level = 4;
    m.handle();
    EXPECT_EQ(Mgr().Zhougongs().at(5), c.level);
  }
  // An unknown card or master changes nothing and is still raised.
  SCardLevel unknown;
  // The result is left at its default, which the event reports as 0, the value of a success. Even
  // so no entry is made for card 8.
  unknown.cardId = 8;
  unknown.handle();
  EXPECT_EQ(Mgr().GetCardInfo(8), nullptr);
  EXPECT_EQ(cardResults, (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(masterResults, (std::vector<int>{1, 0}));
}

TEST_F(DreamManagerTest, AchievementsStayInAscendingOrder) {
  SDreamAchieves all;
  all.canReward = {9, 3};
  all.noFinish = {8, 5, 1};
  all.handle();
  SAddDreamAchieveCanReward finished;
  finished.achieveCfgId = 5;
  finished.handle();
  // Achievement 5 moves from the unfinished list to the rewardable one and lands between 3 and 9,
  // though the server sent both lists unsorted.
  EXPECT_EQ(Mgr().GetCanRewardAchieveList(), (std::vector<int>{3, 5, 9}));
  EXPECT_EQ(Mgr().GetNoFinishAchieveList(), (std::vector<int>{1, 8}));
  std::vector<int> rewarded;
  DreamPlayEvent::OnGetDreamAchieveReward.Add(
      [&](const SDreamAchieveGetReward& m) { rewarded.push_back(m.achieveCfgId); });
  Mgr().DreamAchieveGetReward(5);
  EXPECT_EQ(Sent<CDreamAchieveGetReward>()->achieveCfgId, 5);
  // Achievement 5 leaves the list. Number 4 was never in it, so the list stays the same, but the
  // event is raised for both.
  for (int id : {5, 4}) {
    SDreamAchieveGetReward m;
    m.achieveCfgId = id;
    m.handle();
  }
  EXPECT_EQ(Mgr().GetCanRewardAchieveList(), (std::vector<int>{3, 9}));
  EXPECT_EQ(rewarded, (std::vector<int>{5, 4}));
}

TEST_F(DreamManagerTest, ALogoutForgetsThePlayTheLastingStateAndAnArmedChoice) {
  Play();
  // With the battle panel shown the level-up arms the event instead of opening the panel. Without
  // it the check that the event is empty afterwards would prove nothing.
  ShowBattle();
  LevelUp(2);
  SDreamDie die;
  die.handle();
  SCards cards;
  // An empty entry is enough for the card list to have something to forget.
  cards.mapCards[1] = {};
  cards.handle();
  SDreamAchieves all;
  all.canReward = {3};
  all.handle();
  challenges::ClearDreamState();
  EXPECT_EQ(Mgr().IsPlayingDreamPlayId, 0);
  EXPECT_TRUE(Mgr().Plays().empty());
  EXPECT_TRUE(Mgr().Cards().empty());
  EXPECT_TRUE(Mgr().GetCanRewardAchieveList().empty());
  EXPECT_TRUE(Mgr().GetSelectSkill().empty());
  // A handler left here would open the old play's choice after the next login, as soon as a battle
  // result hides.
  EXPECT_TRUE(DreamEvent::OnShowDreamLevel.Empty());
  EXPECT_TRUE(DreamEvent::OnShowResurgence.Empty());
}

}  // namespace dream_manager_test
