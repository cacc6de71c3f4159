// The instance-map menu: its entries by map type, team state and post; the grab entries that
// stand for the other grab maps; stage and gesture; the record pages of ten; the contest team
// order; leaving a training map; the grab level checks; the hot-spring item use; and the end
// of every wait (a request not sent, a reply outside the known values, no reply in 12.1 s).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MenusTestEnv.h"
#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "features/world_menus/InsMainPanel.h"
#include "hub/CannibalEvent.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IChallenges.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITraining.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/SpringEvent.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"

namespace ins_main_panel_test {

using namespace uitest;
using engine::SwipeDirection;
using world_menus::InsMainPanel;
using MapType = cfg::MapType;
using M = InsMainPanel::Menu;
using S = InsMainPanel::Stage;
using P = InsMainPanel;
using Lines = std::vector<std::string>;

namespace {

// Drives the instance-map panel with simulated gestures against in-memory hub services and checks
// what it speaks, which stage it is in and which requests it sends. The fixture installs one fake
// per hub interface, writes a layout, a text table and grab rows, and undoes the table and
// constant changes afterwards. A test usually sets the fakes, opens the panel for a map id,
// selects an entry, double taps and compares the speech. Replies from the server side are played
// by raising hub events. The speech log and the fakes keep their state between steps, so tests
// drain the log before the line they check and reset fakes between cases. Pure rules, such as the
// entry table and the team order, are tested without the fixture.
constexpr std::int64_t kSelf = 55;

// Answers type 0 for a map id that was not registered, so a test must add its map to types before
// opening the panel on it.
struct World : hub::IWorld {
  std::map<int, int> types;
  int MapType(int id) override { return types.count(id) ? types[id] : 0; }
};
// The level starts at 30, exactly the lower bound of grab row 203, so a test that depends on a
// level check should set it explicitly.
struct Role : hub::IRole {
  int map = 0;
  int level = 30;
  int MapCfgId() override { return map; }
  // The own role id is the constant kSelf; a test makes the player the leader by giving
  // Team::leader the same value.
  std::int64_t RoleId() override { return kSelf; }
  int Level() override { return level; }
  void EnableRoleController(bool) override {}
};
// By default there is no team and no leader. The state, the leader id and the member list are
// independent fields, so a test has to keep them consistent itself.
struct Team : hub::ITeam {
  int state = NoTeam;
  std::int64_t teamId = 0;
  std::int64_t leader = 0;
  std::vector<Member> members;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
  std::int64_t TeamId() override { return teamId; }
  std::int64_t LeaderRoleId() override { return leader; }
};
// trainGoOut counts attempts, including those that report failure through send = false, so it
// tells whether the panel asked and not whether the request went out.
struct Training : hub::ITraining {
  int train = 0;
  bool send = true;
  int trainGoOut = 0;
  int TrainCfgId() override { return train; }
  bool TrainGoOut() override {
    ++trainGoOut;
    return send;
  }
};
// Records the arguments of grab entries and contest fights before returning send, so a refused
// request is still visible in entered and fought. The default status is the contest phase, which
// lets a fight pass that check unless a test changes it.
struct Challenges : hub::IChallenges {
  bool send = true;
  std::vector<int> entered;
  std::vector<std::int64_t> fought;
  int status = CannibalContest;
  // Held apart from order: the ids come from order and the details from this map, so a team has to
  // be put in both to appear properly in the list.
  std::map<std::int64_t, CannibalTeam> teams;
  std::vector<std::int64_t> order;  // the contest model's order of ids
  bool EnterGrabMap(int id) override {
    entered.push_back(id);
    return send;
  }
  int CannibalStatus() override { return status; }
  std::vector<std::int64_t> CannibalTeamIds() override { return order; }
  // An id without an entry gives nullopt, and the count check keeps operator[] from creating an
  // empty team for it.
  std::optional<CannibalTeam> CannibalTeamInfo(std::int64_t id) override {
    if (!teams.count(id)) return std::nullopt;
    return teams[id];
  }
  bool CannibalFight(std::int64_t id) override {
    fought.push_back(id);
    return send;
  }
};
// One send flag decides the result of three requests: leaving the spring, asking for the
// interaction records and using an item in the spring. The battle records are returned at once
// from records, whereas the interaction records arrive later through an event that the test
// raises.
struct Activities : hub::IActivities {
  bool send = true;
  std::vector<SpringRecord> records;
  int pits = 0;
  // Number of requests for the interaction records; it is unrelated to the size of records, which
  // holds the battle records.
  int records2 = 0;
  std::vector<SpringRecord> SpringRecords() override { return records; }
  bool LeaveSpring() override { return send; }
  bool SpringInterRecords() override {
    ++records2;
    return send;
  }
  bool SpringPit(int, int, int) override {
    ++pits;
    return send;
  }
};
// An item that was never added counts as 0, which is how the milk test gets its "no item" case
// without any setup. Using an item does not lower the count here.
struct Bag : hub::IBag {
  std::map<int, std::int64_t> counts;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
};
struct Battle : hub::IBattle {
  bool in = false;
  bool InBattle() override { return in; }
};

// Registered under the name the panel looks for when it decides how much a swipe up may close;
// kName must match the layout and view name used in that test.
struct GrabPanel : RecordingView {
  static constexpr const char* kName = "GrabPanel";
};
// Represents some other open panel, to show whether closing the menu takes the rest of the screen
// with it.
struct TeamPanel : RecordingView {
  static constexpr const char* kName = "TeamPanel";
};

// Every text the panel speaks, as "t<id>" then its arguments.
const std::vector<std::pair<int, int>> kTexts = {{P::TTS_MENU_TASK, 0},
                                                 {P::TTS_MENU_TEAM, 0},
                                                 {P::TTS_MENU_EXIT, 0},
                                                 {P::TTS_INS, 0},
                                                 {P::TTS_MONSTER_INFO, 0},
                                                 {P::TTS_NOT_LEVEL, 0},
                                                 {P::TTS_TEAM_MEMBER_NOT_LEVEL, 1},
                                                 {P::TTS_INTO_LEVEL, 1},
                                                 {P::TTS_MAX_LEVEL, 0},
                                                 {P::TTS_TIP_CONFIRM_QUIT, 1},
                                                 {P::TTS_CHAPTER_NO_LEADER, 0},
                                                 {P::TTS_GRAB_NO_MONSTER, 0},
                                                 {P::TTS_INTO, 0},
                                                 {P::TTS_INTO_SHENCHU, 0},
                                                 {P::TTS_JINRU, 0},
                                                 {P::TTS_INTO_GAOCHU, 0},
                                                 {P::TTS_INTO_HELL, 0},
                                                 {P::TTS_INTO_AMANO, 0},
                                                 {P::TTS_INTO_MARSH, 0},
                                                 {P::TTS_ROLE_LIST, 0},
                                                 {P::TTS_NOW_RESULT, 0},
                                                 {P::TTS_BATTLE_RECORD, 0},
                                                 {P::TTS_LEAVE_SPRING, 0},
                                                 {P::TTS_SPRING_NOW_TIME, 0},
                                                 {P::TTS_NO_ITEM, 1},
                                                 {P::TTS_SKY, 0},
                                                 {P::TTS_MILK, 0},
                                                 {P::TTS_CONRIRM_MYMILK, 1},
                                                 {P::TTS_MYMILK_SUCCESS, 0},
                                                 {P::TTS_INTER_RECORD, 0},
                                                 {P::TTS_CHALLENGE, 1},
                                                 {P::TTS_BE_CHALLENGE, 1},
                                                 {P::TTS_WIN, 0},
                                                 {P::TTS_LOSE, 0},
                                                 {P::TTS_RECPRD_NUM, 1},
                                                 {P::TTS_OPP_TO_MY_RECORD, 3},
                                                 {P::TTS_MY_TO_EMPTY_INTER, 2},
                                                 {P::TTS_MY_TEAM, 0},
                                                 {P::TTS_TEAM_LIST, 0},
                                                 {P::TTS_LEAVE_SHIRENGU, 0},
                                                 {P::TTS_RESIDUE_TIME, 0},
                                                 {P::TTS_SHENGYU_SHIJIAN, 1},
                                                 {P::TTS_LEAVE_CANNIBAL_CONTEST, 0},
                                                 {P::TTS_NO_TEAM_LEADER, 0},
                                                 {P::TTS_TEAM_INFO, 2},
                                                 {P::TTS_TEAM_INFO_TWO, 2},
                                                 {P::TTS_TEAM_INFO_THREE, 1},
                                                 {P::TTS_NO_TEAM, 0},
                                                 {P::TTS_NO_SELF, 0},
                                                 {P::TTS_OTHER_LEAVE, 0},
                                                 {P::TTS_YET_IN_BATTLE, 0},
                                                 {P::TTS_NO_ACTIVITY_TIME, 0},
                                                 {P::TTS_ZONG_JIFEN, 1},
                                                 {P::TTS_IN_BATTLE_CANNIBAL, 0},
                                                 {P::TTS_NO_REPLY, 0},
                                                 {P::TTS_IN_BATTLE, 0},
                                                 {P::TTS_CLOSED, 0},
                                                 {P::TTS_USE_FAILED, 0},
                                                 {P::TTS_EXIT, 0},
                                                 {ProjectUtils::TTS_PAGE, 1},
                                                 {ProjectUtils::TTS_ALREADY_LAST_PAGE, 0},
                                                 {Utils::TTS_HOUR, 1},
                                                 {Utils::TTS_MINUTE, 1},
                                                 {Utils::TTS_SECOND, 1}};

// Expected numbers go through the same converter as the spoken ones, so the tests do not depend on
// how a number is written out for speech.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// Shares one set of fakes per test. The fakes are installed before a panel is opened, and tests
// reach them through the shared pointers to change answers while the panel is already showing.
class InsMainPanelTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    worldFake.emplace(testsupport::kUse, world);
    roleFake.emplace(testsupport::kUse, role);
    teamFake.emplace(testsupport::kUse, team);
    challengesFake.emplace(testsupport::kUse, challenges);
    trainingFake.emplace(testsupport::kUse, training);
    activitiesFake.emplace(testsupport::kUse, activities);
    bagFake.emplace(testsupport::kUse, bag);
    battleFake.emplace(testsupport::kUse, battle);
    // Twelve menu nodes leave room above the nine entries that the rule test allows at most, and
    // ten list nodes match the page size of ten.
    WriteLayout("InsMainPanel", PanelLayout("InsMainPanel", {MenuNode(12), ListNode(10)}));
    std::vector<std::pair<int, std::string>> texts;
    // Builds a text that shows its id and its arguments: an id with two arguments becomes "t<id>
    // {0} {1}". An expected line such as "t532 m1t531" can then be read as text 532 with the
    // argument m1, followed directly by text 531.
    for (const auto& [id, args] : kTexts) {
      std::string t = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) t += " {" + std::to_string(i) + "}";
      texts.emplace_back(id, t);
    }
    SetStrings(texts);
    // Set here and put back to 0 in TearDown because it is a global constant that would otherwise
    // carry over into other tests.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // The six grab maps 101..106 with grab rows 201..206.
    using C = cfg::Consts;
    // Pointers to the global constants let one loop number them in step, so index k links a map
    // constant with its grab constant.
    int* maps[] = {&C::MAP_CFG_ID_GRAB_ONE,  &C::MAP_CFG_ID_GRAB_TWO,  &C::MAP_CFG_ID_GRAB_THREE,
                   &C::MAP_CFG_ID_GRAB_FOUR, &C::MAP_CFG_ID_GRAB_FIVE, &C::MAP_CFG_ID_GRAB_SIX};
    int* grabs[] = {&C::GRAB_CFG_ID_BAMBOO_GROVE,       &C::GRAB_CFG_ID_BAMBOO_GROVE_TWO,
                    &C::GRAB_CFG_ID_BAMBOO_GROVE_THREE, &C::GRAB_CFG_ID_BAMBOO_GROVE_FOUR,
                    &C::GRAB_CFG_ID_BAMBOO_GROVE_FIVE,  &C::GRAB_CFG_ID_BAMBOO_GROVE_SIX};
    std::vector<cfg::GrabCfg> rows;
    // For k = 2 this gives map 103, grab row 203 and the level window 30 to 100. The rising
    // minimum makes each map recognizable by its level in the spoken text.
    for (int k = 0; k < 6; ++k) {
      *maps[k] = 101 + k;
      *grabs[k] = 201 + k;
      world->types[101 + k] = MapType::grab;
      cfg::GrabCfg row;
      row.id = 201 + k;
      row.mapCfgId = 101 + k;
      row.minLevel = 10 * (k + 1);
      row.maxLevel = 100;
      rows.push_back(row);
    }
    // The rows are loaded after the loop because the table is written as a whole from the finished
    // vector.
    cfg::GrabCfg::Load(tools::TableWriter::Write(rows));
    // The small ids are used throughout the tests: 3 is a training map, 17 the hot spring, 18 the
    // contest's preparation and 19 the contest itself.
    world->types[3] = MapType::Train;
    world->types[17] = MapType::HotSpring;
    world->types[18] = MapType::CannibalPrepare;
    world->types[19] = MapType::CannibalContest;
  }
  // Clears what SetUp and single tests put into global tables and constants. The item, spring and
  // contest tables are reset here as well, so a test that stops early at a failed ASSERT does not
  // leave its rows of those tables behind.
  void TearDown() override {
    cfg::Consts::TOUCH_MIN_TIME = 0;
    using C = cfg::Consts;
    C::MAP_CFG_ID_GRAB_ONE = C::MAP_CFG_ID_GRAB_TWO = C::MAP_CFG_ID_GRAB_THREE = 0;
    C::MAP_CFG_ID_GRAB_FOUR = C::MAP_CFG_ID_GRAB_FIVE = C::MAP_CFG_ID_GRAB_SIX = 0;
    C::GRAB_CFG_ID_BAMBOO_GROVE = C::GRAB_CFG_ID_BAMBOO_GROVE_TWO = 0;
    C::GRAB_CFG_ID_BAMBOO_GROVE_THREE = C::GRAB_CFG_ID_BAMBOO_GROVE_FOUR = 0;
    C::GRAB_CFG_ID_BAMBOO_GROVE_FIVE = C::GRAB_CFG_ID_BAMBOO_GROVE_SIX = 0;
    cfg::GrabCfg::Reset();
    cfg::SpringConstantCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::CannibalCfg::Reset();
    MenusTest::TearDown();
  }

  // The map id is set before the panel is shown, because the menu depends on the map the role is
  // on. Tests that open again on another map hide the panel first if they need a fresh start.
  void Open(int map) {
    role->map = map;
    ViewManager::GetInstance().ShowView("InsMainPanel");
    Pump();
  }
  InsMainPanel* Panel() { return ViewManager::GetInstance().GetView<InsMainPanel>(); }
  bool Shown() { return ViewManager::GetInstance().IsShow<InsMainPanel>(); }
  // Selects entry `entry` of the menu (swipes right from the first).
  void Select(M entry) {
    // The number of swipes is the index of the entry, so this is right only while the first entry
    // is selected, as after opening the panel or coming back from a list. If the entry is missing,
    // the ASSERT leaves this helper but not the calling test.
    const auto& e = Panel()->Entries();
    const auto at = std::find(e.begin(), e.end(), entry);
    ASSERT_NE(at, e.end());
    for (auto i = at - e.begin(); i > 0; --i) Swipe(SwipeDirection::Right);
  }
  // Passes 2 as the last gesture argument, which turns the page in the lists; the plain Swipe
  // moves from bar to bar instead.
  void Swipe2(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f, 2);
    Pump(1);
  }
  // Occupies the voice with a line of the highest priority, so that the panel's next line can be
  // refused. This reaches the path where the panel must go on without its own line being heard.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }
  // Returns the spoken lines since the log was last read and drops other log entries. Reading
  // drains the log, so a second call gives only newer lines, and a bare Said() before an action
  // discards what came earlier.
  Lines Speech() {
    Lines out;
    // The prefix "[speech] " has nine characters, hence substr(9).
    for (const std::string& l : Said())
      if (l.rfind("[speech] ", 0) == 0) out.push_back(l.substr(9));
    return out;
  }

  std::shared_ptr<World> world = std::make_shared<World>();
  std::shared_ptr<Role> role = std::make_shared<Role>();
  std::shared_ptr<Team> team = std::make_shared<Team>();
  std::shared_ptr<Challenges> challenges = std::make_shared<Challenges>();
  std::shared_ptr<Training> training = std::make_shared<Training>();
  std::shared_ptr<Activities> activities = std::make_shared<Activities>();
  std::shared_ptr<Bag> bag = std::make_shared<Bag>();
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  // Declared after the shared pointers, so these are destroyed before them. They are optionals
  // because they are filled in SetUp, once the base fixture is ready.
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldFake;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> roleFake;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> teamFake;
  std::optional<testsupport::FakeProvider<hub::IChallenges, Challenges>> challengesFake;
  std::optional<testsupport::FakeProvider<hub::ITraining, Training>> trainingFake;
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activitiesFake;
  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bagFake;
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battleFake;
};

