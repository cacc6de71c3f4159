// The banquet and quiz panel: the banquet mode with its station tip and room; the quiz from a
// question to its verdict (the full reading and its end-of-speech reports, the selection, the
// answer sent with the selected position, the last question's all-answered text); the talk
// countdown's count-down sound started only at four seconds left; a late double tap; the muted
// room's refusal by post; the quiz's announcement with and without a team; the reminders; the
// gestures; and the hide that leaves the room and frees the role. Fake clocks (the timers', the
// real time) and the headless speech engine; texts are "t<id>".

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/VoiceRecord.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/Log.h"
#include "features/faction/DrinkAnswerPanel.h"
#include "features/faction/FactionActivityEvents.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionModule.h"
#include "features/faction/FactionMsg.h"
#include "hub/ChatEvents.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/OneSecondSounds.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace drink_answer_panel_test {

namespace {

using P = faction::DrinkAnswerPanel;
using State = P::AnswerState;
using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using namespace factionactivity::msg;
using testsupport::Deliver;

// The station is whatever map the DrinkCfg row in LoadTables names, and World starts on the same
// number. The panel stays open only while the two agree: the test that adds one to the role's map
// sees it hide.
constexpr int kStationMap = 40;
constexpr int kRoom = 3;
// Two is the smallest count that gives both kinds of question: number 1 has another after it, and
// number 2 is the last, whose verdict gains the all-answered text. FullReading spells this total
// out as a literal, so change both together.
constexpr int kQuestions = 2;

// Found from this source file's own path: three directories up from tests/features/faction is the
// one that holds both tests and data. Moving the file to another depth breaks the path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The role, the guide, the team, the activities and the chat as the panel asks them.
struct World : hub::IRole, hub::IGuide, hub::ITeam, hub::IActivities, hub::ISocial {
  // Tests write these fields directly; the panel reads them back through the hub interfaces, so a
  // change made between two frames is seen at its next query.
  int map = kStationMap;
  int teamState = NoTeam;
  int teamMembers = 0;
  bool roomMuted = false;
  int chatType = 0;
  int chatRoom = 0;
  Lines chat;  // the chat requests, in order
  int MapCfgId() override { return map; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
  bool IsFunctionOpen(int) override { return true; }
  int GetTeamState() override { return teamState; }
  int GetTeamMemberNum() override { return teamMembers; }
  std::string ActivityTTSName(int id) override { return "act" + std::to_string(id); }
  // Sets the chat type and the room number along with the log line, so a later ChatType() or
  // ChatRoomNum() tells the panel it is already in the room it asked for.
  bool EnterFactionRoom(int num) override {
    chat.push_back("enter " + std::to_string(num));
    chatType = cfg::ChatType::FactionRoom;
    chatRoom = num;
    return true;
  }
  bool Chat2Room(const std::string& url) override {
    chat.push_back("post " + url);
    return true;
  }
  // Only the type goes back to NoChat; chatRoom keeps its last number, so the number means
  // something only while chatType is FactionRoom.
  bool QuitChat() override {
    chat.push_back("quit");
    chatType = cfg::ChatType::NoChat;
    return true;
  }
  int ChatType() override { return chatType; }
  int ChatRoomNum() override { return chatRoom; }
  bool FactionRoom2BannedChat() override { return roomMuted; }
};

// A reward pop-up on screen: a panel of that name.
class FakeRewardPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "SimpleRewardPanel";
};

// The text of an id, built by the same rule that Texts() uses to fill the string table: T(3329) is
// "t3329". A wrong text in a failure therefore names its own id.
std::string T(int id) {
  return "t" + std::to_string(id);
}
// A spoken line in the form Said() returns it, so S(T(3329)) is "[speech] t3329".
std::string S(const std::string& s) {
  return "[speech] " + s;
}

// The four answers are the content plus a letter, so "q" gives "qa" to "qd". The pinyin fields
// hold the same strings as the plain ones, so an expected reading holds whichever of the two the
// panel speaks.
FactionQuestion Question(const std::string& content) {
  FactionQuestion q;
  q.content = content;
  q.contentPinyin = content;
  for (const char* a : {"a", "b", "c", "d"}) {
    q.answers.push_back(content + a);
    q.answersPinyin.push_back(content + a);
  }
  return q;
}

// One World stands behind all five hub interfaces. SetUp puts the providers, constants, texts and
// tables in place before the managers start; a test then delivers server messages, shows the panel
// and compares what was said, sent or logged. Two clocks run apart: timerNow drives the
// count-downs, while the fake real time drives the reminders.
class DrinkAnswerPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    activities.emplace(testsupport::kUse, world);
    social.emplace(testsupport::kUse, world);
    using C = cfg::Consts;
    // In milliseconds: the gesture test's 0.6 second swipe is 600, over this limit, and does
    // nothing.
    C::TOUCH_MIN_TIME = 500;
    // One delay is 1000 milliseconds, so the reminders' waits of five, three and one delays are 5,
    // 3 and 1 seconds of real time. The 4.9 and 5.1, 2.9 and 3.1 in the tests straddle those
    // limits.
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
    C::FACTION_CHAT_ROOM_NUMBER_IN_STATION = kRoom;
    SetStrings(Texts());
    LoadTables(10);
    ProjectUtils::Init();
    // The timers read timerNow, which moves only in Seconds(), so a plain Pump() lets no
    // count-down second pass.
    TimeUtil::SetClock([this] { return timerNow; });
    // Runs the timers within the engine's frames; without it, moving timerNow would fire nothing,
    // as no test here calls TimeUtil::Update() itself.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    ui::ViewRegistry views;
    faction::RegisterFactionActivityViews(views);
    views.AddView<FakeRewardPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeRewardPanel>());
    WriteLayout(FakeRewardPanel::kName, uitest::PanelLayout(FakeRewardPanel::kName));
    std::string className, error;
    // Builds the panel's package from the sample layout into the test's own directory. A failure
    // here is fatal: googletest then skips the test body but still calls TearDown, which has to
    // cope with a half-finished SetUp.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "DrinkAnswerPanel.json",
                                           dir / "package", &className, &error))
        << error;
    faction::FactionManagerInit();
    faction::FactionActivityManagerInit();
    Pump(1);
    OnlineMgr::Reset();
  }

  void TearDown() override {
    // Hiding comes first, while the providers still stand, because the hide quits the chat room
    // through the social interface.
    if (Shown()) Panel()->Hide();
    faction::FactionActivityManager::Instance().Reset();
    faction::FactionManager::Instance().Reset();
    faction::FactionActivityEvents::Reset();
    // The clock given in SetUp reads a member of this fixture, so it must not be called once the
    // fixture is gone.
    TimeUtil::Reset();
    using C = cfg::Consts;
    // The constants are static and outlive the fixture, so they are set back to zero rather than
    // left for the next test in the process.
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::FACTION_CHAT_ROOM_NUMBER_IN_STATION = 0;
    // The providers go in the reverse of the order they were put in, after the panel and the
    // managers have finished with them.
    social.reset();
    activities.reset();
    team.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // A text with one slot: id 2303 becomes "t2303 {0}", which reads "t2303 一" once filled with the
  // question's number.
  static Lines::value_type Arg(int id) { return T(id) + " {0}"; }
  // Splits the panel's texts into those spoken as they stand and those that take an argument. An
  // id has to be in the group that matches its use: in the plain group its argument would vanish
  // from the speech. Id 1562 is the seconds unit, so ten seconds read "十s".
  static std::vector<std::pair<int, std::string>> Texts() {
    std::vector<std::pair<int, std::string>> texts{{1562, "{0}s"}};
    for (int id : {P::TTS_TIP_ENTER, P::TTS_ANSWER_FALSE, P::TTS_ANSWER_ALL, P::TTS_TIP_UP_REPEAT,
                   P::TTS_TIP_MUST_QUIT_TEAM, P::TTS_ANSWER_TRUE, P::TTS_TIP_FOUR_OPTION,
                   P::TTS_TIP_PLEASE_WAIT, P::TTS_TIP_THE_OPTION, P::TTS_TIP_WAIT_RESULT,
                   P::TTS_TIP_STATION, P::TTS_TIP_IN_BANNEDING, P::TTS_TIP_BANNED})
      texts.push_back({id, T(id)});
    for (int id :
         {P::TTS_START, P::TTS_TIP_NO_CHANGE, P::TTS_TIP_ANSWER_TIME, P::TTS_TIP_QUESTION_AND_TIME,
          P::TTS_TIP_TALK_TIME, P::TTS_ALL_QUESTION, P::TTS_QUESTION_NUMBER, P::TTS_ONE, P::TTS_TWO,
          P::TTS_THREE, P::TTS_FOUR, P::TTS_QUESTION_INFO})
      texts.push_back({id, Arg(id)});
    return texts;
  }

  // Loads one banquet row and one quiz row, and may be called again within a test to change the
  // talk time. The answer time stays at 5 seconds, which is the wait the late double tap relies
  // on.
  static void LoadTables(int chatTime) {
    cfg::DrinkCfg station;
    station.id = 1;
    station.mapCfgId = kStationMap;
    cfg::DrinkCfg::Load(tools::TableWriter::Write(std::vector<cfg::DrinkCfg>{station}));
    cfg::FactionAnswerCfg quiz;
    quiz.id = 1;
    quiz.questionNumber = kQuestions;
    quiz.chatTime = chatTime;
    quiz.answerTime = 5;
    cfg::FactionAnswerCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionAnswerCfg>{quiz}));
  }

  static ViewManager& Views() { return ViewManager::GetInstance(); }
  // Also used after a hide: tests still ask the hidden panel whether it holds the role or the
  // sound, so the view must remain reachable when it is not shown.
  P* Panel() { return Views().GetView<P>(); }
  bool Shown() { return Views().IsShow<P>(); }
  // An empty parameter opens the panel without a question, which means the banquet, or the wait
  // for a question when the quiz is open. A FactionQuestion opens it straight at that question's
  // reading.
  void Show(std::any param = {}) {
    Views().ShowView(P::kName, -1, param);
    Pump(2);
  }
  // Lets `seconds` pass on the timers' clock, a second per frame.
  void Seconds(int seconds) {
    // Stepping by single seconds with a frame after each lets a count-down pass through every
    // value. One jump of the whole span could skip the moment of four seconds left.
    for (int i = 0; i < seconds; ++i) {
      timerNow += 1.0;
      Pump(1);
    }
  }
  // Ends the line being spoken and gives the panel two frames to act on that end, such as
  // reporting a reading or moving on after the announcement.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  // The quiz open with the player on question n.
  void QuizOn(int n) {
    // The messages go out before the panel is shown, so it is the manager that keeps the open
    // flags and the number, and the panel finds them there when it opens. The number decides
    // whether a verdict is the last one.
    Deliver<SOpenDrink>([](SOpenDrink&) {});
    Deliver<SOpenQuestion>([](SOpenQuestion&) {});
    Deliver<SFactionQuestionNum>([n](SFactionQuestionNum& m) { m.questionNum = n; });
  }
  // Question 1 shown and its talk phase begun.
  void TalkOn() {
    QuizOn(1);
    Show(Question("q"));
    Deliver<SBeginTalk>([](SBeginTalk&) {});
    Pump(1);
  }
  // Brings a question by server message to a panel that is already open, unlike
  // Show(Question(...)), which opens the panel with one.
  void Ask(int n, const std::string& content) {
    Deliver<SFactionQuestion>([&](SFactionQuestion& m) {
      m.questionNum = n;
      m.question = Question(content);
    });
    Pump(1);
  }
  // Sets the player's standing through the faction's own message; id 7 just puts him in some
  // faction. A lower job number ranks higher: in a muted room job 2 may post and job 3 may not.
  void Job(int job) {
    Deliver<faction::msg::SMyFactionRoleInfo>([job](faction::msg::SMyFactionRoleInfo& m) {
      m.id = 7;
      m.job = job;
    });
  }
  // Counts the entries that contain the text, so an entry holding it twice still counts once. The
  // comparison's bool adds 0 or 1.
  int CountLog(const std::string& line) {
    int n = 0;
    for (const auto& e : log->Entries()) n += e.message.find(line) != std::string::npos;
    return n;
  }
  // The full reading of question n ("q") as the panel builds it.
  static std::string FullReading(int n, const std::string& q, int chatTime) {
    // For question 1 with ten seconds of talk this gives "act14t2302 二,t2303 一,t2313 q,t3326,",
    // then the four options, then "t3355 十s". The 二 is the quiz's total, kQuestions, written out.
    std::string text = "act14" + T(2302) + " 二," + T(2303) + " " + Number(n) + "," + T(2313) +
                       " " + q + "," + T(3326) + ",";
    // Every option ends in a comma, the last one too, since the talk time follows it. The repeat
    // on swipe up keeps that final comma although nothing comes after it.
    for (int k = 0; k < 4; ++k) text += Option(k, q) + ",";
    return text + T(3355) + " " + Number(chatTime) + "s";
  }
  // The station requests the server received since the connection, in order.
  std::vector<std::pair<std::int32_t, testsupport::Bytes>> Received() {
    // The fence request is sent last and only the frames ahead of it are returned. An empty result
    // therefore proves that nothing was sent, not that a frame is still on its way. The test must
    // have connected the server first.
    CSendMessage fence;
    fence.url = "fence";
    std::vector<std::pair<std::int32_t, testsupport::Bytes>> out;
    for (const auto& f : testsupport::FramesBefore(server, fence, 0x22))
      out.push_back({f.type, f.body});
    return out;
  }
  // Covers the numbers these tests have read aloud: 1, 2 and 10 come back as Chinese numerals,
  // anything else as digits.
  static std::string Number(int n) {
    return n == 1 ? "一" : n == 2 ? "二" : n == 10 ? "十" : std::to_string(n);
  }
  // Counts options from zero and relies on their text ids being consecutive from 2305: Option(2,
  // "q") is "t2307 qc".
  static std::string Option(int k, const std::string& q) {
    return T(2305 + k) + " " + q + std::string(1, static_cast<char>('a' + k));
  }

  testsupport::ScriptedGameServer server;
  double timerNow = 0;
  // Held in optionals, like the providers below, so they can be made after the base SetUp and
  // dropped before the base TearDown, instead of living as long as the fixture object.
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::IActivities, World>> activities;
  std::optional<testsupport::FakeProvider<hub::ISocial, World>> social;
};

