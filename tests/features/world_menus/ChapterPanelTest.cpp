// The chapter screen and the finish pop-up on the fake speech engine against the scripted game
// server: the tips with the entries left, the enter checks in order with their spoken lines
// (the chapter for two with the spouse first), the start and its silent chapter stage, the
// refusals of the server and of the model spoken with the menu given back, the wait for the
// answer, the swipes, the team chat on a chapter map, and the finish pop-up through the queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstancesTestEnv.h"
#include "common/TableWriter.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "features/world_menus/ChapterFinishPanel.h"
#include "features/world_menus/ChapterPanel.h"
#include "hub/INavigation.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace instancestest {
namespace chapter_panel_test {

namespace {

using namespace chapter::msg;
using engine::SwipeDirection;
using world_menus::ChapterMgr;
using world_menus::ChapterPanel;
using P = ChapterPanel;
using State = ChapterPanel::ChapterState;

constexpr int kMenpai = 102;  // CHAPTER_CFG_ID_SET_UP_MENPAI, activity 10

// Tests feed the model through server messages, show the panel, act by gestures and then compare
// what was spoken and sent. Said() hands over the lines since its last call, so a bare call to it
// drops the speech that a test does not want to compare.
class ChapterPanelTest : public InstancesTest {
 protected:
  void SetUp() override {
    InstancesTest::SetUp();
    BuildLayout("ChapterPanel");
    BuildLayout("ChapterFinishPanel");
    // This constant and the tables are static and outlive the test, so TearDown puts each of them
    // back.
    cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI = kMenpai;
    cfg::ChapterCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChapterCfg>{
        Chapter(P::kSpouseChapterCfgId, {1}), Chapter(kMenpai, {10, 20})}));
    Texts({{P::TTS_CHAPYER_NO_TEAM, 0},
           {P::TTS_CHAPTER_NO_LEADER, 0},
           {P::TTS_CHAPTER_NO_LEFTTIMES, 0},
           {P::TTS_CHAPTER_IN_CHAPTER, 0},
           {P::TTS_CHAPTER_NO_OPEN, 0},
           {P::TTS_CHAPTER_NO_MEMBER, 0},
           {P::TTS_INTO, 0},
           {P::TTS_TIMES, 0},
           {P::TTS_SHENGYU_TIMES, 1},
           {P::TTS_MUST_TWO, 0},
           {P::TTS_NOT_SPOUSE, 0},
           {P::TTS_NOT_LEVEL, 0},
           {P::TTS_TEAM_MEMBER_NOT_LEVEL, 1},
           {ProjectUtils::TTS_CLOSE_PANEL, 0}});
  }
  void TearDown() override {
    cfg::ChapterCfg::Reset();
    // Only the team chat test loads the map table, but resetting it here keeps its rows from
    // reaching whichever test runs next.
    cfg::MapCfg::Reset();
    cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI = 0;
    InstancesTest::TearDown();
  }

  void Show(int chapter, int index = 0) {
    ViewManager::GetInstance().ShowView("ChapterPanel", -1,
                                        std::any(hub::ShowChapterParam{chapter, index}));
    Pump();
  }
  // GridShown, and the tests that read the state, dereference this pointer, so a test has to show
  // the panel first.
  ChapterPanel* Panel() { return ViewManager::GetInstance().GetView<ChapterPanel>(); }
  bool Shown() { return ViewManager::GetInstance().IsShow<ChapterPanel>(); }
  bool GridShown() { return Panel()->Owner().Find("m_menus")->ActiveSelf(); }
  // Goes through the real message instead of setting the model directly. A started value of 0
  // means that no chapter is running.
  void Counts(std::map<std::int32_t, std::int32_t> left, int started = 0) {
    SChapter m;
    m.mapLeftTimes = std::move(left);
    m.startedChapterCfgId = started;
    Deliver(m);
  }
  // The leader with one member of level 30 (role id 2), entries left: the start goes out.
  void ReadyToStart() {
    // One member is the least that passes, as a leader alone is refused. The closing Said() drops
    // the opening tip.
    LeadTeam({30});
    Counts({{kMenpai, 3}});
    Show(kMenpai, 1);
    Said();
  }
  // A double tap on enter speaks `said`, sends nothing and leaves the menu usable.
  void ExpectRefused(int chapter, int index, const std::string& said) {
    Show(chapter, index);
    // Drops the opening tip, so the comparison below sees just the lines caused by the double tap
    // and fails on a second one.
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(said)}));
    EXPECT_TRUE(GridShown());
    EXPECT_FALSE(Panel()->WaitingForStart());
    // Closes the screen, so the next case opens it afresh with its own chapter and index.
    Swipe(SwipeDirection::Up);
  }
  // Without arguments this accepts the start that ReadyToStart prepares: the same chapter at level
  // index 1, nobody refused.
  SStartChapter Answer(std::set<std::int64_t> notOpen = {}, std::set<std::int64_t> noTimes = {},
                       int result = SStartChapter::Normal) {
    SStartChapter m;
    m.chapterCfgId = kMenpai;
    m.chapterLevelIndex = 1;
    m.setNotOpenRoleId = std::move(notOpen);
    m.setNoTimesRoleId = std::move(noTimes);
    m.result = result;
    return m;
  }
};

