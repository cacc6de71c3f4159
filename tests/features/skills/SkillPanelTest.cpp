// The skill panel on the fake speech engine with the real skill manager against the scripted
// game server: the levels and the gestures between them, the equip and study lists' order,
// the entries' texts, the refusals the panel speaks itself, the answers to equip, study, scroll
// and unlock, the opening straight into a study list, the idle repeat, and the mends: a request
// the manager does not send speaks why and gives the menu back, a refused answer speech does
// not leave the panel waiting, a selection is kept within a list that became shorter, a missing
// row is logged and skipped.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/skills/SkillMgr.h"
#include "features/skills/SkillMsg.h"
#include "features/skills/SkillPanel.h"
#include "features/skills/SkillsModule.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/ClosedFunction.h"
#include "support/FakeProvider.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace skill_panel_test {

namespace {

using namespace skill::msg;
using engine::SwipeDirection;
using skills::SkillMgr;
using P = skills::SkillPanel;
using Stage = P::SkillMenu;
using Lines = std::vector<std::string>;

// The item id of the scroll. SkillRow, the item table, the table of ways to get an item and the
// bag's map must agree on it, or the texts about scrolls and the counts fall apart.
constexpr int kScroll = 900;
// Message types are 0x900000 plus the class's place in the family, counted from 0: CEquipSkill is
// at 9, CStudySkill at 5, CUseCanJuan at 7 and CUnlockSkill at 12, which is 0xc. Adding a message
// before one of them shifts its id.
constexpr int kEquip = 0x900009, kStudy = 0x900005, kUseCanJuan = 0x900007, kUnlock = 0x90000c;

// One object stands behind the guide, role and bag interfaces, so a test can change a field while
// the panel is open and the next call through any of the three providers sees the change.
struct World : hub::IGuide, hub::IRole, hub::IBag {
  std::set<int> closed;
  std::map<int, std::int64_t> items;
  bool guiding = false;
  int continued = 0;
  std::string combat = "+combat";  // the spoken change of combat power; empty: none
  // A function counts as open unless a test puts it in `closed`, so the tests need no setup for
  // the usual case.
  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
  void EnableRoleController(bool) override {}
  std::string GetCombatChangeTTSText() override { return combat; }
  // Asks `count` first because operator[] would insert an entry for an item the test never gave.
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
};

// The figures set the numbers the tests expect. Ten experience to unlock at 3 a scroll takes 4
// scrolls, since 3 of them give 9. `rate` is experience per hour, so at 3600 one scroll is worth 3
// seconds. An `advanced` of -1 means the skill leads to no advanced one.
cfg::SkillCfg SkillRow(int id, int type, int rate, int advanced = -1) {
  cfg::SkillCfg r;
  r.id = id;
  r.name = "skill" + std::to_string(id);
  r.type = type;
  r.advancedSkillCfgId = advanced;
  r.canJuanItemId = kScroll;
  r.canJuanExp = 3;
  r.unlockExp = 10;
  r.ziXiuExpPerHour = rate;
  return r;
}

// Levels 1 to 3 needing 2 experience, trick `trick` at the row's level.
void Levels(std::vector<cfg::SkillUpgradeCfg>& rows, int skill, int trick) {
  // Row ids carry on from the rows already in the vector, so one vector must be passed for all
  // skills. With three rows per call, the second skill's rows get ids 4 to 6 and stand at indexes
  // 3 to 5.
  for (int level = 1; level <= 3; ++level) {
    cfg::SkillUpgradeCfg r;
    r.id = static_cast<int>(rows.size()) + 1;
    r.skillCfgId = skill;
    r.level = level;
    r.needExp = 2;
    // The trick's level follows the skill's, so a rise from skill level 1 to 2 is also a rise of
    // the trick from 1 to 2, which the study list announces.
    r.listTrickCfgIdLevels = {{trick, level}};
    rows.push_back(r);
  }
}

// The defaults give a freshly learned record: no experience and not unlocked.
SkillInfo Skill(int id, int level, int exp = 0, bool unlocked = false) {
  SkillInfo s;
  s.skillCfgId = id;
  s.level = level;
  s.exp = exp;
  s.unlocked = unlocked;
  return s;
}

// Skills: 101 normal (advanced 201, 3600 an hour), 102 normal (1800), 103 normal without
// scrolls, 201 advanced (10 / 3: 4 scrolls). Tricks 1 (of 101), 2 (of 102), 3 (of 201); 102's
// first level names trick 99, which has no row.
class SkillPanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    log.emplace();
    // Must exist before the three providers below, which are each built on this shared pointer.
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // The idle repeat's test raises this to 1000 and TearDown does not put it back, so it is set
    // again here before each test.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The events and the manager are global, so handlers and held skills from an earlier test
    // would otherwise reach this one.
    skills::SkillEvent::Reset();
    SkillMgr::Instance().Reset();
    online::AllMsgs::AddFamily(&skills::RegisterSkillMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    ui::ViewRegistry views;
    skills::RegisterSkillViews(views);
    BuildLayout(P::kName);
    // Pairs of a text's id and the number of arguments it takes. The scroll's name is the one
    // argument of "t622 scroll", while "t627 4 scroll" takes a count and a name.
    std::vector<std::pair<int, int>> texts = {{P::TTS_TIP_GET_CANJUAN, 1},
                                              {P::TTS_TIP_NEED_TO_UNLOCK, 2},
                                              {P::TTS_TRICK_LEVEL, 2},
                                              {P::TTS_TIP_CURRENT_NUMBER, 2},
                                              {P::TTS_TIP_SKILL_UPGRADE, 1},
                                              {P::TTS_TIP_RESIDUE_UPGRADE_TIME, 2},
                                              {P::TTS_LEVEL, 0},
                                              {Utils::TTS_HOUR, 1},
                                              {Utils::TTS_MINUTE, 1},
                                              {Utils::TTS_SECOND, 1},
                                              {Utils::TTS_DAY, 1},
                                              {ProjectUtils::TTS_CLOSE_PANEL, 0},
                                              {shell::kTextFunctionNotOpen, 0}};
    // Gives the rest of the ids from 601 to 653 a text without arguments. Ids listed above are
    // passed over, or they would get a second entry with the wrong argument count.
    for (int id = 601; id <= 653; ++id) {
      bool listed = false;
      for (const auto& t : texts) listed = listed || t.first == id;
      if (!listed) texts.emplace_back(id, 0);
    }
    Texts(texts);
    cfg::SkillCfg s103 = SkillRow(103, cfg::SkillType::Normal, 0);
    // An item id of -1 marks a skill that has no scrolls. Its study is refused in the third menu,
    // before the menu of study and scroll opens.
    s103.canJuanItemId = -1;
    cfg::SkillCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::SkillCfg>{SkillRow(101, cfg::SkillType::Normal, 3600, 201),
                                   SkillRow(102, cfg::SkillType::Normal, 1800), s103,
                                   SkillRow(201, cfg::SkillType::Advanced, 3600)}));
    std::vector<cfg::SkillUpgradeCfg> rows;
    Levels(rows, 101, 1);
    Levels(rows, 102, 2);
    Levels(rows, 103, 2);
    Levels(rows, 201, 3);
    // Index 3 is the first row of 102, after the three rows of 101, so the Levels calls must keep
    // their order. The missing trick 99 stands before trick 2 to show that the list goes on after
    // skipping it.
    rows[3].listTrickCfgIdLevels = {{99, 1}, {2, 1}};
    cfg::SkillUpgradeCfg::Load(tools::TableWriter::Write(rows));
    std::vector<cfg::TrickCfg> tricks(3);
    for (int i = 0; i < 3; ++i) {
      tricks[static_cast<std::size_t>(i)].id = i + 1;
      tricks[static_cast<std::size_t>(i)].name = "trick" + std::to_string(i + 1);
      tricks[static_cast<std::size_t>(i)].desc = "desc" + std::to_string(i + 1);
    }
    cfg::TrickCfg::Load(tools::TableWriter::Write(tricks));
    cfg::ItemCfg scroll;
    scroll.id = kScroll;
    scroll.name = "scroll";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{scroll}));
    cfg::GetCfg way;
    // Matched to the scroll by item id. Its text ends the refusals for lack of scrolls, as in
    // "t622 scroll,way".
    way.getId = kScroll;
    way.desc = "way";
    cfg::GetCfg::Load(tools::TableWriter::Write(std::vector<cfg::GetCfg>{way}));
    skills::SkillMgrInit();
  }

  // Undoes SetUp: global state and tables first, then the providers in the reverse of the order
  // they were made, and the base fixture last.
  void TearDown() override {
    SkillMgr::Instance().Reset();
    skills::SkillEvent::Reset();
    cfg::SkillCfg::Reset();
    cfg::SkillUpgradeCfg::Reset();
    cfg::TrickCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::GetCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    bag.reset();
    role.reset();
    guide.reset();
    log.reset();
    ServerPanelTest::TearDown();
  }

  // Handles the server's skill set directly instead of delivering it over the connection, so it
  // can be called before the panel is shown. Calling it again replaces the held skills, which the
  // refusal test relies on from case to case.
  static void Held(std::vector<SkillInfo> skills, int equiped = 0, int studied = 0) {
    SSkills m;
    m.setSkillInfo = std::move(skills);
    m.equipedSkillCfgId = equiped;
    m.studySkillCfgId = studied;
    m.handle();
  }
  void Show(std::any param = {}) {
    // The parameter reaches the panel as std::any. Left empty, the panel opens on the first menu;
    // Show(2) opens the advanced study list at once.
    ViewManager::GetInstance().ShowView(P::kName, -1, std::move(param));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Select(int index) {
    // Raises the menu's selection event itself, so the index is exact and no finger movement has
    // to be worked out.
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // From the first menu: select and double tap each entry in turn.
  void Go(const std::vector<int>& path) {
    // Each index goes one level deeper where the entry has one: {1, 0} ends in the third menu and
    // {1, 0, 1} in the fourth. An empty path stays in the first menu. Each step also speaks, so
    // tests drop or expect those lines.
    for (int index : path) {
      Select(index);
      DoubleTap();
    }
  }
  void Up() { Swipe(SwipeDirection::Up); }
  // Gives the types sent since the previous call: the scroll test reads kUseCanJuan and later
  // kStudy alone, not both.
  std::vector<std::int32_t> Requests() { return Sent<SUnlockSkill>(); }
  // Empties the recorder as it reads, so a call whose result is ignored throws away earlier
  // entries.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }
  std::string Label(const char* path) {
    engine::SceneObject* o = Panel()->Owner().Find(path);
    return o ? ui::View::GetLabelText(o) : "<none>";
  }
  bool GridShown() {
    engine::SceneObject* o = Panel()->Owner().Find("m_menus");
    return o != nullptr && o->ActiveSelf();
  }
  // A text without arguments comes out as "t" and its id, such as "t609".
  static std::string T(int id) { return "t" + std::to_string(id); }
  static std::string Lv(int level) { return N(level) + T(P::TTS_LEVEL); }
  // Drops the speech left over, so that the next Show in the same test starts with nothing said.
  void Close() {
    Panel()->Hide();
    Pump(1);
    Said();
  }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
};

TEST_F(SkillPanelTest, GesturesMoveBetweenTheLevels) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  enum class G { DoubleTap, Up, LongUp, Down };
  struct Case {
    std::vector<int> path;
    G gesture;
    Stage after;
    bool shows;
  };
  // The path is walked first, then the gesture is made. {{1, 0, 1}, Up} climbs to the fourth
  // menu's parent, the third. Up in the first menu closes the panel, and so does Down in the
  // second; in both the stage stays where it was.
  const Case cases[] = {
      {{}, G::Up, Stage::FirstMenu, false},
      {{}, G::LongUp, Stage::FirstMenu, true},
      {{0}, G::Up, Stage::FirstMenu, true},
      {{1}, G::Up, Stage::FirstMenu, true},
      {{1, 0}, G::Up, Stage::SecondMenu, true},
      {{1, 0, 1}, G::Up, Stage::ThirdMenu, true},
      {{1, 0, 1}, G::LongUp, Stage::FourthMenu, true},
      {{2}, G::DoubleTap, Stage::ThirdMenu, true},
      {{2, 0}, G::Up, Stage::SecondMenu, true},
      {{2, 0}, G::DoubleTap, Stage::ThirdMenu, true},
      {{3}, G::DoubleTap, Stage::SecondMenu, true},
      {{1}, G::Down, Stage::SecondMenu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path) + " gesture " +
                 std::to_string(static_cast<int>(c.gesture)));
    Show();
    Go(c.path);
    switch (c.gesture) {
      case G::DoubleTap:
        DoubleTap();
        break;
      case G::Up:
        Up();
        break;
      case G::LongUp:
        // The longer duration is all that separates this from a plain Up. A long swipe neither
        // climbs a level nor closes the panel.
        Swipe(SwipeDirection::Up, 0.9f);
        break;
      case G::Down:
        Swipe(SwipeDirection::Down);
        break;
    }
    EXPECT_EQ(Panel()->Stage(), c.after);
    EXPECT_EQ(Panel()->IsShow(), c.shows);
    // Climbing puts the selection back on the first entry. The rows where Up closed the panel are
    // left out.
    if (c.shows && c.gesture == G::Up) {
      EXPECT_EQ(Panel()->Index(), 0);
    }
    Close();
  }
}