// --- Banquet mode --------------------------------------------------------------------------------

TEST_F(DrinkAnswerPanelTest,
       WithoutTheQuizTheBanquetEntersTheRoomSpeaksTheStationTipAndLeavesOnHide) {
  // No quiz message has been delivered and no question is passed, so the panel opens in banquet
  // mode.
  Show();
  EXPECT_EQ(Said(), (Lines{S(T(3356) + T(3302))}));
  EXPECT_EQ(Panel()->answerState(), State::DrinkTime);
  EXPECT_FALSE(Panel()->Answering());
  EXPECT_FALSE(Panel()->HoldsRoleControl());
  EXPECT_EQ(world->chat, (Lines{"enter 3"}));
  Panel()->Hide();
  Pump(1);
  // The whole list is compared, so a second entry or a second quit would fail as well as an absent
  // one.
  EXPECT_EQ(world->chat, (Lines{"enter 3", "quit"}));
}

TEST_F(DrinkAnswerPanelTest, TheStationTipRepeatsAfterFiveDelaysOfQuiet) {
  Show();
  Heard();
  Said();
  // The panel's own mark of when the quiet began is the base, not the time of Show(), because the
  // end of the speech moves it. At 4.9 seconds the five delays are not yet over.
  Clock().SetReal(Panel()->DrinkCycleTipsTime() + 4.9);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  Clock().SetReal(Panel()->DrinkCycleTipsTime() + 5.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(T(3356) + T(3302))}));
}