// --- The entry table -------------------------------------------------------------------------

TEST(InsMainPanelRules, EntriesByMapTypeTeamStateAndPost) {
  constexpr int No = hub::ITeam::NoTeam, Lead = hub::ITeam::TeamLeader,
                Mem = hub::ITeam::TeamMember;
  struct Case {
    const char* name;
    P::MenuState state;
    std::vector<M> entries;
  };
  // Leaves the remaining fields at their defaults; a case that needs more of them wraps the result
  // in with, which changes a copy.
  auto st = [](int type, int team) {
    P::MenuState s;
    s.mapType = type;
    s.teamState = team;
    return s;
  };
  auto with = [](P::MenuState s, auto change) {
    change(s);
    return s;
  };
  const std::vector<M> spring = {M::RoleList, M::NowResult,    M::SpringNowTime, M::Sky,
                                 M::Milk,     M::BattleRecord, M::InterRecord,   M::LeaveSpring};
  std::vector<M> springEgg = spring;
  // Index 4 lies between Sky and Milk, so the egg adds its entry in the middle of the list and
  // moves Milk, the records and the leave entry back by one.
  springEgg.insert(springEgg.begin() + 4, M::Allpollute);
  // Members usually lose Exit, but not on a training map or in the contest's preparation, and in a
  // chapter the leader alone gets it. BannedChat appears with post 2 and not with post 3. The
  // preparation time needs both fight stage 5 and an opponent id other than 0.
  const Case cases[] = {
      {"training, alone", st(MapType::Train, No), {M::Exit}},
      {"training, a member", st(MapType::Train, Mem), {M::Exit}},
      {"chapter, a member", st(MapType::Chapter, Mem), {M::Team, M::Task}},
      {"chapter, alone", st(MapType::Chapter, No), {M::Team, M::Task}},
      {"chapter, the leader", st(MapType::Chapter, Lead), {M::Team, M::Task, M::Exit}},
      {"station, post 3, a member",
       with(st(MapType::Faction, Mem), [](auto& s) { s.factionJob = 3; }),
       {M::Team, M::Task, M::FactionAnswer, M::FightInfo}},
      {"station, post 2, preparing against a faction",
       with(st(MapType::Faction, Lead),
            [](auto& s) {
              s.factionJob = 2;
              s.fightStage = 5;
              s.opponentFactionId = 7;
            }),
       {M::Team, M::Task, M::FactionAnswer, M::BannedChat, M::FightInfo, M::FactionZhunbeiTime,
        M::Exit}},
      {"station, preparing without an opponent",
       with(st(MapType::Faction, No),
            [](auto& s) {
              s.fightStage = 5;
              s.opponentFactionId = 0;
            }),
       {M::Team, M::Task, M::FactionAnswer, M::FightInfo, M::Exit}},
      {"faction fight, a member", st(MapType::FactionPK, Mem), {M::Team}},
      {"faction fight, alone", st(MapType::FactionPK, No), {M::Team, M::Exit}},
      {"grab map, alone",
       with(st(MapType::grab, No), [](auto& s) { s.onGrabMap = true; }),
       {M::Team, M::Into, M::Into2, M::Into3, M::Into4, M::Into5, M::Info, M::Exit}},
      {"grab map, a member",
       with(st(MapType::grab, Mem), [](auto& s) { s.onGrabMap = true; }),
       {M::Team, M::Into, M::Into2, M::Into3, M::Into4, M::Into5, M::Info}},
      {"grab type, not one of the six maps", st(MapType::grab, No), {M::Team, M::Exit}},
      {"hot spring without the egg", st(MapType::HotSpring, No), spring},
      {"hot spring with the egg",
       with(st(MapType::HotSpring, No), [](auto& s) { s.eggAll = true; }), springEgg},
      {"contest preparation", st(MapType::CannibalPrepare, Mem), {M::Team, M::Time, M::Exit}},
      {"contest, formations open",
       with(st(MapType::CannibalContest, Lead), [](auto& s) { s.zhenFaOpen = true; }),
       {M::MyTeam, M::ZhenFa, M::TeamList, M::ResidueTime, M::LeaveShiRenGu}},
      {"contest, formations closed",
       st(MapType::CannibalContest, Lead),
       {M::MyTeam, M::TeamList, M::ResidueTime, M::LeaveShiRenGu}},
      {"a home (not served)", st(MapType::MainRoom, No), {}},
  };
  for (const Case& c : cases) {
    const std::vector<M> got = P::EntriesFor(c.state);
    EXPECT_EQ(got, c.entries) << c.name;
    // The hot spring with the egg reaches this bound exactly: eight entries plus one. A new entry
    // for that map would break it.
    EXPECT_LE(got.size(), 9u) << c.name;
  }
}