TEST_F(SkillPanelTest, TheFirstTipsSpeakTheLevelsIntroductions) {
  Held({Skill(101, 1), Skill(102, 2)}, 102);
  Show();
  EXPECT_EQ(Said(), Lines{S(T(609) + "," + T(601))});
  // Selecting speaks the entry alone; the level's own tip comes before it only when the level is
  // entered.
  Select(1);
  EXPECT_EQ(Said(), Lines{S(T(602))});
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(T(610) + "," + T(604))});
  Up();
  Said();
  Go({0});
  // The equipped skill first, in the place of the one that was first.
  EXPECT_EQ(Said(),
            (Lines{S(T(601)), S(T(611) + ",skill102," + Lv(2) + "," + T(606) + "," + T(612))}));
  EXPECT_EQ(Panel()->SkillIds(), (std::vector<int>{102, 101}));
  EXPECT_EQ(Panel()->ShownEntries()[0], "skill102\n2" + T(1011) + "\n" + T(606));
  Up();
  // Three lines follow: the first menu's tip on climbing, the entry on selecting it, and the
  // guide's introduction of type 6 on the double tap.
  Go({3});
  EXPECT_EQ(Said(), (Lines{S(T(609) + "," + T(601)), S(T(607)), S("intro6")}));
}

TEST_F(SkillPanelTest, WithoutANormalSkillTheBranchesSayThereIsNone) {
  Show();
  Said();
  // Entry 1 is not in this loop because the study branch opens even with no skills held. Its
  // refusal comes one level down, in the second menu.
  for (int entry : {0, 2}) {
    Select(entry);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_NO_WUXUE))}) << entry;
    EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu) << entry;
  }
  Go({1});
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_NO_WUXUE))});
  EXPECT_EQ(Panel()->Stage(), Stage::SecondMenu);
  // Held normal skills without an advanced one.
  Held({Skill(102, 1)});
  // 102's row names no advanced skill, so this list is empty. Had 101 been held, it would offer
  // 201.
  Select(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_NO_LOST_WUXUE))});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(SkillPanelTest, EquippingSendsOnceSpeaksTheChangeAndMovesTheSkillFirst) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  Show();
  Go({0});
  Said();
  DoubleTap();  // the equipped skill
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_ALREADY_USEING_WUXUE))});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Select(1);
  // The first double tap sends the request and locks the menu; the lock is what makes the second
  // one send nothing.
  DoubleTap();
  DoubleTap();  // ignored while the answer is awaited
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kEquip});
  EXPECT_FALSE(Panel()->CanDouble());
  Said();
  SEquipSkill answer;
  answer.skillCfgId = 101;
  Deliver(answer);
  EXPECT_EQ(Said(), Lines{S(T(633) + ",+combat")});
  EXPECT_EQ(Panel()->SkillIds(), (std::vector<int>{101, 102}));
  // The selection keeps its place, where the skill equipped before now stands.
  EXPECT_EQ(Panel()->Index(), 1);
  // The answer does not release the menu by itself; the end of its speech does, as the next two
  // lines show.
  EXPECT_FALSE(Panel()->CanDouble());
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  // No change of combat power: the confirmation alone, no separator after it.
  world->combat.clear();
  // No new selection is needed: index 1 now holds 102, the skill equipped before, so this asks to
  // equip 102.
  DoubleTap();
  Said();
  answer.skillCfgId = 102;
  Deliver(answer);
  EXPECT_EQ(Said(), Lines{S(T(633))});
}