TEST_F(DrinkAnswerPanelTest, WhileARewardShowsTheStationTipIsNeitherSpokenNorRepeated) {
  // The reward is up before the panel opens, so even the tip on opening is held back.
  Views().ShowView(FakeRewardPanel::kName, -1, {}, false, true);
  Pump(2);
  Show();
  EXPECT_TRUE(Said().empty());
  // A hundred seconds is twenty intervals of the tip, so the silence comes from the reward on
  // screen and not from too short a wait.
  Clock().AdvanceReal(100);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  // Gone, the tip comes at the next interval.
  Views().HideView(ui::ViewTypeOf<FakeRewardPanel>());
  Clock().AdvanceReal(5.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(T(3356) + T(3302))}));
}

TEST_F(DrinkAnswerPanelTest, LeavingTheStationMapHidesThePanelWithinAFrame) {
  Show();
  // Any map other than the DrinkCfg row's counts as having left the station; one frame is enough
  // for the panel to notice.
  world->map = kStationMap + 1;
  Pump(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(world->chat.back(), "quit");
}

// --- The quiz ------------------------------------------------------------------------------------

TEST_F(DrinkAnswerPanelTest,
       AQuestionIsReadInFullThenOnlyTheSelectionEachEndReportedInQuestionTime) {
  // Connected before the quiz starts so that both end reports reach the server; if the connection
  // fails, the test stops here.
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  QuizOn(1);
  Show(Question("q"));
  EXPECT_EQ(Panel()->answerState(), State::QuestionTime);
  EXPECT_TRUE(Panel()->HoldsRoleControl());
  EXPECT_EQ(Said(), (Lines{S(FullReading(1, "q", 10))}));
  // The end of the full reading gives the first CEndSpeech. The end of the single option, heard
  // below while still in question time, gives the second.
  Heard();
  Swipe(D::Right);
  EXPECT_EQ(Panel()->SelectedOption(), 1);
  EXPECT_EQ(Said(), (Lines{S(Option(1, "q"))}));
  Heard();
  // A selection heard to its end after the talk began reports nothing.
  Deliver<SBeginTalk>([](SBeginTalk&) {});
  // The selection moves to option 2 and is heard out as before, but the state is now the talk, so
  // the expected list stays at two reports.
  Swipe(D::Right);
  Heard();
  EXPECT_EQ(Received(), (std::vector<std::pair<std::int32_t, testsupport::Bytes>>{
                            {CEndSpeech::TYPE, {}}, {CEndSpeech::TYPE, {}}}));
}

TEST_F(DrinkAnswerPanelTest, TheAnswerSendsTheSelectedPositionAndTheVerdictIsSpoken) {
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  struct Case {
    int number;
    bool right;
    std::string verdict;
  };
  // A right and a wrong verdict in the middle of the quiz, then a right one on question
  // kQuestions, where the all-answered text follows the verdict after a comma.
  for (const Case& c : {Case{1, true, T(3318)}, Case{1, false, T(3303)},
                        Case{kQuestions, true, T(3318) + "," + T(3304)}}) {
    SCOPED_TRACE(c.number);
    QuizOn(c.number);
    Show(Question("q"));
    Deliver<SBeginTalk>([](SBeginTalk&) {});
    Deliver<SBeginAnswer>([](SBeginAnswer&) {});
    Pump(1);
    EXPECT_TRUE(Panel()->CanAnswer());
    // Two swipes take the selection from 0 to 2. The server gets that zero-based position, 2,
    // while the speech names the same option as "t2307 qc".
    Swipe(D::Right);
    Swipe(D::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(T(3330) + "," + Option(2, "q") + "," + T(3331))}));
    Deliver<SAnswerResult>([&](SAnswerResult& m) { m.result = c.right; });
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.verdict)}));
    EXPECT_EQ(Panel()->answerState(), State::WaitTime);
    // Hidden so that the next case opens anew, with the selection back at the first option.
    Panel()->Hide();
    Pump(1);
  }
  // The frames of all three cases arrive on one connection. No reading is played to its end in
  // this test, so no CEndSpeech stands among them.
  EXPECT_EQ(Received(), (std::vector<std::pair<std::int32_t, testsupport::Bytes>>{
                            {CAnswer::TYPE, testsupport::Ints({2})},
                            {CAnswer::TYPE, testsupport::Ints({2})},
                            {CAnswer::TYPE, testsupport::Ints({2})}}));
}