// The current map is skipped and the rest keep their order. On map 4, slots 0 to 2 give maps 1 to
// 3, and slots 3 and 4 give maps 5 and 6.
TEST(InsMainPanelRules, OnGrabMapKTheFiveEntriesStandForTheOthersInAscendingOrder) {
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {2, 3, 4, 5, 6}}, {4, {1, 2, 3, 5, 6}}, {6, {1, 2, 3, 4, 5}}};
  for (const auto& [k, maps] : cases) {
    std::vector<int> got;
    for (int slot = 0; slot < 5; ++slot) got.push_back(P::GrabMapOfSlot(k, slot));
    EXPECT_EQ(got, maps) << "grab map " << k;
  }
}

TEST_F(InsMainPanelTest, OnGrabMapFourTheEntriesCarryTheOtherMapsLabelsAndLevels) {
  Open(104);
  ASSERT_TRUE(Shown());
  // Takes labels 1 to 5, leaving out Team in front and Info and Exit behind, so that only the five
  // grab entries are compared.
  const std::vector<int> labels(Panel()->EntryLabels().begin() + 1,
                                Panel()->EntryLabels().begin() + 6);
  EXPECT_EQ(labels, (std::vector<int>{P::TTS_INTO, P::TTS_INTO_SHENCHU, P::TTS_INTO_GAOCHU,
                                      P::TTS_INTO_AMANO, P::TTS_INTO_MARSH}));
  Said();
  // Select speaks the entries it passes on the way, which is why just the last line is compared.
  Select(M::Into4);
  // Into4 on map 4 enters grab map 5 (row 205, level 50); Into5 map 6 (level 60).
  EXPECT_EQ(Speech().back(), "t3836,t533 " + N(50) + "t3833");
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Speech().back(), "t3837,t533 " + N(60) + "t3833");
}