TEST_F(SkillPanelTest, ASelectionIsKeptWithinAListThatBecameShorter) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  Show();
  Go({0});
  Select(1);
  DoubleTap();
  SForgetSkill gone;
  gone.skillCfgId = 102;
  // Arrives between the request and its answer. When the answer rebuilds the list it has one
  // entry, so index 1 has to fall back to 0.
  Deliver(gone);
  SEquipSkill answer;
  answer.skillCfgId = 101;
  Deliver(answer);
  EXPECT_EQ(Panel()->SkillIds(), std::vector<int>{101});
  EXPECT_EQ(Panel()->Index(), 0);
  // The double tap below would be ignored while the answer's speech still locks the menu. That it
  // is then refused as already equipped proves the selection points at 101.
  FinishSpeech();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_TIP_ALREADY_USEING_WUXUE))});
}

TEST_F(SkillPanelTest, TheStudyListPutsTheStudiedSkillFirstWithItsTimeAndRisingTricks) {
  Held({Skill(101, 1), Skill(102, 1, 1)}, 0, 102);
  Show();
  Go({1, 0});
  EXPECT_EQ(Panel()->SkillIds(), (std::vector<int>{102, 101}));
  // 102: 1 of 2 at 1800 an hour: 2 s to the next level, trick 2 rises to 2; trick 99 is not.
  const std::string time = "t1562 " + N(2);
  EXPECT_EQ(Panel()->SpokenEntries()[0],
            "skill102," + Lv(1) + "," + time + T(624) + ":t631 trick2 " + N(2) + "," + T(628));
  // Only the part of the label before the first '|' is compared.
  EXPECT_EQ(Panel()->ShownEntries()[0].substr(0, Panel()->ShownEntries()[0].find('|')),
            "skill102\n1" + T(1011) + "\n" + T(628));
  // 101 needs 2 experience at 3600 an hour, which is also 2 seconds. It is not the studied skill,
  // so the closing mark t628 is absent.
  EXPECT_EQ(Panel()->SpokenEntries()[1],
            "skill101," + Lv(1) + ",t1562 " + N(2) + T(624) + ":t631 trick1 " + N(2));
}