TEST_F(DrinkAnswerPanelTest, ADoubleTapAfterTheAnswerTimeRanOutSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  QuizOn(1);
  Show(Question("q"));
  Deliver<SBeginAnswer>([](SBeginAnswer&) {});
  Pump(1);
  // Exactly the quiz row's answerTime, so the last second has just run out when the tap comes.
  Seconds(5);
  EXPECT_FALSE(Panel()->CanAnswer());
  DoubleTap();
  // The refused tap leaves one log line with the flag's value, which shows that the gesture did
  // arrive and was turned down.
  EXPECT_EQ(CountLog("mCanAnswer:False"), 1);
  EXPECT_TRUE(Received().empty());
}

TEST_F(DrinkAnswerPanelTest, ANewQuestionInTheAnswerPhaseRestartsAtItsFullReading) {
  QuizOn(1);
  Show(Question("q"));
  Deliver<SBeginAnswer>([](SBeginAnswer&) {});
  Pump(1);
  // Moves the selection to option 1, so that the 0 expected after the new question is a real
  // reset.
  Swipe(D::Right);
  Said();
  Ask(2, "r");
  EXPECT_EQ(Panel()->answerState(), State::QuestionTime);
  EXPECT_EQ(Panel()->SelectedOption(), 0);
  EXPECT_FALSE(Panel()->CanAnswer());
  EXPECT_EQ(Said(), (Lines{S(FullReading(2, "r", 10))}));
}