TEST_F(ChapterPanelTest, TheTipsNameTheChapterOnceAndTheTimesEntrySpeaksTheEntriesLeft) {
  Counts({{kMenpai, 3}});
  Show(kMenpai);
  EXPECT_EQ(Said(), (Lines{S("act10st3212,")}));
  // The fake role records each switch of its controller; showing the screen takes the control away
  // from the role.
  EXPECT_EQ(role->controller, (std::vector<bool>{false}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t3214,t3215 " + N(3))}));
  DoubleTap();  // repeats the tip
  EXPECT_EQ(Said(), (Lines{S("t3214,t3215 " + N(3))}));
  // A chapter without a count is spoken with 0; the entry chosen is kept between shows.
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown());
  Show(P::kSpouseChapterCfgId);
  EXPECT_EQ(Said(), (Lines{S("t3214,t3215 " + N(0))})) << "chapter 6 has no activity";
}

TEST_F(ChapterPanelTest, EnterSpeaksTheFirstFailingCheckAndSendsNothing) {
  const int L = hub::ITeam::TeamLeader;
  struct Case {
    const char* what;
    int chapter;
    int left;
    int teamState;
    int members;  // besides the role
    std::int64_t spouse;
    int started;
    std::string said;
  };
  // Several cases fail more than one check, and the line spoken then proves the order. The first
  // has three people and no entries left but speaks t8518, so the team size comes before the
  // entries. The team member with no entries hears t3204 and not t3203, so the entries come before
  // the team's state.
  const Case cases[] = {
      {"a team of three for the chapter for two", 6, 0, L, 2, 2, 0, "t8518"},
      {"two without the spouse", 6, 3, L, 1, 9, 0, "t8519"},
      {"no spouse at all", 6, 3, hub::ITeam::TeamMember, 1, 0, 0, "t8519"},
      {"two with the spouse pass the first check", 6, 0, L, 1, 2, 0, "t3204"},
      {"alone, the chapter for two asks for entries", 6, 0, hub::ITeam::NoTeam, 0, 0, 0, "t3204"},
      {"no entries left whatever the team", kMenpai, 0, hub::ITeam::TeamMember, 1, 0, 0, "t3204"},
      {"no team", kMenpai, 3, hub::ITeam::NoTeam, 0, 0, 0, "t3202"},
      {"a member", kMenpai, 3, hub::ITeam::TeamMember, 1, 0, 0, "t3203"},
      {"a leader alone", kMenpai, 3, L, 0, 0, 0, "t3210"},
      {"a chapter already started", kMenpai, 3, L, 1, 0, 55, "t3207"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Counts({{c.chapter, c.left}}, c.started);
    LeadTeam(std::vector<int>(static_cast<std::size_t>(c.members), 30));
    // Has to follow LeadTeam, which makes the role the leader; the other order would lose the
    // state of the case.
    team->state = c.teamState;
    // The first member has role id 2, so a spouse of 2 is in the team, while 9 is somebody outside
    // it and 0 is no spouse.
    social->spouse = c.spouse;
    ExpectRefused(c.chapter, 0, c.said);
  }
  // Checked once after the loop, so a start sent by any of the cases fails here.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(ChapterPanelTest, AStartHidesTheMenuAndTheScreenStaysSilentUntilTheChapterIsLeft) {
  ReadyToStart();
  DoubleTap();
  EXPECT_FALSE(GridShown());
  EXPECT_TRUE(Panel()->WaitingForStart());
  // Takes the start out of what the server received, so the empty list below shows that the second
  // double tap sent nothing more.
  auto sent = server.Expect<CStartChapter>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->chapterCfgId, kMenpai);
  EXPECT_EQ(sent->chapterLevelIndex, 1);
  DoubleTap();  // ignored while the answer is awaited
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});

  Deliver(Answer());
  EXPECT_EQ(Panel()->State(), State::InChapter);
  EXPECT_FALSE(Panel()->WaitingForStart());
  // The role gets its controller back on the accepted answer, although the screen itself stays
  // shown.
  EXPECT_EQ(role->controller, (std::vector<bool>{false, true}));
  // The accepted start alone lowers the count from 3 to 2; no SChapterTimesChanged was delivered.
  EXPECT_EQ(ChapterMgr::Instance().GetChapterLeftTimes(kMenpai), 2);
  // Nothing is spoken and no gesture acts until the leave answer hides the screen.
  DoubleTap();
  Swipe(SwipeDirection::Down);
  Swipe(SwipeDirection::Up);
  // Lets real time run on, to show that the silent stage does not end or speak by itself.
  Clock().AdvanceReal(100);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  Deliver(SLeaveChapter{});
  EXPECT_FALSE(Shown());
}