TEST_F(SkillPanelTest, TheStudyProgressIsShownOnlyInTheStudyBranch) {
  Held({Skill(101, 1, 1), Skill(102, 3)}, 0, 101);
  Show();
  // Level 3 is the last row of 101, so there is no next level to count towards.
  const SkillInfo atCap = Skill(101, 3);
  // Raised in the first menu, so the label must stay empty.
  skills::SkillEvent::OnSUpdateStudyingSkill.Raise(atCap);
  EXPECT_EQ(Label("m_tip/tip_info/txt_info"), "");
  // Entering the study branch shows the studied skill's record.
  Go({1});
  EXPECT_EQ(Label("m_tip/tip_info/txt_info"),
            "t630\nskill101\n1" + T(1011) + "\n" + T(649) + "1/2\n");
  skills::SkillEvent::OnSUpdateStudyingSkill.Raise(atCap);
  EXPECT_EQ(Label("m_tip/tip_info/txt_info"), "t630\nskill101\n3" + T(1011) + "\n" + T(629));
  Up();
  Go({0});
  // A different event from the one raised above, this time in the equip branch. The empty label
  // also shows that leaving the study branch cleared the progress.
  skills::SkillEvent::OnUpdateStudyingSkill.Raise(atCap);
  EXPECT_EQ(Label("m_tip/tip_info/txt_info"), "");
}