TEST_F(DrinkAnswerPanelTest, PhaseMessagesWithoutAQuestionAreIgnored) {
  QuizOn(1);
  // The quiz is open but no question came with the show, so the panel waits. None of the three
  // phase messages may move it from there.
  Show();
  EXPECT_EQ(Panel()->answerState(), State::WaitTime);
  Deliver<SBeginTalk>([](SBeginTalk&) {});
  Deliver<SBeginAnswer>([](SBeginAnswer&) {});
  Deliver<SAnswerResult>([](SAnswerResult& m) { m.result = true; });
  Pump(1);
  EXPECT_EQ(Panel()->answerState(), State::WaitTime);
  EXPECT_FALSE(Panel()->CanAnswer());
}

// The count-down sound starts once at four seconds left: the sample has no sound row here, so
// each start writes its one line.
TEST_F(DrinkAnswerPanelTest, TheCountDownSoundStartsOnlyAtFourSecondsOfTalkLeft) {
  // With 3 seconds the talk never stands at four left, so nothing starts; with 4 it does so at
  // once; with 7, after three seconds.
  for (const auto& [chatTime, starts] : std::vector<std::pair<int, int>>{{3, 0}, {4, 1}, {7, 1}}) {
    SCOPED_TRACE(chatTime);
    LoadTables(chatTime);
    // Each case counts its own starts, so the lines of the one before must go.
    log->Clear();
    QuizOn(1);
    Show(Question("q"));
    Deliver<SBeginTalk>([](SBeginTalk&) {});
    Pump(1);
    EXPECT_EQ(Panel()->answerState(), State::ChatTime);
    // One second more than the talk lasts: the count must rest at 0 rather than go on to -1, and
    // the sound must not start again.
    Seconds(chatTime + 1);
    EXPECT_EQ(CountLog("[DrinkAnswerPanel.playAudio]"), starts);
    EXPECT_EQ(Panel()->ChatCountDown(), 0);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(DrinkAnswerPanelTest, InTheTalkPhaseTheSwipeUpHintRepeatsAfterThreeDelaysOfQuiet) {
  TalkOn();
  Said();
  // Three delays of 1000 milliseconds: at 2.9 seconds the panel is still quiet, and at 3.1 the
  // hint comes.
  Clock().SetReal(Panel()->AnswerCycleTipsTime() + 2.9);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  Clock().SetReal(Panel()->AnswerCycleTipsTime() + 3.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(T(3307))}));
}

