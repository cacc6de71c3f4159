// The station activities manager: every request's checks in order with the line logged or the
// frame the server receives (entering awaits its answer); the banquet's and the quiz's state
// through a whole evening of server messages, with the events in order; the banquet clock on a
// fake timer clock (stopping at 0, still while not playing, one clock after a second start);
// the right answers; the last question; the reward and reminder pop-ups with their shown and
// spoken texts (the leave pop-up's end time 125 read as 2 and 5, the quiz's one or two rewards);
// the question shown by itself only to a held player without a team; the panel shown when the
// pop-up queue runs empty; a posted clip passed on only with a voice-service id; the role's
// state cleared; the lists the manager sets alone; and the station's answers in the hub.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/faction/FactionActivityEvents.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionModule.h"
#include "features/faction/FactionMsg.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/EventRecorder.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace faction_activity_manager_test {

namespace {

using namespace factionactivity::msg;
using AE = faction::FactionActivityEvents;
using Lines = std::vector<std::string>;
using Mgr = faction::FactionActivityManager;
using testsupport::Deliver;

// The map of the first banquet row loaded in SetUp. The second row has a lower id and map 10, so a
// lookup by lowest id would give a different number.
constexpr int kStationMap = 20;
// Differs from the 9 of the other quiz row, so a test can tell which row the count was taken from.
constexpr int kQuestionsPerQuiz = 5;

// The player's role, the faction function, the team and the activities' names.
struct Others : hub::IRole, hub::IGuide, hub::ITeam, hub::IActivities {
  bool IsRoleControllable() override { return controllable; }
  int MapCfgId() override { return map; }
  // The switch closes only the faction function; every other function stays open whatever its
  // value.
  bool IsFunctionOpen(int function) override { return open || function != cfg::Function::Faction; }
  int GetTeamState() override { return team; }
  // Only the banquet's id has a name. A request with any other id puts a "?" into the reminder's
  // text, where the comparison shows it.
  std::string ActivityTTSName(int id) override {
    return id == hub::IActivities::BangPaiHeJiu ? "banquet" : "?";
  }
  // The default is a held player, the state in which a question may open the panel by itself.
  // Tests of a free player set this to true.
  bool controllable = false;
  int map = kStationMap;
  bool open = true;
  int team = hub::ITeam::NoTeam;
};

// The banquet and quiz panel's stand-in: it writes the question it is shown with.
class DrinkAnswerPanel : public uitest::RecordingView {
 public:
  // Registered under the name of the panel it stands for, so that a show requested by that name
  // lands here.
  static constexpr const char* kName = "DrinkAnswerPanel";

 protected:
  // The pointer form of any_cast returns null instead of throwing when the parameter is empty or
  // of another type. A show without a question is therefore recorded as "show(none)".
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const auto* q = std::any_cast<FactionQuestion>(&param);
    Rec("show(" + (q != nullptr ? q->content : std::string("none")) + ")");
  }
};

// The player's standing in the faction: in faction `id` (0: none).
void InFaction(int id) {
  // Goes through the faction's own message, so the manager finds the standing where it does in
  // play. Some requests and pop-ups are refused while the id is 0.
  Deliver<faction::msg::SMyFactionRoleInfo>([&](faction::msg::SMyFactionRoleInfo& m) {
    m.id = id;
    m.job = 4;
  });
}

FactionQuestion Question(const std::string& content) {
  FactionQuestion q;
  q.content = content;
  q.answers = {"a", "b", "c", "d"};
  q.answersPinyin = {"a", "b", "c", "d"};
  return q;
}

// The end time defaults to 0, so a state message sent without one also overwrites whatever end
// time was there before.
void Drink(int state, int leftTime, int endTime = 0) {
  Deliver<SDrinkState>([&](SDrinkState& m) {
    m.state = state;
    m.leftTime = leftTime;
    m.endTime = endTime;
  });
}
void Asked(int number, const std::string& content = "q") {
  Deliver<SFactionQuestion>([&](SFactionQuestion& m) {
    m.questionNum = number;
    m.question = Question(content);
  });
}
void Verdict(bool right) {
  Deliver<SAnswerResult>([&](SAnswerResult& m) { m.result = right; });
}
// The result is fixed at 0, which is why the event is always written as "quit(0)". The stay is in
// seconds: 90 is shown as 1m30s.
void Left(int merit, int exp, int timeLength) {
  Deliver<SQuitDrink>([&](SQuitDrink& m) {
    m.result = 0;
    m.merit = merit;
    m.exp = exp;
    m.timeLength = timeLength;
  });
}
// Each pair becomes one entry of the reward map: part 1 is the normal reward and part 2 the extra
// one. An empty list sends a close without any reward part.
void QuizClosed(std::vector<std::pair<int, int>> partsAndExp) {
  Deliver<SCloseQuestion>([&](SCloseQuestion& m) {
    for (const auto& [part, exp] : partsAndExp) m.dropInfo.mapDropInfo[part].exp = exp;
  });
}

}  // namespace