TEST_F(SkillPanelTest, TheGridShowsTheLabelsAndHidesForTheExplanation) {
  Held({Skill(101, 1)});
  Show();
  EXPECT_TRUE(GridShown());
  // The explanation has no entries to show, so the grid is hidden until the way back up.
  Go({3});
  EXPECT_FALSE(GridShown());
  Up();
  EXPECT_TRUE(GridShown());
  Go({1, 0});
  // Third-menu labels end at the detail.
  EXPECT_EQ(Panel()->ShownEntries()[0].substr(0, Panel()->ShownEntries()[0].find('|')),
            "skill101\n1" + T(1011));
}

TEST_F(SkillPanelTest, TheTrickListSkipsAMissingTrickAndMarksTheLockedAdvancedOnes) {
  Held({Skill(101, 2), Skill(102, 1)});
  // 101 is held at level 2, so its trick 1 is at level 2. Its advanced skill 201 is not held, so
  // trick 3 is listed without a level and marked as not open.
  Show();
  Go({2, 0});
  EXPECT_EQ(Panel()->SpokenEntries(),
            (Lines{"trick1," + Lv(2) + ",desc1",
                   "trick3," + T(P::TTS_NO_OPEN) + "," + T(P::TTS_ADVANCED_SKILL) + ",desc3"}));
  Close();
  Show();
  // Throws away what was logged so far, so the check below sees the skipped trick's entry alone.
  Errors();
  Go({2, 1});
  EXPECT_EQ(Panel()->SpokenEntries(), Lines{"trick2," + Lv(1) + ",desc2"});
  EXPECT_EQ(Errors(), Lines{"[SkillPanel.BuildTrickList] no trick row, trickCfgId=99"});
}