TEST_F(ChapterPanelTest, ServerRefusalsNameTheMembersAndGiveTheMenuBack) {
  // The role takes the first place in the list, so the three members have role ids 2, 3 and 4, and
  // members[2] is the one with id 3. The number signs in its name are expected back as full-width
  // ones.
  LeadTeam({30, 30, 30});
  team->members[2].name = "#12#b";  // a chosen name plays no sound
  struct Case {
    SStartChapter answer;
    std::string said;
  };
  // With member 3 not open and member 4 out of entries, just m4 is named. Result 9 without any ids
  // falls back to t3208, the line also used for members who are not open.
  const Case cases[] = {
      {Answer({}, {2, 3}), "m2＃12＃bt3204"},
      {Answer({4, 77}), "m4t3208"},   // 77 is not in the team
      {Answer({3}, {4}), "m4t3204"},  // no entries left is named first
      {Answer({}, {}, SStartChapter::NeedMoreMember), "t3210"},
      {Answer({}, {}, 9), "t3208"},
  };
  Counts({{kMenpai, 3}});
  Show(kMenpai, 1);
  Said();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    DoubleTap();
    // The screen is not reopened between cases, so this also proves that the refusal before it
    // made the menu usable again.
    ASSERT_TRUE(server.Expect<CStartChapter>());
    Deliver(c.answer);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    EXPECT_EQ(Panel()->State(), State::InPanel);
    EXPECT_TRUE(GridShown());
    // A refusal costs no entry and leaves no chapter marked as started, unlike the accepted start,
    // which takes one.
    EXPECT_EQ(ChapterMgr::Instance().GetChapterLeftTimes(kMenpai), 3);
    EXPECT_EQ(ChapterMgr::Instance().StartedChapterCfgId(), 0);
  }
  // The menu works again: the selection moves and is spoken.
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t3214,t3215 " + N(3))}));
}