// --- Stage and gesture -----------------------------------------------------------------------

TEST_F(InsMainPanelTest, StageAndGestureGiveTheNextStage) {
  struct Case {
    const char* name;
    int map;
    std::function<void()> reach;
    std::function<void()> gesture;
    S stage;
    bool shown;
  };
  auto up = [this] { Swipe(SwipeDirection::Up); };
  auto down = [this] { Swipe(SwipeDirection::Down); };
  // The 0.8 makes the swipe too slow to count: the cases with it expect neither a new stage nor a
  // close.
  auto slowUp = [this] { Swipe(SwipeDirection::Up, 0.8f); };
  auto tap = [this] { DoubleTap(); };
  // On training map 3 Exit is the sole entry, so no swipe is needed; on map 18 it comes third,
  // after Team and Time.
  auto exitEntry = [this] {
    Select(M::Exit);
    DoubleTap();
  };
  auto leaveSpring = [this] {
    Select(M::LeaveSpring);
    DoubleTap();
  };
  // Needs at least one team, or the list would have nothing to show. The braces hold id, leader
  // name, an empty text, member count, item scores, combat value and the battle flag.
  auto teams = [this] {
    challenges->teams = {{7, {7, "A", "", 2, {}, 10, false}}};
    challenges->order = {7};
    Select(M::TeamList);
    DoubleTap();
  };
  auto members = [this] {
    Select(M::MyTeam);
    DoubleTap();
  };
  // Up and down are not the same everywhere. In the exit confirmation, up goes back to the menu
  // while down closes the panel, and it then still reports ExitIng. While the hot spring is being
  // left, down and a double tap change nothing, since the request is already out.
  const Case cases[] = {
      {"menu, swipe up closes all", 3, [] {}, up, S::Menu, false},
      {"menu, swipe down closes all", 3, [] {}, down, S::Menu, false},
      {"menu, a slow swipe does nothing", 3, [] {}, slowUp, S::Menu, true},
      {"menu, exit on a training map", 3, [] {}, exitEntry, S::ExitIng, true},
      {"menu, exit in the contest's preparation", 18, [] {}, exitEntry, S::LeaveCannibalPrepare,
       true},
      {"exit confirmation, swipe up", 3, exitEntry, up, S::Menu, true},
      {"exit confirmation, swipe down", 3, exitEntry, down, S::ExitIng, false},
      {"exit confirmation, slow swipe", 3, exitEntry, slowUp, S::ExitIng, true},
      {"leaving the spring, swipe down is ignored", 17, leaveSpring, down, S::LeaveMap, true},
      {"leaving the spring, double tap is ignored", 17, leaveSpring, tap, S::LeaveMap, true},
      {"team list, swipe up", 19, teams, up, S::Menu, true},
      {"member grid, swipe up", 19, members, up, S::Menu, true},
      {"member grid, double tap does nothing", 19, members, tap, S::MyTeamInfo, true},
  };
  for (const Case& c : cases) {
    Open(c.map);
    c.reach();
    c.gesture();
    Pump(4);
    EXPECT_EQ(Shown(), c.shown) << c.name;
    // The stage is read even when the panel was closed, so the view object must outlive its
    // hiding.
    EXPECT_EQ(Panel()->CurrentStage(), c.stage) << c.name;
    // Hides the panel for the closed cases too, so the next case starts with a new opening and the
    // first entry selected.
    ViewManager::GetInstance().HideView<InsMainPanel>();
    Pump();
  }
}