TEST_F(DrinkAnswerPanelTest, APleaseWaitReminderRepeatsBeforeTheFirstQuestionButNotAfterAVerdict) {
  QuizOn(1);
  Show();
  EXPECT_EQ(Said(), (Lines{S(T(3329))}));
  // This reminder waits a single delay, so 1.1 seconds after the mark is enough.
  Clock().SetReal(Panel()->AnswerCycleTipsTime() + 1.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(T(3329))}));
  Ask(1, "q");
  Deliver<SAnswerResult>([](SAnswerResult& m) { m.result = false; });
  Pump(1);
  Said();
  // Ten times the reminder's wait. The panel is waiting again after the verdict, yet says nothing.
  Clock().SetReal(Panel()->AnswerCycleTipsTime() + 10);
  Pump(2);
  EXPECT_TRUE(Said().empty());
}

// --- The announcement ----------------------------------------------------------------------------

TEST_F(DrinkAnswerPanelTest, TheQuizAnnouncementClosesForATeamAndStartsAnsweringAlone) {
  struct Case {
    int state;
    int members;
    std::string said;
    bool shownAfter;
  };
  // What counts is the company, not the team state: a leader whose team has one member is treated
  // like a player without a team. With two members the text gains its ending, "t3311 act14t3316",
  // and the panel closes.
  for (const Case& c : {Case{hub::ITeam::TeamMember, 2, T(3311) + " act14" + T(3316), false},
                        Case{hub::ITeam::NoTeam, 0, T(3311) + " act14", true},
                        Case{hub::ITeam::TeamLeader, 1, T(3311) + " act14", true}}) {
    SCOPED_TRACE(c.members);
    world->teamState = c.state;
    world->teamMembers = c.members;
    Deliver<SOpenDrink>([](SOpenDrink&) {});
    Show();
    Said();
    // Arrives while the panel is open in banquet mode, which is what sets off the announcement.
    Deliver<SOpenQuestion>([](SOpenQuestion&) {});
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // The panel chooses between closing and answering only when the announcement has been heard to
    // its end.
    Heard();
    EXPECT_EQ(Shown(), c.shownAfter);
    if (c.shownAfter) {
      EXPECT_TRUE(Panel()->Answering());
      EXPECT_EQ(Said(), (Lines{S(T(3329))}));
      Panel()->Hide();
      Pump(1);
    }
    // The banquet's close also ends the manager's quiz flag, so the next case opens in banquet
    // mode again.
    Deliver<SCloseDrink>([](SCloseDrink&) {});
  }
}