// Messages are delivered straight to the handlers without a server, and the results are read from
// three places: the recorded events, the queued pop-ups and the log. Each reader empties its
// source, so consecutive comparisons see only what is new. The timers' clock moves by hand through
// Seconds().
class FactionActivityTest : public ShellTest, public testsupport::EventRecorder {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    others = std::make_shared<Others>();
    role.emplace(testsupport::kUse, others);
    guide.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    activities.emplace(testsupport::kUse, others);

    ui::ViewRegistry views;
    views.AddView<DrinkAnswerPanel>();
    WriteLayout("DrinkAnswerPanel", uitest::PanelLayout("DrinkAnswerPanel"));

    // The station is the first banquet row's map, not the lowest id's; the first quiz row holds
    // five questions.
    cfg::DrinkCfg station;
    station.id = 3;
    station.mapCfgId = kStationMap;
    cfg::DrinkCfg later;
    later.id = 1;
    later.mapCfgId = 10;
    cfg::DrinkCfg::Load(tools::TableWriter::Write(std::vector<cfg::DrinkCfg>{station, later}));
    cfg::FactionAnswerCfg quiz;
    quiz.id = 2;
    quiz.questionNumber = kQuestionsPerQuiz;
    cfg::FactionAnswerCfg other;
    other.id = 1;
    other.questionNumber = 9;
    cfg::FactionAnswerCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionAnswerCfg>{quiz, other}));

    // The texts are short templates whose slots show which value landed where. The four unit texts
    // build the durations, so 90 seconds become "1m" and "30s" joined.
    SetStrings({{1560, "{0}h"},
                {1561, "{0}m"},
                {1562, "{0}s"},
                {1563, "{0}d"},
                {Mgr::TTS_TITLE_DRINK, "drink"},
                {Mgr::TTS_TITLE_QUESTION, "quiz"},
                {Mgr::TTS_TITLE_EXTRAJIANGLI, "extra"},
                {Mgr::TTS_ANSWER_NUMBER, "right {0}"},
                {Mgr::TTS_ONCE_DRINK, "stayed {0}, exp {1}, merit {2}, ends {3}:{4}"},
                {Mgr::TTS_TOTAL_DRINK, "total exp {0}, merit {1}"},
                {Mgr::TTS_ABOUT_TO_START, " soon"}});

    // The timers follow the member `now`, so the banquet clock stands still unless a test moves
    // it.
    TimeUtil::SetClock([this] { return now; });
    // Puts the faction's side of the hub in place, which the last test asks through
    // hub::Faction().
    faction::InstallFaction();
    faction::FactionManagerInit();
    faction::FactionActivityManagerInit();
    OnlineMgr::Reset();
    Frame();

    // All the events write into one list in the order they are raised, with their argument in the
    // line, so a test checks order and content in a single comparison.
    Join(AE::OnOpenDrink, [this] { Say("openDrink"); });
    Join(AE::OnCloseDrink, [this] { Say("closeDrink"); });
    Join(AE::OnOpenQuestion, [this] { Say("openQuestion"); });
    Join(AE::OnCloseQuestion, [this] { Say("closeQuestion"); });
    Join(AE::OnEnterDrink, [this] { Say("enter"); });
    Join(AE::OnQuitDrink, [this](int r) { Say("quit", r); });
    Join(AE::OnReceiveQuestion, [this](const FactionQuestion& q) { Say("question:" + q.content); });
    Join(AE::OnBeginTalk, [this] { Say("talk"); });
    Join(AE::OnBeginAnswer, [this] { Say("answer"); });
    Join(AE::OnAnswerResult, [this](bool right) { Say("verdict", right); });
    Join(AE::OnReceiveUrl, [this](const SReceiveMessage& m) { Say("clip:" + m.url); });
    // Whatever the start-up logged, raised or recorded is dropped here, so each test begins with
    // empty lists.
    log->Clear();
    events.clear();
    calls.clear();
    uitest::Hooks::Reset();
  }

  void TearDown() override {
    // The joined handlers write into this fixture, so they have to leave the events before it
    // goes.
    LeaveAll();
    activities.reset();
    team.reset();
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  static Mgr& M() { return Mgr::Instance(); }
  // Takes the errors out of the log, so every call returns only those written since the one
  // before.
  Lines Errors() { return testsupport::TakeErrors(*log); }

  // Seconds pass on the timer clock, the timers firing each second.
  void Seconds(int n) {
    // Steps the clock and runs the timers once per second, as a single long step might fire a
    // one-second timer just once.
    for (int i = 0; i < n; ++i) {
      now += 1;
      TimeUtil::Update();
    }
  }

  // The pop-ups queued, as "<kind>|title|info|tts|exp of the reward" or "Notice|text"; the queue
  // is emptied.
  Lines Popups() {
    // Turns the queue into plain lines by the real type of each entry. A kind not expected here is
    // written under its type name, so it fails the comparison instead of going unnoticed.
    Lines out;
    ViewQueue* queue = ViewQueue::Instance();
    if (queue == nullptr) return out;
    for (const ViewContextPtr& c : queue->Contexts()) {
      if (const auto* r = dynamic_cast<SimpleRewardViewContext*>(c.get())) {
        const RewardContext& rc = *r->rewardContext;
        out.push_back("Reward|" + rc.title + "|" + rc.info + "|" + rc.tts + "|" +
                      std::to_string(rc.dropInfo.exp));
      } else if (const auto* n = dynamic_cast<NoticeViewContext*>(c.get())) {
        out.push_back("Notice|" + n->text);
      } else {
        out.push_back(ViewContext::TypeName(c->GetType()));
      }
    }
    // Emptied after reading, so in a loop each case sees only its own pop-ups.
    queue->Clear();
    return out;
  }

  // What the panel stand-in was shown with since the last call.
  static Lines PanelShows() {
    Lines out;
    // Matches only lines that start with the panel's show, so the records of other panels are
    // passed over. The reset that follows forgets those too.
    for (const std::string& e : uitest::Hooks::events)
      if (e.rfind("DrinkAnswerPanel.show", 0) == 0) out.push_back(e);
    uitest::Hooks::Reset();
    return out;
  }

  // Shows a panel that holds the player and lets it load.
  void Open(const char* panel) {
    // Four frames let the panel load. Its own show is then wiped from the record, so PanelShows()
    // reports only the shows that came later.
    ViewManager::GetInstance().ShowView(std::string(panel));
    Frame(4);
    uitest::Hooks::Reset();
  }

  float now = 100;
  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
  std::optional<testsupport::FakeProvider<hub::IActivities, Others>> activities;
};