// Two map types without entries behave differently: on a normal map the panel does not stay open,
// while on a home it stays and speaks just its introduction.
TEST_F(InsMainPanelTest, AMapWithoutTheMenuHidesItAndAnUnservedTypeSpeaksTheIntroduction) {
  world->types[5] = MapType::Normal;
  world->types[20] = MapType::MainRoom;
  Open(5);
  EXPECT_FALSE(Shown());
  Open(20);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Panel()->Entries().empty());
  EXPECT_EQ(Speech(), (Lines{"t150"}));
  // With an empty entry list these inputs must not index into it. Together they add one more
  // introduction line and leave the stage as it was.
  DoubleTap();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Speech(), (Lines{"t150"}));
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
}

// Runs the same swipe twice. With TeamPanel open, both it and the menu go away; with GrabPanel
// open, the menu closes and GrabPanel remains.
TEST_F(InsMainPanelTest, SwipeUpInTheMenuClosesEveryPanelUnlessTheGrabPanelShows) {
  ui::ViewRegistry views;
  views.AddView<GrabPanel>();
  views.AddView<TeamPanel>();
  WriteLayout("GrabPanel", PanelLayout("GrabPanel"));
  WriteLayout("TeamPanel", PanelLayout("TeamPanel"));
  // Looks the panel up by its name, the same way ShowView addresses it.
  auto shown = [](const char* name) {
    return ViewManager::GetInstance().IsShow(ViewManager::Name2Type(name));
  };
  ViewManager::GetInstance().ShowView("TeamPanel");
  Pump();
  Open(104);
  Swipe(SwipeDirection::Up);
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(shown("TeamPanel"));

  ViewManager::GetInstance().ShowView("GrabPanel");
  Pump();
  Open(104);
  Swipe(SwipeDirection::Up);
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(shown("GrabPanel"));
}

// --- The hot spring's leave and the grab information ----------------------------------------

TEST_F(InsMainPanelTest, ARefusedSpringLeaveReturnsToTheMenuAndAMapChangeClosesAll) {
  Open(17);
  Select(M::LeaveSpring);
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentStage(), S::LeaveMap);
  Said();
  // A reply of this kind ends the wait: the panel speaks one line and is back in the menu without
  // closing.
  SpringEvent::OnLeaveSpring.Raise(1, 0);
  Pump(1);
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
  EXPECT_EQ(Speech(), (Lines{"t5915"}));
  // Asked again; the hot spring is left for map 3.
  DoubleTap();
  ASSERT_EQ(Panel()->CurrentStage(), S::LeaveMap);
  MapEvent::OnEnterMapFinished.Raise(17);  // still a hot spring: waits on
  Pump(1);
  EXPECT_TRUE(Shown());
  // The fake role still reports map 17, so it is the id in the event that tells the panel the
  // spring was left.
  MapEvent::OnEnterMapFinished.Raise(3);
  Pump(1);
  // The line still speaking (the stay's end) is heard whole: the close waits for it.
  EXPECT_TRUE(Shown());
  FinishSpeech();
  Pump();
  EXPECT_FALSE(Shown());
}

// Checks the text of the Info entry, which is spoken on selection without a double tap. Missing
// spot data and an empty list give the same "no monster" line.
TEST_F(InsMainPanelTest, TheGrabInformationCountsSpotsByStarAndTheFightsLeft) {
  // Extends the recording fake with the grab queries. Five fights in total less two used leave the
  // 3 in the expected text.
  struct Grab : Challenges {
    std::optional<std::vector<int>> spots;
    int CurGrabCfgId() override { return 201; }
    std::optional<std::vector<int>> GrabSpotPlaces(int) override { return spots; }
    int GrabTotalRewardTimes() override { return 5; }
    int GrabRewardTimes() override { return 2; }
  };
  auto grab = std::make_shared<Grab>();
  // Covers the fixture's fake for this test. As a local object it is gone before TearDown runs.
  testsupport::FakeProvider<hub::IChallenges, Grab> fake(testsupport::kUse, grab);
  cfg::GrabPlaceCfg two, one;
  // The two-star row gets the lower id and is loaded first, so the expected order, one star before
  // two, must come from the star value and not from the id or the table order.
  two.id = 1, two.name = "二星", two.star = 2;
  one.id = 2, one.name = "一星", one.star = 1;
  cfg::GrabPlaceCfg::Load(tools::TableWriter::Write(std::vector<cfg::GrabPlaceCfg>{two, one}));
  // Three of these texts are not in kTexts, so the test supplies them itself together with the two
  // others it compares.
  SetStrings({{P::TTS_MONSTER_INFO, "t151"},
              {P::TTS_GRAB_NO_MONSTER, "t3823"},
              {P::TTS_GRAB_ONE_STAR_MONSTER, "t3812 {0}"},
              {P::TTS_GRAB_RESIDUE_TIMES, "t3816"},
              {P::TTS_GRAB_TWO_STAR_MONSTER, "t3813 {0}"}});
  const std::vector<std::pair<std::optional<std::vector<int>>, std::string>> cases = {
      {std::nullopt, "t151,t3823"},
      {std::vector<int>{}, "t151,t3823"},
      {std::vector<int>{1, 2, 1},
       "t151,一星t3812 " + N(1) + "二星t3812 " + N(2) + "t3816t3813 " + N(3)},
  };
  // The spots are row ids. In {1, 2, 1}, id 1 occurs twice and has two stars, id 2 once with one
  // star, which gives one spot of the first kind and two of the second.
  for (const auto& [spots, said] : cases) {
    grab->spots = spots;
    Open(101);
    Select(M::Info);
    EXPECT_EQ(Speech().back(), said);
    ViewManager::GetInstance().HideView<InsMainPanel>();
    Pump();
  }
  cfg::GrabPlaceCfg::Reset();
}