// --- Voice chat ----------------------------------------------------------------------------------

TEST_F(DrinkAnswerPanelTest, AMutedRoomRefusesPostsBelowTheElders) {
  struct Case {
    bool muted;
    int job;
    bool posted;
  };
  // Job 4 posts freely while the room is open. Once it is muted, job 2 still posts and job 3 is
  // refused, which fixes the limit between those two.
  for (const Case& c : {Case{false, 4, true}, Case{true, 2, true}, Case{true, 3, false}}) {
    SCOPED_TRACE(c.job);
    world->roomMuted = c.muted;
    Job(c.job);
    Show();
    Said();
    // Drops the "enter" written on opening, leaving only what the upload causes.
    world->chat.clear();
    ASSERT_NE(Panel()->Record(), nullptr);
    // Raises the end of an upload directly, so no recording is needed; the panel reacts by posting
    // the clip's id or by speaking the refusal.
    Panel()->Record()->OnUploadedFile.Raise("clip");
    Pump(1);
    EXPECT_EQ(world->chat, c.posted ? Lines{"post clip"} : Lines{});
    EXPECT_EQ(Said(), c.posted ? Lines{} : Lines{S(T(3391))});
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(DrinkAnswerPanelTest, AServerRefusalOfAMutedRoomIsSpokenOtherResultsAreNot) {
  Show();
  Said();
  ChatEvents::OnSendFactionRoomChat.Raise(0);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  // The server's refusal has its own text, 3392, distinct from 3391, which the panel speaks when
  // it refuses a post by itself.
  ChatEvents::OnSendFactionRoomChat.Raise(P::kBannedFactionChat);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S(T(3392))}));
}

// --- Gestures ------------------------------------------------------------------------------------

TEST_F(DrinkAnswerPanelTest, SwipesLongerThanTheTouchTimeDoNothingAndSwipeUpRepeatsTheQuestion) {
  TalkOn();
  Said();
  // 0.6 seconds is 600 milliseconds against a limit of 500. The swipe down would otherwise close
  // the panel and the one up would repeat the question.
  Swipe(D::Down, 0.6f);
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Said().empty());
  Swipe(D::Up);
  // The repeat is shorter than the full reading: it leaves out the quiz's name and total at the
  // front and the talk time at the end.
  std::string again = T(2303) + " 一," + T(2313) + " q," + T(3326) + ",";
  for (int k = 0; k < 4; ++k) again += Option(k, "q") + ",";
  EXPECT_EQ(Said(), (Lines{S(again)}));
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Panel()->HoldsRoleControl());
}