TEST_F(SkillPanelTest, TheAdvancedListOpensAtOnceAndAnUnlockNeedsEveryScroll) {
  Held({Skill(101, 1)});
  world->items[kScroll] = 1;
  Show(2);
  ASSERT_EQ(Panel()->Stage(), Stage::ThirdMenu);
  EXPECT_EQ(Said(), Lines{S(T(611) + ",skill201,t627 " + N(4) + " scroll")});
  // Opens the fourth menu, which has the single entry for unlocking because 201 is not held yet.
  DoubleTap();
  EXPECT_EQ(Panel()->SpokenEntries(), Lines{T(P::TTS_TIP_USE_CANJUAN_STUDY)});
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t622 scroll,t645 " + N(4) + " " + N(3) + ",way")});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  // The panel stays open here, so this also shows that the bag is counted at the double tap and
  // not when the menu was built: 1 scroll was refused, 4 are enough.
  world->items[kScroll] = 4;
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kUnlock});
  SUnlockSkill unlocked;
  unlocked.skillCfgId = 201;
  Deliver(unlocked);
  EXPECT_EQ(Said(), Lines{S(T(626) + "skill201")});
  EXPECT_FALSE(Panel()->CanDouble());
  // Once the unlock's speech has ended, the fourth menu offers study and scroll in place of the
  // unlocking entry, and takes double taps again.
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::FourthMenu);
  EXPECT_EQ(Panel()->SpokenEntries(), (Lines{T(615), T(616)}));
  EXPECT_TRUE(Panel()->CanDouble());
  // Back up: the study branch, then the first menu.
  Up();
  // The panel opened directly in the third menu, yet Up leads through the study branch as if it
  // had been walked down.
  Up();
  EXPECT_EQ(Panel()->Stage(), Stage::SecondMenu);
  Up();
  EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu);
}