// --- Lists -----------------------------------------------------------------------------------

TEST_F(InsMainPanelTest, InteractionRecordsPageByTenAndReopenAtTheFirstPage) {
  std::vector<hub::IActivities::SpringInterRecord> records(23);
  for (int i = 0; i < 23; ++i) {
    records[static_cast<std::size_t>(i)].roleName = "r" + std::to_string(i);
    records[static_cast<std::size_t>(i)].itemCfgId = 0;
  }
  Open(17);
  Select(M::InterRecord);
  DoubleTap();
  EXPECT_EQ(activities->records2, 1);
  // The page count and bars come from the vector carried by the event; the fake's own records stay
  // empty here.
  SpringEvent::OnSSpringInterRecord.Raise(records);
  Pump(1);
  ASSERT_EQ(Panel()->CurrentStage(), S::InterRecord);
  Said();
  Swipe2(SwipeDirection::Left);
  const Lines second = Speech();
  // The first of these two swipes reaches the third page. The second has nowhere to go, so it
  // speaks the last-page tip and the page index stays at 2, counted from 0.
  Swipe2(SwipeDirection::Left);
  Swipe2(SwipeDirection::Left);  // past the last page
  const Lines third = Speech();
  EXPECT_EQ(Panel()->Page(), 2);
  // Page 2's first bar speaks record 10, not record 0; page 3 holds 3 records.
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second.back().find("r10"), std::string::npos) << second.back();
  ASSERT_GE(third.size(), 2u);
  EXPECT_NE(third[0].find("r20"), std::string::npos) << third[0];
  EXPECT_EQ(third[1], "t" + std::to_string(ProjectUtils::TTS_ALREADY_LAST_PAGE));
  // Two steps from record 20 reach record 22, the last one, which shows that bars on a short page
  // still map to the right records.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_NE(Speech().back().find("r22"), std::string::npos);
  // Back to the menu and into the list again: the first page, the first bar.
  Swipe(SwipeDirection::Up);
  Select(M::InterRecord);
  DoubleTap();
  SpringEvent::OnSSpringInterRecord.Raise(records);
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 0);
  // "r0" cannot match another name by accident, since the names have no leading zeros and none of
  // r1 to r22 contains it.
  EXPECT_NE(Speech().back().find("r0"), std::string::npos);
}

// The count of records is spoken in front of the first bar when a flag is set. Selecting an entry
// clears the flag and the idle repeat sets it, so the same double tap is tried after both.
TEST_F(InsMainPanelTest, BattleRecordsStartWithTheirCountOnlyWhileTheFirstTimeFlagIsSet) {
  // A global constant for the idle repeat; the test sets it so that the 60 s step below passes it,
  // and returns it to 0 at the end.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  for (int i = 0; i < 23; ++i)
    activities->records.push_back({"r" + std::to_string(i), "", i % 2 == 0, i % 3 == 0});
  Open(17);
  Select(M::BattleRecord);  // a selection clears the flag
  Said();
  // No event is raised afterwards, because the battle records are available at once from the fake.
  DoubleTap();
  EXPECT_EQ(Speech(), (Lines{"t5936 r0t5938"}));
  Swipe(SwipeDirection::Up);
  Select(M::BattleRecord);
  Clock().AdvanceReal(60);  // the idle repeat sets it again
  Pump(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Speech(), (Lines{"t5940 " + N(23) + "t5936 r0t5938"}));
  // A new page puts its tip first, not the count again.
  Swipe2(SwipeDirection::Left);
  EXPECT_EQ(Speech(), (Lines{"t79 " + N(2) + "t5936 r10t5939"}));
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
}

// The order is: higher score, then fewer members, then higher combat value, then lower id. The
// last step makes the order definite for teams that are equal in the rest.
TEST(InsMainPanelRules, ContestTeamsOrderByScoreMembersCombatAndId) {
  cfg::CannibalCfg row;
  row.id = 1;
  // Item 900 is worth 5 points and item 901 is worth 1. An item missing here, such as 902, adds
  // nothing.
  row.listItemScore = {{900, 5, false}, {901, 1, false}};
  cfg::CannibalCfg::Load(tools::TableWriter::Write(std::vector<cfg::CannibalCfg>{row}));
  using T = hub::IChallenges::CannibalTeam;
  std::vector<T> teams = {
      {1, "low score", "", 1, {{901, 3}}, 900, false},              // score 3
      {2, "more members", "", 4, {{900, 2}}, 100, false},           // score 10
      {3, "fewer members", "", 2, {{900, 2}}, 50, false},           // score 10
      {4, "stronger", "", 2, {{901, 10}}, 80, false},               // score 10
      {5, "same as 3", "", 2, {{900, 2}}, 50, false},               // ties 3: the lower id first
      {6, "top", "", 3, {{900, 1}, {901, 7}, {902, 9}}, 1, false},  // 12; 902 scores nothing
  };
  // Index 5 is the team with id 6: 1 x 5 + 7 x 1 = 12, and its nine pieces of item 902 do not
  // count.
  EXPECT_EQ(P::CannibalScore(teams[5]), 12);
  std::sort(teams.begin(), teams.end(), &P::CannibalTeamComparer);
  std::vector<std::int64_t> ids;
  for (const T& t : teams) ids.push_back(t.teamId);
  // Teams 2, 3, 4 and 5 tie at 10 points. Team 2 falls behind them with four members, team 4 leads
  // on combat value 80, and 3 and 5 differ in nothing but the id.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{6, 4, 3, 5, 2, 1}));
  cfg::CannibalCfg::Reset();
}