// Every key answers: those the panel does not use say where the player stands (the station tip,
// the wait for a question, the question again), in the talk phase the options' grid says the
// option, and in banquet mode the long tap opens the station's menu as the swipe down does.
TEST_F(DrinkAnswerPanelTest, KeysThePanelDoesNotUseSayWhereThePlayerStands) {
  auto& g = engine::Gestures::Instance();
  const std::function<void()> right = [this] { Swipe(D::Right); };
  const std::function<void()> left = [this] { Swipe(D::Left); };
  const std::function<void()> tap = [&g, this] {
    g.SimpleTap(600, 400);
    Pump(1);
  };
  const std::function<void()> twoUp = [&g, this] {
    g.Swipe(D::Up, 0.05f, 2);
    Pump(1);
  };
  const std::function<void()> longTap = [&g, this] {
    g.LongTap(600, 400);
    Pump(1);
  };
  std::string again = T(2303) + " 一," + T(2313) + " q," + T(3326) + ",";
  for (int k = 0; k < 4; ++k) again += Option(k, "q") + ",";
  const std::string station = T(3356) + T(3302);
  // The keys of a case are pressed one after another on the same open panel, so their effects add
  // up: in the talk phase right moves to option 1 and the left after it goes back to option 0.
  struct Case {
    const char* what;
    std::function<void()> open;
    std::vector<std::pair<std::function<void()>, std::string>> keys;
  };
  const std::vector<Case> cases = {
      {"banquet",
       [this] { Show(); },
       {{right, station}, {left, station}, {tap, station}, {twoUp, station}}},
      {"waiting for a question",
       [this] {
         QuizOn(1);
         Show();
       },
       {{right, T(3329)}, {tap, T(3329)}, {twoUp, T(3329)}, {longTap, T(3329)}}},
      {"talk phase",
       [this] { TalkOn(); },
       {{right, Option(1, "q")}, {left, Option(0, "q")}, {longTap, again}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    // Ends and discards the opening speech, so that each key is matched against exactly the one
    // line it causes.
    Heard();
    Said();
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      c.keys[k].first();
      EXPECT_EQ(Said(), (Lines{S(c.keys[k].second)})) << k;
      EXPECT_TRUE(Shown()) << k;
    }
    if (Shown()) Panel()->Hide();
    Pump(1);
    // Forgets the quiz opened by the case. Otherwise the Show() after the loop would open in the
    // quiz, where the long tap speaks instead of leaving for the menu.
    faction::FactionActivityManager::Instance().ClearRoleState();
  }
  // In banquet mode the long tap leaves for the station's menu.
  Show();
  longTap();
  EXPECT_FALSE(Shown());
}

// --- The count-down sound, heard through the audio controller (every clip one second long) ----

class DrinkAnswerPanelSoundTest : public DrinkAnswerPanelTest {
 protected:
  // The panel's sound is reached in three steps: the constant names melody row 5, that row names
  // audio id 70, and the audio table holds the sound. All three have to be loaded for it to play.
  static constexpr int kCountSound = 70;
  static constexpr int kMelodyRow = 5;
  void SetUp() override {
    DrinkAnswerPanelTest::SetUp();
    // Playback is timed by the engine's real time, so Clock().AdvanceReal() is what brings a clip
    // to its end; Seconds() moves only the timers.
    engine::AudioBackend::Install(
        std::make_unique<engine::AudioBackendFake>([] { return engine::Clock::RealTime(); }));
    testsupport::LoadEveryClipAsOneSecond();
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector{testsupport::UiSoundRow(kCountSound)}));
    audio::CreateControllers();
    cfg::MelodyConstantCfg melody;
    melody.id = kMelodyRow;
    melody.countAudioCfgId = kCountSound;
    cfg::MelodyConstantCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MelodyConstantCfg>{melody}));
    cfg::Consts::MELODY_CONSTANT_CFG_ID = kMelodyRow;
    // With four seconds of talk the sound is due the moment the talk begins, so the tests need not
    // step the timers first.
    LoadTables(4);
  }
  void TearDown() override {
    // These are static too, so they are cleared before the base class takes down the rest.
    cfg::Consts::MELODY_CONSTANT_CFG_ID = 0;
    cfg::MelodyConstantCfg::Reset();
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
    DrinkAnswerPanelTest::TearDown();
  }
  // The talk phase of question 1 begun, its sound started at once (four seconds of talk).
  void Talk() {
    TalkOn();
    Pump(2);
  }
};

TEST_F(DrinkAnswerPanelSoundTest, TheSoundHoldsTheRemindersWhileItPlaysAndIsGivenBackAtItsEnd) {
  Talk();
  ASSERT_TRUE(Panel()->HoldsCountSound());
  const double start = engine::Clock::RealTime();
  // The mark from which quiet is counted is moved ahead to the clip's end, one second on, so the
  // swipe-up hint cannot fall into the sound.
  EXPECT_NEAR(Panel()->AnswerCycleTipsTime(), start + 1.0, 0.01);
  // Half a second past the one-second clip, so the panel finds it finished and gives the sound
  // back.
  Clock().AdvanceReal(1.5);
  Pump(3);
  EXPECT_FALSE(Panel()->HoldsCountSound());
  EXPECT_NEAR(Panel()->AnswerCycleTipsTime(), engine::Clock::RealTime(), 0.1);
}

TEST_F(DrinkAnswerPanelSoundTest, HidingWhileTheSoundPlaysGivesItBack) {
  Talk();
  ASSERT_TRUE(Panel()->HoldsCountSound());
  // Real time has not been advanced since the start, so the clip is still playing: it is the hide
  // that gives the sound back.
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Panel()->HoldsCountSound());
}

}  // namespace

}  // namespace drink_answer_panel_test