// --- Requests, as the server receives them -----------------------------------------------------

class FactionActivityFramesTest : public FactionActivityTest {
 protected:
  // Only the tests that read frames need a connection, so it is made in this subclass, after the
  // manager and its handlers are up. Without one, a request is kept instead, which the hub test
  // makes use of.
  void SetUp() override {
    FactionActivityTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The station requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    // The fence goes out after everything else, so a request that was refused is proved absent by
    // the time the fence arrives.
    CSendMessage fence;
    fence.url = "fence";
    return testsupport::FramesBefore(server, fence, 0x22);
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(FactionActivityFramesTest, EachRequestRunsItsChecksInOrderAndSendsOnlyWhenAllPass) {
  // An empty error stands for a request that passes: it must return true, log nothing and leave
  // one frame at the server.
  struct Case {
    const char* what;
    bool open;      // the faction function
    int factionId;  // the player's faction
    std::function<bool()> request;
    std::string error;  // the one line logged, "" when sent
  };
  // In a closed case the player does have a faction, and in a case without a faction the function
  // is open, so each refusal has a single possible cause. The log lines are compared exactly,
  // including their two spaces before "factionid".
  const std::vector<Case> cases = {
      {"enter, closed", false, 5, [] { return M().enterStation(); },
       "[factionactivotyManager.enterStation function faction not open]"},
      {"enter without a faction", true, 0, [] { return M().enterStation(); },
       "[factionactivotyManager.enterStation  factionid==0]"},
      {"enter", true, 5, [] { return M().enterStation(); }, ""},
      {"leave, closed", false, 5, [] { return M().quitStation(); },
       "[factionactivotyManager.quitStation function faction not open]"},
      {"leave without a faction", true, 0, [] { return M().quitStation(); },
       "[factionactivotyManager.quitStation  factionid==0]"},
      {"leave", true, 5, [] { return M().quitStation(); }, ""},
      // Answering, the end of a reading and a clip ask for no faction.
      {"answer, closed", false, 5, [] { return M().answer(2); },
       "[factionactivotyManager.answer function faction not open]"},
      {"answer", true, 0, [] { return M().answer(2); }, ""},
      {"end of reading, closed", false, 5, [] { return M().endSpeech(); },
       "[factionactivotyManager.endSpeech function faction not open]"},
      {"end of reading", true, 0, [] { return M().endSpeech(); }, ""},
      {"clip, closed", false, 5, [] { return M().sendMessage("clip-3"); },
       "[factionactivotyManager.sendMessage function faction not open]"},
      {"clip", true, 0, [] { return M().sendMessage("clip-3"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    others->open = c.open;
    InFaction(c.factionId);
    // Drops anything logged while the case was being set up, so the next comparison holds only the
    // request's own line.
    Errors();
    EXPECT_EQ(c.request(), c.error.empty());
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
  }
  const auto frames = Received();
  // Twelve requests were made and five passed, in the order of the cases. Entering, leaving and
  // the end of a reading have an empty body; the answer carries its position and the clip its id.
  const std::vector<std::pair<std::int32_t, testsupport::Bytes>> expected = {
      {CEnterDrink::TYPE, {}},
      {CQuitDrink::TYPE, {}},
      {CAnswer::TYPE, testsupport::Wire{}.i32(2).b},
      {CEndSpeech::TYPE, {}},
      {CSendMessage::TYPE, testsupport::Wire{}.str("clip-3").b}};
  // Fatal on purpose: with a different count the loop below would index past the end of one of the
  // lists.
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].type, expected[i].first) << i;
    EXPECT_EQ(frames[i].body, expected[i].second) << i;
  }
}

TEST_F(FactionActivityFramesTest, EnteringAwaitsTheServersAnswer) {
  InFaction(5);
  ASSERT_TRUE(M().enterStation());
  // The sent request leaves exactly one awaited id, that of the server's answer to entering.
  EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds(), (std::set<std::int32_t>{SEnterDrink::TYPE}));
}

// --- The banquet and the quiz through an evening -----------------------------------------------

TEST_F(FactionActivityTest, AnEveningOfServerMessagesMovesTheFlagsAndRaisesTheEventsInOrder) {
  // The player is in a faction for the whole evening, so the closes and the leave take their full
  // path, pop-ups included.
  InFaction(5);
  struct Step {
    const char* what;
    std::function<void()> deliver;
    Lines events;
    bool drinkOpen, questionOpen;
    int drinkState, questionNum, right;
  };
  // The steps build on each other: every row gives the state after all the messages so far. Only a
  // right verdict raises the last number, a pushed question number raises no event, and reopening
  // the quiz sets the right answers back to 0 but leaves the question number at 4.
  const std::vector<Step> steps = {
      {"state before the opening",
       [] { Drink(DrinkState::NotBegin, 600, 125); },
       {},
       false,
       false,
       0,
       0,
       0},
      {"banquet opens",
       [] { Deliver<SOpenDrink>([](SOpenDrink&) {}); },
       {"openDrink"},
       true,
       false,
       1,
       0,
       0},
      {"entering",
       [] { Deliver<SEnterDrink>([](SEnterDrink&) {}); },
       {"enter"},
       true,
       false,
       1,
       0,
       0},
      {"quiz opens",
       [] { Deliver<SOpenQuestion>([](SOpenQuestion&) {}); },
       {"openQuestion"},
       true,
       true,
       1,
       0,
       0},
      {"first question", [] { Asked(1, "first"); }, {"question:first"}, true, true, 1, 1, 0},
      {"talk", [] { Deliver<SBeginTalk>([](SBeginTalk&) {}); }, {"talk"}, true, true, 1, 1, 0},
      {"answer",
       [] { Deliver<SBeginAnswer>([](SBeginAnswer&) {}); },
       {"answer"},
       true,
       true,
       1,
       1,
       0},
      {"right", [] { Verdict(true); }, {"verdict(1)"}, true, true, 1, 1, 1},
      {"second question", [] { Asked(2, "second"); }, {"question:second"}, true, true, 1, 2, 1},
      {"wrong", [] { Verdict(false); }, {"verdict(0)"}, true, true, 1, 2, 1},
      {"number pushed",
       [] { Deliver<SFactionQuestionNum>([](SFactionQuestionNum& m) { m.questionNum = 4; }); },
       {},
       true,
       true,
       1,
       4,
       1},
      {"quiz closes",
       [] {
         // The quiz's close raises its event but leaves the quiz flag set, as the row's second
         // true shows; the flag falls with the banquet's close.
         QuizClosed({{1, 10}});
       },
       {"closeQuestion"},
       true,
       true,
       1,
       4,
       1},
      {"leaving", [] { Left(3, 40, 90); }, {"quit(0)"}, true, true, 1, 4, 1},
      // The banquet's close ends the quiz flag too, with no close of the quiz.
      {"quiz reopens",
       [] { Deliver<SOpenQuestion>([](SOpenQuestion&) {}); },
       {"openQuestion"},
       true,
       true,
       1,
       4,
       0},
      {"banquet closes",
       [] { Deliver<SCloseDrink>([](SCloseDrink&) {}); },
       {"closeDrink"},
       false,
       false,
       2,
       4,
       0},
      {"state after the close", [] { Drink(DrinkState::Playing, 10); }, {}, false, false, 1, 4, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // One delivery per step. Reading the events right after it ties each of them to the message
    // that caused it.
    s.deliver();
    EXPECT_EQ(Events(), s.events);
    EXPECT_EQ(M().DrinkOpen(), s.drinkOpen);
    EXPECT_EQ(M().QuestionOpen(), s.questionOpen);
    EXPECT_EQ(M().DrinkState(), s.drinkState);
    EXPECT_EQ(M().QuestionNum(), s.questionNum);
    EXPECT_EQ(M().rightNumber(), s.right);
  }
  // The last state message set the time left to 10 and, having no end time, put the end time back
  // from 125 to 0. It also set the state to playing without opening the banquet: the state and the
  // open flag are kept apart.
  EXPECT_EQ(M().LeftTime(), 10);
  EXPECT_EQ(M().EndTime(), 0);
  // The mark set on entering is still there, since no empty queue has come to use it up.
  EXPECT_TRUE(M().isShowPanel());
}

TEST_F(FactionActivityTest, TheBanquetClockCountsDownOnlyWhilePlayingAndStopsAtZero) {
  // Each case sends a fresh state message, so nothing carries over from the one before. Starting
  // at 3, two seconds leave 1, while five leave 0 and not -2.
  struct Case {
    int state, left, seconds, expected;
  };
  // Taking one from the lowest int would overflow, which is undefined for signed numbers in C++.
  // The clock has to reach 0 from there without that subtraction.
  constexpr int kLowest = std::numeric_limits<int>::min();
  constexpr int kHighest = std::numeric_limits<int>::max();
  const std::vector<Case> cases = {
      {DrinkState::Playing, 3, 2, 1},
      {DrinkState::Playing, 3, 5, 0},
      {DrinkState::Playing, 0, 1, 0},
      {DrinkState::NotBegin, 3, 2, 3},
      {DrinkState::Finished, 3, 2, 3},
      // The server's time may be any value: the ends of the range step without overflowing.
      {DrinkState::Playing, kLowest, 1, 0},
      {DrinkState::Playing, kHighest, 2, kHighest - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " from " + std::to_string(c.left));
    Drink(c.state, c.left);
    Seconds(c.seconds);
    EXPECT_EQ(M().LeftTime(), c.expected);
  }
}

TEST_F(FactionActivityTest, StartingAgainKeepsOneBanquetClockThatOutlivesTheRole) {
  // SetUp has already started the manager once. If this second start added another clock, three
  // seconds would take six from 10 and leave 4 instead of 7.
  faction::FactionActivityManagerInit();
  Drink(DrinkState::Playing, 10);
  Seconds(3);
  EXPECT_EQ(M().LeftTime(), 7);
  // A change of role forgets the banquet; the clock still runs for the next one.
  faction::ClearFactionActivityState();
  // The state is forgotten but the timer is kept, so the next state message counts down without
  // another start: 10 becomes 9 after one second.
  EXPECT_EQ(M().LeftTime(), 0);
  Drink(DrinkState::Playing, 10);
  Seconds(1);
  EXPECT_EQ(M().LeftTime(), 9);
}

TEST_F(FactionActivityTest, TheLastQuestionIsTheFirstQuizRowsCount) {
  // Only an exact match counts as the last: 6 is past the five questions and still false. The 9 is
  // the other row's count, which must have no influence.
  const std::vector<std::pair<int, bool>> cases = {{0, false},
                                                   {kQuestionsPerQuiz - 1, false},
                                                   {kQuestionsPerQuiz, true},
                                                   {kQuestionsPerQuiz + 1, false},
                                                   {9, false}};
  for (const auto& [number, last] : cases) {
    SCOPED_TRACE(number);
    // The plain copy can be captured by the lambda under C++17 too, where a structured binding
    // cannot.
    const int pushed = number;
    Deliver<SFactionQuestionNum>([pushed](SFactionQuestionNum& m) { m.questionNum = pushed; });
    EXPECT_EQ(M().HadAnswerAllQuestion(), last);
  }
  // Without a quiz row no question is the last.
  cfg::FactionAnswerCfg::Load(tools::TableWriter::Write(std::vector<cfg::FactionAnswerCfg>{}));
  // With the table empty, a number of 0 must not be taken for a match with a count that does not
  // exist.
  Deliver<SFactionQuestionNum>([](SFactionQuestionNum& m) { m.questionNum = 0; });
  EXPECT_FALSE(M().HadAnswerAllQuestion());
}

// --- Pop-ups -----------------------------------------------------------------------------------

TEST_F(FactionActivityTest, TheBanquetsCloseReportsItsTotalsOnlyToAPlayerInAFaction) {
  // The player belongs to no faction yet, so the same message that reports the totals further down
  // queues nothing here.
  Deliver<SCloseDrink>([](SCloseDrink& m) {
    m.merit = 40;
    m.exp = 120;
  });
  EXPECT_EQ(Popups(), Lines{});
  InFaction(5);
  Deliver<SCloseDrink>([](SCloseDrink& m) {
    m.merit = 40;
    m.exp = 120;
  });
  // The shown text has digits and the spoken one Chinese numerals, 120 being 一百二十. The last field
  // is 0 because the totals are only told: the pop-up's own reward holds no experience.
  EXPECT_EQ(Popups(),
            (Lines{"Reward|drink|total exp 120, merit 40|total exp 一百二十, merit 四十|0"}));
}

TEST_F(FactionActivityTest, LeavingTheOpenBanquetReportsTheStayAndTheEndTimeInMinutesAndSeconds) {
  InFaction(5);
  // This sets the state to playing but does not open the banquet, so the leave that follows still
  // counts as outside it and queues no pop-up.
  Drink(DrinkState::Playing, 300, 125);
  Left(3, 40, 90);
  // Outside the open banquet the leave is only raised.
  EXPECT_EQ(Popups(), Lines{});
  Deliver<SOpenDrink>([](SOpenDrink&) {});
  Left(3, 40, 90);
  // The end time 125 is split into 125 / 60 = 2 and 125 % 60 = 5, written "2:5" without a leading
  // zero. The stay of 90 seconds becomes 1m30s, spoken as 一m三十s.
  EXPECT_EQ(Popups(), (Lines{"Reward|drink|stayed 1m30s, exp 40, merit 3, ends 2:5|stayed "
                             "一m三十s, exp 四十, merit 三, ends 二:五|0"}));
  // Both leaves raise their event; being inside the open banquet decides only about the pop-up.
  EXPECT_EQ(Events(), (Lines{"quit(0)", "openDrink", "quit(0)"}));
}

TEST_F(FactionActivityTest, TheQuizsClosePaysTheNormalRewardAndTheExtraOneAfterIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> parts;  // reward part and its experience
    Lines popups;
  };
  // The case with both parts names the extra one first, yet the normal reward has to be queued
  // ahead of it. The last field is the experience each pop-up pays, 0 when its part was not sent.
  const std::vector<Case> cases = {
      {"normal only", {{1, 10}}, {"Reward|quiz|right 2|quiz,right 二,|10"}},
      {"both",
       {{2, 20}, {1, 10}},
       {"Reward|quiz|right 2|quiz,right 二,|10", "Reward|extra|right 2|extra,right 二,|20"}},
      // Without its normal part the count of right answers is still told.
      {"extra only",
       {{2, 20}},
       {"Reward|quiz|right 2|quiz,right 二,|0", "Reward|extra|right 2|extra,right 二,|20"}},
      {"none", {}, {"Reward|quiz|right 2|quiz,right 二,|0"}},
  };
  // Opening the quiz starts the count of right answers at 0. The verdicts right, wrong, right then
  // make it 2, the number in every pop-up below.
  Deliver<SOpenQuestion>([](SOpenQuestion&) {});
  Verdict(true);
  Verdict(false);
  Verdict(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The close is delivered once per case without a new opening, and the count of 2 survives each
    // of them.
    QuizClosed(c.parts);
    EXPECT_EQ(Popups(), c.popups);
  }
}

TEST_F(FactionActivityTest, TheQuizsReminderSpeaksTheBanquetsNameOnlyWithTheFunctionOpen) {
  // With the function closed the reminder is dropped altogether, not kept for later: after it
  // opens, one more message gives one pop-up.
  others->open = false;
  Deliver<SFactionAnswerRemind>([](SFactionAnswerRemind&) {});
  EXPECT_EQ(Popups(), Lines{});
  others->open = true;
  Deliver<SFactionAnswerRemind>([](SFactionAnswerRemind&) {});
  // The text is the activity's name from the hub, "banquet", followed directly by the " soon"
  // template, which brings its own space.
  EXPECT_EQ(Popups(), (Lines{"Notice|banquet soon"}));
}

// --- The panel ---------------------------------------------------------------------------------

TEST_F(FactionActivityTest, AQuestionOpensThePanelOnlyForAHeldPlayerWithoutATeam) {
  struct Case {
    const char* what;
    bool controllable;
    int team;
    bool opens;
  };
  // Both conditions are needed. A free player is left alone even without a team, and a held one is
  // left alone when he leads or belongs to a team.
  const std::vector<Case> cases = {
      {"walking freely", true, hub::ITeam::NoTeam, false},
      {"held by a panel, alone", false, hub::ITeam::NoTeam, true},
      {"held, leading a team", false, hub::ITeam::TeamLeader, false},
      {"held, a team member", false, hub::ITeam::TeamMember, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes down what the case before left open, so neither panel is on screen when the next one
    // starts.
    ViewManager::GetInstance().HideAll();
    Frame();
    Open("PanelA");
    others->controllable = c.controllable;
    others->team = c.team;
    Asked(3, "which");
    Frame(4);
    // Opening the panel for a question closes the one that held the player; otherwise that one
    // stays untouched.
    EXPECT_EQ(Shown("PanelA"), !c.opens);
    EXPECT_EQ(Shown("DrinkAnswerPanel"), c.opens);
    EXPECT_EQ(PanelShows(), c.opens ? Lines{"DrinkAnswerPanel.show(which)"} : Lines{});
    // The event is raised in every case, whether or not the panel opens.
    EXPECT_EQ(Events(), (Lines{"question:which"}));
  }
}

TEST_F(FactionActivityTest, APanelAlreadyAnsweringHearsTheQuestionAndNothingCloses) {
  // The player is held and without a team by default, so the question would open the panel if it
  // were not already showing. That leaves its being shown as the only reason for no second show.
  Open("DrinkAnswerPanel");
  Asked(4, "next");
  Frame(4);
  EXPECT_TRUE(Shown("DrinkAnswerPanel"));
  EXPECT_EQ(PanelShows(), Lines{});
  EXPECT_EQ(Events(), (Lines{"question:next"}));
}

TEST_F(FactionActivityTest, TheEmptyQueueShowsThePanelOnceAfterEntering) {
  // Closing the left-over panel and showing the banquet panel are separate results. In a team with
  // the quiz open the first happens and the second does not.
  struct Case {
    const char* what;
    bool entered;
    bool quizOpen;
    int team;
    bool closes, shows;
  };
  const std::vector<Case> cases = {
      {"not entered", false, false, hub::ITeam::NoTeam, false, false},
      {"entered", true, false, hub::ITeam::NoTeam, true, true},
      {"entered in a team, no quiz", true, false, hub::ITeam::TeamMember, true, true},
      {"entered alone, quiz open", true, true, hub::ITeam::NoTeam, true, true},
      {"entered in a team, quiz open", true, true, hub::ITeam::TeamLeader, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewManager::GetInstance().HideAll();
    Frame();
    // Clears both the quiz flag and the mark of having entered, so each case sets up only what it
    // names.
    M().ClearRoleState();
    if (c.quizOpen) Deliver<SOpenQuestion>([](SOpenQuestion&) {});
    if (c.entered) Deliver<SEnterDrink>([](SEnterDrink&) {});
    Open("PanelA");
    others->team = c.team;
    others->controllable = true;  // nothing holds the player: PanelA is left over
    // Raised by hand in place of a real queue running out of pop-ups.
    ViewQueue::OnQueueEmpty.Raise();
    Frame(4);
    EXPECT_EQ(Shown("PanelA"), !c.closes);
    EXPECT_EQ(Shown("DrinkAnswerPanel"), c.shows);
    EXPECT_EQ(PanelShows(), c.shows ? Lines{"DrinkAnswerPanel.show(none)"} : Lines{});
    // The mark is used up by the first empty queue even when the team kept the panel from showing.
    // That is why the second raise below closes nothing.
    EXPECT_FALSE(M().isShowPanel());
    // The next empty queue shows nothing more.
    Open("PanelA");
    ViewQueue::OnQueueEmpty.Raise();
    Frame(4);
    EXPECT_TRUE(Shown("PanelA"));
  }
}

// A panel that holds the player when the queue runs empty is his (the station's menu, opened
// during the map's name): it is neither closed nor cut; the banquet panel shows at the clock's
// tick once he is back, or not at all when he has left the station or opened it himself.
TEST_F(FactionActivityTest, TheEmptyQueueLeavesThePlayersPanelAndThePanelShowsOnceHeIsBack) {
  // All three cases begin alike: entered, held by PanelA, the queue empty. They differ only in
  // what is true when the player is free again.
  struct Case {
    const char* what;
    int mapWhenBack;
    bool openedByHim;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"back on the station", kStationMap, false, true},
      {"left the station", 1, false, false},
      {"opened it himself", kStationMap, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewManager::GetInstance().HideAll();
    Frame();
    M().ClearRoleState();
    // The case that leaves the station moves the map to 1, so it is put back at the start of each
    // round.
    others->map = kStationMap;
    Deliver<SEnterDrink>([](SEnterDrink&) {});
    Open("PanelA");
    others->controllable = false;
    ViewQueue::OnQueueEmpty.Raise();
    Frame(4);
    EXPECT_TRUE(Shown("PanelA"));
    EXPECT_FALSE(Shown("DrinkAnswerPanel"));
    // The show is put off rather than dropped: the manager remembers it and asks again at each
    // tick of the banquet clock.
    EXPECT_TRUE(M().PanelWaitsForPlayer());
    // Called directly, without moving the timers. The player is still held, so the waiting show
    // must stay waiting.
    M().TickBanquetClock();  // still in his panel
    Frame(4);
    EXPECT_TRUE(Shown("PanelA"));
    EXPECT_EQ(PanelShows(), Lines{});

    // The player closes his own panel. From here on only the map and the panel he may have opened
    // himself can stop the show.
    ViewManager::GetInstance().HideView(ui::FindViewType("PanelA"));
    if (c.openedByHim) Open("DrinkAnswerPanel");
    // The result is discarded on purpose: the call empties the record, so the check below sees
    // only what the tick shows.
    PanelShows();
    others->controllable = true;
    others->map = c.mapWhenBack;
    M().TickBanquetClock();
    Frame(4);
    // A panel the player opened himself must not be shown a second time, so that case expects no
    // show at all, although the panel is up.
    EXPECT_EQ(PanelShows(), c.shows ? Lines{"DrinkAnswerPanel.show(none)"} : Lines{});
    // The wait ends in every case, also when nothing was shown, so no later tick can bring the
    // panel up unasked.
    EXPECT_FALSE(M().PanelWaitsForPlayer());
    EXPECT_FALSE(M().isShowPanel());
  }
}

TEST_F(FactionActivityTest, TheQuizsCloseClosesThePanelsOnlyWhileThePanelShows) {
  // The banquet panel is not up here, so the quiz's close has no reason to touch the panel the
  // player has open.
  Open("PanelA");
  QuizClosed({{1, 10}});
  Frame();
  EXPECT_TRUE(Shown("PanelA"));
  // With the banquet panel showing, the same close takes down every panel checked here, PanelA
  // included.
  Open("DrinkAnswerPanel");
  QuizClosed({{1, 10}});
  Frame();
  EXPECT_FALSE(Shown("PanelA"));
  EXPECT_FALSE(Shown("DrinkAnswerPanel"));
}

// --- Clips, the role's state, the handlers and the hub -----------------------------------------

TEST_F(FactionActivityTest, APostedClipIsPassedOnOnlyWithAVoiceServiceId) {
  // The first id shows that digits, '-', '_', '=' and '.' are accepted. The refused ones are the
  // empty id and two with a slash in them; the dots of "../clip" alone would not rule it out.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"clip-7_a=.b", true}, {"", false}, {"../clip", false}, {"http://x/y", false}};
  for (const auto& [url, passed] : cases) {
    SCOPED_TRACE(url);
    const std::string clip = url;
    Deliver<SReceiveMessage>([&clip](SReceiveMessage& m) {
      m.name = "Li";
      m.url = clip;
    });
    // A refused clip raises no event and leaves one fixed error line, in which the received text
    // is not repeated.
    EXPECT_EQ(Events(), passed ? Lines{"clip:" + url} : Lines{});
    EXPECT_EQ(Errors(), passed ? Lines{}
                               : Lines{"[FactionActivityManager.onSReceiveMessage] not a voice "
                                       "clip id, dropped"});
  }
}

TEST_F(FactionActivityTest, ANewRoleInheritsNothingOfTheStation) {
  // Every value checked below is first moved away from its resting state, so a field the clearing
  // forgot would show.
  Drink(DrinkState::Playing, 300, 125);
  Deliver<SOpenDrink>([](SOpenDrink&) {});
  Deliver<SOpenQuestion>([](SOpenQuestion&) {});
  // The last question's number, so HadAnswerAllQuestion() is true before the clearing and its
  // false afterwards means something.
  Asked(kQuestionsPerQuiz);
  Verdict(true);
  // Sets the mark that the next empty queue would act on; a new role must not have the panel
  // opened for him by it.
  Deliver<SEnterDrink>([](SEnterDrink&) {});
  faction::ClearFactionActivityState();
  EXPECT_FALSE(M().DrinkOpen());
  EXPECT_FALSE(M().QuestionOpen());
  EXPECT_EQ(M().DrinkState(), DrinkState::NotBegin);
  EXPECT_EQ(M().LeftTime(), 0);
  EXPECT_EQ(M().EndTime(), 0);
  EXPECT_EQ(M().QuestionNum(), 0);
  EXPECT_EQ(M().rightNumber(), 0);
  EXPECT_FALSE(M().isShowPanel());
  EXPECT_FALSE(M().HadAnswerAllQuestion());
}

TEST_F(FactionActivityTest, InitSetsItsListsAloneAndShutdownLeavesThem) {
  // SetUp has already started the manager, so it is stopped first and the start below can be
  // watched from the beginning.
  M().Shutdown();
  // A local counter that hides the fixture's member of the same name; it counts the calls to
  // handlers the manager does not own.
  int others = 0;
  // Added before the start on purpose: the manager sets the whole list when it starts, so these
  // two are displaced and the counter stays at 0.
  const auto open = SOpenDrink::handler.Add([&](SOpenDrink&) { ++others; });
  const auto verdict = SAnswerResult::handler.Add([&](SAnswerResult&) { ++others; });
  faction::FactionActivityManagerInit();
  Deliver<SOpenDrink>([](SOpenDrink&) {});
  Verdict(true);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(Events(), (Lines{"openDrink", "verdict(1)"}));
  // The handlers hold references to a local of this test, so none may stay in a static list after
  // it ends, even if the start had left them there.
  SOpenDrink::handler.Remove(open);
  SAnswerResult::handler.Remove(verdict);
  // Left again, the manager hears nothing, not even the empty queue.
  M().Shutdown();
  Deliver<SCloseDrink>([](SCloseDrink&) {});
  Deliver<SEnterDrink>([](SEnterDrink&) {});
  // Still true, because the close just delivered was not heard: stopping the manager ends its
  // listening but does not clear its state.
  EXPECT_TRUE(M().DrinkOpen());
  EXPECT_EQ(Events(), Lines{});
}

TEST_F(FactionActivityTest, TheHubAnswersFromTheManager) {
  // The map comes from the table alone, so the hub can answer before any message has arrived.
  EXPECT_EQ(hub::Faction().BanquetMapCfgId(), kStationMap);
  EXPECT_EQ(hub::Faction().BanquetDrinkState(), DrinkState::NotBegin);
  EXPECT_FALSE(hub::Faction().QuestionOpen());
  Drink(DrinkState::Finished, 0);
  Deliver<SOpenQuestion>([](SOpenQuestion&) {});
  // Number 5 of a quiz of five, so the hub also reports that all questions have been answered.
  Asked(kQuestionsPerQuiz);
  EXPECT_EQ(hub::Faction().BanquetDrinkState(), DrinkState::Finished);
  EXPECT_TRUE(hub::Faction().QuestionOpen());
  EXPECT_TRUE(hub::Faction().HadAnswerAllQuestion());
  // Without a faction the hub's leave is refused and says so.
  EXPECT_FALSE(hub::Faction().QuitStation());
  // The hub's leave runs the manager's own checks, so the refusal is logged in the manager's
  // words.
  EXPECT_EQ(Errors(), (Lines{"[factionactivotyManager.quitStation  factionid==0]"}));
  InFaction(5);
  hub::Faction().EnterStation();
  // This fixture has no server connection, so the request is held back rather than sent; comparing
  // the kept message shows that the hub's call did build it.
  EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CEnterDrink>([](CEnterDrink&) {})));
}

}  // namespace faction_activity_manager_test