// First checks the order and the text of a bar, then that four different obstacles each stop a
// fight with a line of their own and without a request.
TEST_F(InsMainPanelTest, TheTeamListShowsTheContestOrderAndItsFightChecks) {
  cfg::CannibalCfg row;
  row.id = 1;
  row.listItemScore = {{900, 5, false}};
  cfg::CannibalCfg::Load(tools::TableWriter::Write(std::vector<cfg::CannibalCfg>{row}));
  cfg::ItemCfg bone;
  bone.id = 900;
  bone.name = "骨头";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{bone}));
  challenges->teams = {{1, {1, "A", "", 2, {{900, 1}}, 10, false}},
                       {2, {2, "B", "", 2, {{900, 3}}, 10, false}},
                       {3, {3, "C", "", 1, {{900, 3}}, 10, false}}};
  // The model delivers 1, 2, 3. Teams 2 and 3 both have 3 x 5 = 15 points and team 1 has 5; team 3
  // has fewer members than team 2, so the list must show 3, 2, 1.
  challenges->order = {1, 2, 3};
  team->state = hub::ITeam::TeamMember;
  team->teamId = 2;
  Open(19);
  Select(M::TeamList);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->TeamIds(), (std::vector<std::int64_t>{3, 2, 1}));
  EXPECT_EQ(Speech(), (Lines{"t6905 C " + N(1) + "t6907 " + N(10) + "t6906 骨头 " + N(3) +
                             "t6941 " + N(15)}));
  // bar is the position in the sorted list, not a team id: bar 0 is team 3, bar 1 the own team 2
  // and bar 2 team 1.
  struct Check {
    const char* name;
    int state;
    int bar;
    bool inBattle;
    int status;
    Lines said;
  };
  // Each row breaks a single condition and keeps the others valid, so the spoken line shows which
  // check answered.
  const Check checks[] = {
      {"a member", hub::ITeam::TeamMember, 0, false, hub::IChallenges::CannibalContest, {"t6902"}},
      {"the own team",
       hub::ITeam::TeamLeader,
       1,
       false,
       hub::IChallenges::CannibalContest,
       {"t6915"}},
      {"during a battle",
       hub::ITeam::TeamLeader,
       2,
       true,
       hub::IChallenges::CannibalContest,
       {"t6936"}},
      {"outside the fighting phase",
       hub::ITeam::TeamLeader,
       2,
       false,
       hub::IChallenges::CannibalPrepare,
       {"t6937"}},
  };
  for (const Check& c : checks) {
    team->state = c.state;
    battle->in = c.inBattle;
    challenges->status = c.status;
    // Bar c.bar of a list opened anew.
    Swipe(SwipeDirection::Up);
    Select(M::TeamList);
    DoubleTap();
    for (int i = 0; i < c.bar; ++i) Swipe(SwipeDirection::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Speech(), c.said) << c.name;
    // The fought list is never cleared in this loop, so a request from an earlier check would also
    // show up here.
    EXPECT_TRUE(challenges->fought.empty()) << c.name;
  }
  cfg::CannibalCfg::Reset();
}

// Events about a battle must change just the bars of the teams concerned, and only if they are on
// the visible page.
TEST_F(InsMainPanelTest, ABattleStartRelabelsTheBarsOfItsTeamsOnThePage) {
  cfg::CannibalCfg row;
  row.id = 1;
  // Item 900 is listed but worth 0 points, so giving it to team 3 leaves all twelve teams equal
  // and the order by id intact.
  row.listItemScore = {{900, 0, false}};
  cfg::CannibalCfg::Load(tools::TableWriter::Write(std::vector<cfg::CannibalCfg>{row}));
  // Twelve equal teams: in the list by id, 1..10 on the first page.
  for (std::int64_t id = 1; id <= 12; ++id) {
    challenges->teams[id] = {id, "L" + std::to_string(id), "", 2, {}, 10, false};
    challenges->order.push_back(id);
  }
  // Team 3 holds an item without a score entry: the battle form tells it, the page form not.
  challenges->teams[3].mapItemScore = {{900, 1}, {902, 1}};
  Open(19);
  Select(M::TeamList);
  DoubleTap();
  auto bar = [this](int i) {
    engine::SceneObject* o =
        Panel()->Owner().Find("m_list/m_list/m_bar_" + std::to_string(i) + "/txt_name");
    return o ? ui::View::GetLabelText(o) : std::string("<none>");
  };
  // Counts how often a text id occurs, because the two forms of a bar differ in how many items
  // they list.
  auto count = [](const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(bar(2), "t6906"), 1);
  std::vector<std::string> before;
  for (int i = 0; i < 10; ++i) before.push_back(bar(i));
  // The model is changed before the event is raised, since the event carries just the two ids and
  // the panel has to fetch the teams again for the new labels.
  challenges->teams[3].inBattle = challenges->teams[6].inBattle = true;
  CannibalEvent::OnEnterBattle.Raise(3, 6);
  CannibalEvent::OnLeaveBattle.Raise(11);  // on the second page: no bar changes
  Pump(1);
  for (int i = 0; i < 10; ++i) {
    // Teams 3 and 6 sit at indices 2 and 5. The other eight labels must be identical to those
    // saved before the events.
    if (i == 2 || i == 5) {
      EXPECT_EQ(count(bar(i), "t6942"), 1) << i;
    } else {
      EXPECT_EQ(bar(i), before[static_cast<std::size_t>(i)]) << i;
    }
  }
  // The battle form lists both items of team 3, 900 and 902, where the page form listed only 900.
  EXPECT_EQ(count(bar(2), "t6906"), 2);
  EXPECT_NE(bar(5).find("L6"), std::string::npos);
  cfg::CannibalCfg::Reset();
}

// --- Leaving a training map ------------------------------------------------------------------

TEST_F(InsMainPanelTest, ExitOnATrainingMapConfirmsThenSendsTheLeaveAndHides) {
  cfg::TrainCfg place;
  place.id = 4;
  place.name = "后山";
  cfg::TrainCfg::Load(tools::TableWriter::Write(std::vector<cfg::TrainCfg>{place}));
  // Links the role to the row with the place name, which then appears in the line for the Exit
  // entry.
  training->train = 4;
  Open(3);
  // The introduction and the first entry are spoken as one line. No Select is needed in this test,
  // because Exit is the only entry on a training map.
  EXPECT_EQ(Speech(), (Lines{"t150t149,t3020 后山"}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), S::ExitIng);
  EXPECT_EQ(Speech(), (Lines{"t7007"}));
  EXPECT_EQ(training->trainGoOut, 0);
  DoubleTap();
  Pump();
  EXPECT_EQ(training->trainGoOut, 1);
  EXPECT_FALSE(Shown());
  cfg::TrainCfg::Reset();
}