TEST_F(SkillPanelTest, TheStudyRefusalsAreSpokenAndSendNothing) {
  struct Case {
    const char* what;
    std::vector<SkillInfo> held;
    int studied;
    int bar;      // in the normal study list
    int entry;    // of the fourth menu; -1: refused in the third
    int scrolls;  // in the bag
    int said;
  };
  const Case cases[] = {
      {"no scrolls for it", {Skill(103, 1)}, 0, 0, -1, 0, P::TTS_TIP_THIS_SKILL_NOT_UPGRADE},
      {"at its cap", {Skill(101, 3)}, 0, 0, -1, 0, P::TTS_TIP_WUXUE_LEVEL_FULL},
      {"already studied", {Skill(101, 1)}, 101, 0, 0, 0, P::TTS_TIP_ALREADY_STUDYING},
  };
  // With an entry of -1 the last double tap falls on the skill in the third menu. The studied
  // skill passes that step and is refused at entry 0 of the fourth.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Held(c.held, 0, c.studied);
    world->items[kScroll] = c.scrolls;
    Show();
    Go({1, 0});
    Select(c.bar);
    if (c.entry >= 0) {
      DoubleTap();
      Select(c.entry);
    }
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), Lines{S(T(c.said))});
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
    // A refusal sends nothing, so there is no answer to wait for and the menu must stay usable.
    EXPECT_TRUE(Panel()->CanDouble());
    Close();
  }
  // No scroll for UseCanJuan: the item, then where to get it.
  Held({Skill(101, 1)});
  Show();
  Go({1, 0, 0, 1});
  // Go leaves the speech of each step behind, so only the last line is the refusal.
  EXPECT_EQ(Said().back(), S("t622 scroll,way"));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(SkillPanelTest, StudyAndScrollAnswersSpeakTheTimeToTheNextLevel) {
  Held({Skill(101, 1)});
  world->items[kScroll] = 2;
  world->guiding = true;
  Show();
  Go({1, 0, 0});
  Said();
  Select(1);
  // One scroll saves 3 of 3600 an hour: 3 s.
  EXPECT_EQ(Said(), Lines{S(T(616) + "," + T(625) + "t1562 " + N(3))});
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kUseCanJuan});
  SUseCanJuan used;
  // Level 2 with 1 of 2 experience lacks 1, which at 3600 an hour is 1 second to level 3. Those
  // are the two numbers after t652, here and in the study answer below.
  used.skillInfo = Skill(101, 2, 1);
  Deliver(used);
  EXPECT_EQ(Said(), Lines{S("..," + T(650) + ",t651 " + N(2) + ",+combat,t652 t1562 " + N(1) + " " +
                            N(3))});
  // The scroll's answer gives the menu back at once, without waiting for its speech to end.
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(world->continued, 1);
  Select(0);
  // Starting the study saves no time: the entry alone, no separator after it.
  EXPECT_EQ(Said(), Lines{S(T(615))});
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kStudy});
  Said();
  SStudySkill studying;
  studying.skillCfgId = 101;
  Deliver(studying);
  EXPECT_EQ(Said(), Lines{S(T(608) + ",t652 t1562 " + N(1) + " " + N(3))});
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  // The guide is continued once for each answer: 1 after the scroll, 2 after the study.
  EXPECT_EQ(world->continued, 2);
}

TEST_F(SkillPanelTest, ARequestTheManagerRefusesSpeaksWhyAndGivesTheMenuBack) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  Show();
  Go({0});
  // Closed after the list was opened, so it is the manager's sending that refuses and not the way
  // into the panel.
  world->closed.insert(cfg::Function::Skill);
  Select(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  // The skills' function is closed: it is not open yet, not a request that could not go out.
  EXPECT_EQ(Said(), Lines{S(T(shell::kTextFunctionNotOpen))});
  EXPECT_FALSE(Panel()->CanDouble());
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  // Refused with the voice held: the menu comes back at once.
  HoldVoice();
  DoubleTap();
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(SkillPanelTest, ARefusedAnswerSpeechDoesNotLeaveThePanelWaiting) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  Show();
  Go({0});
  Select(1);
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kEquip});
  // Set after the request and before the answer, so it is the answer's speech that is refused
  // while the menu is locked.
  HoldVoice();
  SEquipSkill answer;
  answer.skillCfgId = 101;
  Deliver(answer);
  EXPECT_TRUE(Panel()->CanDouble());
  // An answer the panel did not ask for is not spoken.
  Said();
  Deliver(answer);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(SkillPanelTest, TheTipRepeatsAfterASilenceUnlessAGuideRuns) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  Held({Skill(101, 1)});
  for (bool guiding : {false, true}) {
    SCOPED_TRACE(guiding);
    world->guiding = guiding;
    Show();
    Select(2);
    // Drops the line spoken on selecting, so whatever is said after the clock moves is the repeat.
    // It carries the level's tip as well as the selected entry.
    Said();
    Clock().AdvanceReal(60);
    Pump(2);
    EXPECT_EQ(Said(), guiding ? Lines{} : Lines{S(T(609) + "," + T(603))});
    Close();
  }
}

}  // namespace

}  // namespace skill_panel_test