TEST_F(ChapterPanelTest, AModelRefusalIsSpokenAndTheMenuComesBack) {
  struct Case {
    const char* what;
    std::vector<int> members;
    int index;
    std::string said;
  };
  // The count and the team pass the panel's own checks, so the refusal comes from the model behind
  // them. In the first case role id 2 has level 25 and role id 3 has level 5, and only m3 is
  // named.
  const Case cases[] = {
      {"a member below the level", {25, 5}, 1, "t532 m3t531"},
      {"a level the role has not reached", {30}, 5, "t3208"},
  };
  Counts({{kMenpai, 3}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeadTeam(c.members);
    ExpectRefused(kMenpai, c.index, c.said);
  }
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(ChapterPanelTest, AStartWithoutAnswerGivesTheMenuBackAfterTheWait) {
  ReadyToStart();
  DoubleTap();
  ASSERT_TRUE(server.Expect<CStartChapter>());
  // Stops half a second short of the limit; the next advance of 1 ends half a second past it. The
  // two checks together pin the wait to kStartReplySeconds within that margin.
  Clock().Advance(ChapterPanel::kStartReplySeconds - 0.5);
  Pump(1);
  EXPECT_TRUE(Panel()->WaitingForStart());
  Clock().Advance(1);
  Pump(2);
  EXPECT_FALSE(Panel()->WaitingForStart());
  EXPECT_TRUE(GridShown());
  // When the wait runs out, the enter tip is spoken again, which tells the player that the menu is
  // back.
  EXPECT_EQ(Said(), (Lines{S("act10st3212,")}));
}

TEST_F(ChapterPanelTest, SwipesHideOrCloseAndASlowOneDoesNothing) {
  ExpectSwipesHideAndClose([this] { Show(kMenpai); }, [this] { return Shown(); });
}

TEST_F(ChapterPanelTest, EnteringAChapterMapShowsTheTeamChat) {
  cfg::MapCfg chapterMap, town;
  chapterMap.id = 40, chapterMap.type = cfg::MapType::Chapter;
  town.id = 41, town.type = cfg::MapType::Normal;
  cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{chapterMap, town}));
  Show(kMenpai);
  // Map 41 has another type and 99 is not in the table. Both are raised before map 40, so the
  // single showing counted at the end can only come from the chapter map.
  MapEvent::OnEnterMapFinished.Raise(41);
  MapEvent::OnEnterMapFinished.Raise(99);
  EXPECT_EQ(team->chatShown, 0);
  MapEvent::OnEnterMapFinished.Raise(40);
  EXPECT_EQ(team->chatShown, 1);
}

// --- The finish pop-up ---------------------------------------------------------------------

struct FreeWorld : hub::IWorld {
  bool IsReady() override { return true; }
};
struct ControllableRole : FakeRole {
  bool IsRoleControllable() override { return true; }
};

class ChapterFinishPanelTest : public ChapterPanelTest {
 protected:
  void SetUp() override {
    ChapterPanelTest::SetUp();
    Texts({{ChapterMgr::TTS_CHAPTER_OVER, 2}, {3227, 0}});
    // The optionals let these fakes start after the base fixture is set up and end before it is
    // torn down, so they stand in for the world and the role only while a pop-up test runs.
    free.emplace();
    controllable.emplace();
  }
  void TearDown() override {
    free.reset();
    controllable.reset();
    ChapterPanelTest::TearDown();
  }
  void Finish(int chapter, int index) {
    SChapterFinished m;
    m.chapterCfgId = chapter;
    m.chapterLevelIndex = index;
    Deliver(m);
    // The pop-up passes through the queue, so frames have to run before a test can look for it.
    Pump(2);
  }
  bool PopUpShown() { return ViewManager::GetInstance().IsShow<world_menus::ChapterFinishPanel>(); }
  std::string Title() {
    // The view is dereferenced without a check, so Title may be called only once the pop-up is
    // known to be shown.
    auto* p = ViewManager::GetInstance().GetView<world_menus::ChapterFinishPanel>();
    auto* label = p->Owner().Find("txt_title")->GetComponent<engine::ui::UILabel>();
    return label->text();
  }

  std::optional<testsupport::FakeProvider<hub::IWorld, FreeWorld>> free;
  std::optional<testsupport::FakeProvider<hub::IRole, ControllableRole>> controllable;
};

TEST_F(ChapterFinishPanelTest, TheTitleIsShownAndSpokenAndThePopUpEndsWithItsSpeech) {
  Finish(kMenpai, 10);
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(Title(), "t3209 act10 t3227");
  // The spoken line uses another form of the activity's name than the label: act10s here, act10 in
  // the title.
  EXPECT_EQ(Said(), (Lines{S("t3209 act10s t3227")}));
  // The queue counts the pop-up as showing until its speech ends; only then do the pop-up and the
  // queue entry go away.
  EXPECT_TRUE(queue->IsShowing());
  FinishSpeech();
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(ChapterFinishPanelTest, AnEmptyOrRefusedSpeechEndsThePopUpAtOnce) {
  Finish(55, 0);  // no finish texts: nothing to say
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_TRUE(Said().empty());
  // From here the voice refuses the speech. No end of speech will come, so a pop-up that waited
  // for one would block the queue.
  HoldVoice();
  Said();
  Finish(kMenpai, 10);
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(queue->IsEmpty());
  // Shown without a record it hides at once too.
  ViewManager::GetInstance().ShowView("ChapterFinishPanel");
  Pump(2);
  EXPECT_FALSE(PopUpShown());
}

}  // namespace

}  // namespace chapter_panel_test
}  // namespace instancestest