// If the request cannot be sent, the panel stays open, says so and returns to the menu after that
// line has ended.
TEST_F(InsMainPanelTest, AnExitNotSentIsSpokenAndTheMenuComesBack) {
  training->send = false;
  Open(3);
  DoubleTap();
  Said();
  DoubleTap();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Speech(), (Lines{"t6990"}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
  // No training row is loaded here, so the place name is empty and the line ends after t3020.
  EXPECT_EQ(Speech(), (Lines{"t150t149,t3020"}));
}

// --- Entering a grab map ---------------------------------------------------------------------

TEST_F(InsMainPanelTest, GrabEntryChecksTheLeaderAndEveryMembersLevel) {
  struct Case {
    const char* name;
    int state;
    std::int64_t leader;
    std::vector<int> levels;  // the members', leader first
    int roleLevel;
    Lines said;
    std::vector<int> entered;
  };
  // Into2 on map 1 enters grab map 3: row 203, levels 30 to 100.
  const Case cases[] = {
      {"a member", hub::ITeam::TeamMember, 9, {40, 40}, 40, {"t3203"}, {}},
      {"the leader too low", hub::ITeam::TeamLeader, kSelf, {20, 40}, 20, {"t531"}, {}},
      {"a member too low", hub::ITeam::TeamLeader, kSelf, {40, 25}, 40, {"t532 m1t531"}, {}},
      {"a member too high", hub::ITeam::TeamLeader, kSelf, {40, 101}, 40, {"t532 m1t534"}, {}},
      {"alone, too low", hub::ITeam::NoTeam, 0, {}, 29, {"t531"}, {}},
      {"alone, in the window", hub::ITeam::NoTeam, 0, {}, 30, {}, {203}},
  };
  for (const Case& c : cases) {
    team->state = c.state;
    team->leader = c.leader;
    // The fakes live through the whole loop, so the members and the recorded entries of the
    // previous case are cleared before the next.
    team->members.clear();
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      hub::ITeam::Member m;
      // The first member gets the leader's id; the others get 71 and up, which collides neither
      // with kSelf nor with the leader id 9.
      m.roleId = i == 0 ? c.leader : 70 + static_cast<std::int64_t>(i);
      m.name = "m" + std::to_string(i);
      m.level = c.levels[i];
      team->members.push_back(m);
    }
    role->level = c.roleLevel;
    challenges->entered.clear();
    Open(101);
    Select(M::Into2);
    Said();
    DoubleTap();
    EXPECT_EQ(Speech(), c.said) << c.name;
    // The panel passes the id of the grab row, 203, and not the map id 103.
    EXPECT_EQ(challenges->entered, c.entered) << c.name;
    EXPECT_EQ(Panel()->CurrentStage(), c.entered.empty() ? S::Menu : S::IntoMap) << c.name;
    ViewManager::GetInstance().HideView<InsMainPanel>();
    Pump();
  }
}

// --- Waits that end --------------------------------------------------------------------------

TEST_F(InsMainPanelTest, EveryWaitEnds) {
  struct Case {
    const char* name;
    bool send;
    std::function<void()> after;  // what happens once the request went out
  };
  const Case cases[] = {
      {"the request was not sent", false, [] {}},
      {"no reply in 12.1 s", true,
       [this] {
         // Steps to 12.0 s, where the panel must still be waiting, then to 12.2 s, just past the
         // limit. The two steps together confine the limit to that range.
         Clock().AdvanceReal(12.0);
         Pump(1);
         EXPECT_EQ(Panel()->CurrentStage(), S::InBattleIng);
         Clock().AdvanceReal(0.2);
         Pump(1);
       }},
      {"a reply outside the known values", true, [] { CannibalEvent::OnInBattle.Raise(7); }},
  };
  challenges->teams = {{7, {7, "A", "", 2, {}, 10, false}}};
  challenges->order = {7};
  // Meets the conditions for a fight: the player leads, the own team id stays 0 and so differs
  // from 7, no battle is on and the fake's status is the contest phase.
  team->state = hub::ITeam::TeamLeader;
  for (const Case& c : cases) {
    challenges->send = c.send;
    Open(19);
    Select(M::TeamList);
    DoubleTap();
    Said();
    DoubleTap();  // fight team 7
    c.after();
    Pump(1);
    EXPECT_EQ(Speech(), (Lines{"t6990"})) << c.name;
    // The return to the menu is tied to the end of the spoken line, so the stage is checked only
    // after it has finished.
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentStage(), S::Menu) << c.name;
    // The menu speaks again on return, which tells a user who cannot see the screen where they
    // are.
    EXPECT_FALSE(Speech().empty()) << c.name;
    ViewManager::GetInstance().HideView<InsMainPanel>();
    Pump();
  }
}

// Goes through using the milk in the hot spring: no item, confirmation, one request, then replies
// that must lead back to the menu.
TEST_F(InsMainPanelTest, TheMilkIsUsedOnceAndAnyReplyReturnsToTheMenu) {
  cfg::SpringConstantCfg c;
  c.id = 1;
  c.milkItemCfgId = 600;
  cfg::SpringConstantCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringConstantCfg>{c}));
  cfg::ItemCfg milk;
  milk.id = 600;
  milk.name = "牛奶瓶";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{milk}));
  Open(17);
  Select(M::Milk);
  Said();
  DoubleTap();
  EXPECT_EQ(Speech(), (Lines{"t5958 牛奶瓶"}));
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
  // The selection is still on Milk after the refusal, so the next double tap tries again and this
  // time gets the confirmation.
  bag->counts[600] = 1;
  DoubleTap();
  EXPECT_EQ(Speech(), (Lines{"t5971 牛奶瓶"}));
  EXPECT_EQ(Panel()->CurrentStage(), S::SpringStage);
  // The first of these taps confirms and sends; the second comes while the reply is pending and
  // must not use another item, so the count stays at 1.
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(activities->pits, 1);
  // A reply without a text of its own is spoken too, and the next use is allowed after it.
  SpringEvent::OnSSpringPit.Raise(0);
  Pump(1);
  EXPECT_EQ(Speech(), (Lines{"t6991"}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
  Said();
  // Back in the menu the selection starts at the first entry again, so Milk has to be selected
  // anew. The bag still reports one item because the fake does not consume it.
  Select(M::Milk);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(activities->pits, 2);
  // The success line refused for a more urgent one still returns to the menu.
  HoldVoice();
  Said();
  SpringEvent::OnSSpringPit.Raise(1);
  Pump(1);
  FinishSpeech();
  FinishSpeech();
  Pump(4);
  EXPECT_EQ(Panel()->CurrentStage(), S::Menu);
  cfg::SpringConstantCfg::Reset();
  cfg::ItemCfg::Reset();
}

}  // namespace

}  // namespace ins_main_panel_test
