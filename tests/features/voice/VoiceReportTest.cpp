// The voice log and voice reports on the fake speech engine against the scripted game server:
// the manager's replies (reports left only on success, ids that are not the voice service's left
// out, the recognised text sent on), and the panel walked with scripted gestures: the channel
// grid, the numbered messages, paging that turns on the reply and numbers by the messages the
// earlier pages held, the idle repeat that never plays a message again, the report steps and
// their answers.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "audio/VoiceEvent.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/voice/VoiceModule.h"
#include "features/voice/VoiceMsg.h"
#include "features/voice/VoiceReportMgr.h"
#include "features/voice/VoiceReportPanel.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeVoiceKit.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewManager.h"

namespace voice_report_test {

namespace {

using engine::SwipeDirection;
using namespace chat::msg;
using voice::VoiceReportMgr;
using voice::VoiceReportPanel;
using Menu = VoiceReportPanel::Menu;
using P = VoiceReportPanel;
using Lines = std::vector<std::string>;

// Built from this source's own location, so the tests need the source tree when they run; if the
// compiler was given a relative path, it resolves against the working directory.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Ids of the voice service's alphabet.
std::string Id(int n) {
  // Adding 1000 keeps the ids four digits long for small n: Id(1) is "Clip1001".
  return "Clip" + std::to_string(1000 + n);
}

SVoiceReport Reply(std::int32_t state, std::int32_t remainder) {
  SVoiceReport m;
  m.stateCode = state;
  m.remainderReportNum = remainder;
  return m;
}

// Role ids and voice ids count up together from `first`, so a test can tell which page a message
// came from: Log(3, 2, 3) holds 7003 with Clip1003 and 7004 with Clip1004. A count of 0 gives an
// empty list that still carries the page total and the reports left.
SGetVoiceLog Log(int first, int count, int totalPage, int reports = 3) {
  SGetVoiceLog m;
  m.remainderReportNum = reports;
  m.totalPage = totalPage;
  for (int i = 0; i < count; ++i) m.voiceList.push_back({7000 + first + i, Id(first + i)});
  return m;
}

// Requests travel over a real connection and are read back by the scripted server, while replies
// skip it: Deliver calls the message's own handler. A test must therefore take a request with
// SentNext before it delivers the answer, or the request is still waiting when the next one is
// looked for.
class VoiceReportTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    voice::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Only the idle repeat test raises this, and it puts the 0 back at the end of each round.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    VoiceReportMgr::Instance().Reset();
    voice::Init();
    online::AllMsgs::AddFamily(&voice::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    // The login is taken here because the server hands frames over in order; left unread, it would
    // be what the first SentNext of a test finds in place of its request.
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "VoiceReportPanel.json",
                                           dir / "package", &className, &error))
        << error;
    std::vector<std::pair<int, std::string>> texts;
    // Each string is just its id with a "t" in front, so a spoken line shows which string the
    // panel chose.
    for (int id : {P::TTS_SPRING_VOICE,
                   P::TTS_TEAM_VOICE,
                   P::TTS_WORLD_VOICE,
                   P::TTS_ATTACK_VOICE,
                   P::TTS_BLOODY_VOICE,
                   P::TTS_SPRINGBATTLE_VOICE,
                   P::TTS_EXPLAIN,
                   P::TTS_EXPLAIN_INFO,
                   P::TTS_REPORT_THIS,
                   10512,
                   10513,
                   10514,
                   10515,
                   10516,
                   P::TTS_NO_VOICELOG,
                   P::TTS_NET_ERROR,
                   P::TTS_DATA_ERROR,
                   P::TTS_REPORT_SUCCESS,
                   P::TTS_MAX_TIMES,
                   P::TTS_CONFIRM_REPORT,
                   ProjectUtils::TTS_ALREADY_FIRST_PAGE,
                   ProjectUtils::TTS_ALREADY_LAST_PAGE})
      texts.emplace_back(id, "t" + std::to_string(id));
    // The message number and the page keep a placeholder, so their spoken lines show the value as
    // well as the string. Num and PageNum build the matching expectations.
    texts.emplace_back(P::TTS_VOICELOG_NUM, "t10510 {0}");
    texts.emplace_back(ProjectUtils::TTS_PAGE, "t79 {0}");
    SetStrings(texts);
  }

  void TearDown() override {
    // The manager is a singleton that outlives the fixture, so the counts one test leaves in it
    // must not reach the next.
    VoiceReportMgr::Instance().Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // One finger moves between entries. With two fingers, left asks for the next page and right for
  // the previous one, which is why the paging test passes 2.
  void Swipe(SwipeDirection d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  template <class M>
  void Deliver(const M& m) {
    // Works on a copy, so the caller's message can be used again, and then runs a frame so that
    // the panel has had its turn before the checks.
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(1);
  }
  // The next frame the client sent, decoded as M (null when another came or none).
  template <class M>
  std::shared_ptr<M> SentNext() {
    // The loop doesn't stop early: each call runs all 200 rounds before it looks at the server, so
    // anything that counts frames moves on as well.
    for (int i = 0; i < 200; ++i) {
      OnlineMgr::Ins().Update();
      Pump(1);
    }
    return server.Expect<M>(std::chrono::milliseconds(3000));
  }
  // Nothing more was sent up to a fence message.
  bool NothingSent() {
    // Frames arrive in the order they were sent, so a stray request would be read before the
    // fence. Another type decodes to null, and a real CVoiceToText shows itself by its voice id,
    // which the fence leaves empty.
    OnlineMgr::Ins().Send(CVoiceToText{});
    auto fence = server.Expect<CVoiceToText>();
    return fence != nullptr && fence->voiceId.empty();
  }
  void Show() {
    ViewManager::GetInstance().ShowView<VoiceReportPanel>();
    Pump();
  }
  VoiceReportPanel* Panel() { return ViewManager::GetInstance().GetView<VoiceReportPanel>(); }
  // From the grid to the world channel's first page of `count` messages.
  void OpenWorld(int count, int totalPage) {
    // The grid opens on the first channel, so two swipes right reach the third, the world channel.
    Show();
    Swipe(SwipeDirection::Right);
    Swipe(SwipeDirection::Right);
    DoubleTap();
    auto asked = SentNext<CGetVoiceLog>();
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->type, VoiceType::WorldRoomChatVoice);
    EXPECT_EQ(asked->page, 1);
    // Said hands over the lines spoken since the last call. Emptying it here leaves just the
    // announcement of the first message, which the tests read as their first line.
    Said();
    Deliver(Log(0, count, totalPage));
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::Voice);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string Num(int n) { return S("t10510 " + Utils::GetNumberTTSText(n)); }
  // `page` counts from 0 as in the panel but is spoken from 1, while `n` is already the spoken
  // number: PageNum(1, 4) expects page 2, message 4.
  static std::string PageNum(int page, int n) {
    return S("t79 " + Utils::GetNumberTTSText(page + 1) + ",t10510 " + Utils::GetNumberTTSText(n));
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(VoiceReportTest, TheManagerKeepsTheServersCountsAndHandsOnOnlyServiceIds) {
  std::vector<VoiceLogPage> pages;
  const auto token =
      VoiceEvent::OnGetVoiceLog.Add([&pages](const VoiceLogPage& p) { pages.push_back(p); });
  std::vector<int> states;
  const auto token2 = VoiceEvent::OnVoiceReport.Add([&states](int s) { states.push_back(s); });
  SGetVoiceLog log = Log(0, 2, 4, 5);
  // Four entries go in and two come out: the path-like id and the empty one are dropped, and the
  // others keep their order and role ids.
  log.voiceList.push_back({99, "../../etc/passwd"});
  log.voiceList.push_back({98, ""});
  Deliver(log);
  VoiceReportMgr& mgr = VoiceReportMgr::Instance();
  EXPECT_EQ(mgr.ReportTimes(), 5);
  EXPECT_EQ(mgr.TotalPage(), 4);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].list.size(), 2u);
  EXPECT_EQ(pages[0].list[1].voiceId, Id(1));
  EXPECT_EQ(pages[0].list[1].targetRoleId, 7001);

  // Only an accepted report changes the reports left.
  struct Case {
    std::int32_t state, remainder;
    int after;
  };
  // The refusals carry remainders other than 5, so a manager that stored them would be caught.
  // Success comes last because it moves the count to 4, while the rows before it expect 5.
  for (const Case& c : {Case{SVoiceReport::NetworkError, 0, 5}, Case{SVoiceReport::DataError, 1, 5},
                        Case{SVoiceReport::maxLimit, 0, 5}, Case{SVoiceReport::Success, 4, 4}}) {
    SCOPED_TRACE(c.state);
    Deliver(Reply(c.state, c.remainder));
    EXPECT_EQ(mgr.ReportTimes(), c.after);
    EXPECT_EQ(states.back(), c.state);
  }
  VoiceEvent::OnGetVoiceLog.Remove(token);
  VoiceEvent::OnVoiceReport.Remove(token2);

  // The controller's recognised text goes to the server; the requests carry their fields.
  VoiceEvent::OnSpeechToText.Raise(Id(5), "some words");
  auto text = SentNext<CVoiceToText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->voiceId, Id(5));
  EXPECT_EQ(text->voiceText, "some words");
  mgr.VoiceReport(VoiceType::TeamChatVoice, 7003, Id(3), ReportType::Cheat);
  auto report = SentNext<CVoiceReport>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->type, VoiceType::TeamChatVoice);
  EXPECT_EQ(report->targetRoleId, 7003);
  EXPECT_EQ(report->targetVoiceId, Id(3));
  EXPECT_EQ(report->reportType, ReportType::Cheat);
}

TEST_F(VoiceReportTest, TheGridSpeaksTheChannelsAndAnEmptyLogStaysOnIt) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("t10502")}));
  // Six swipes pass the other five channels and end on the explanation, the seventh entry.
  for (int i = 0; i < 6; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(),
            (Lines{S("t10503"), S("t10504"), S("t10505"), S("t10506"), S("t10523"), S("t10507")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t10508")}));
  EXPECT_TRUE(NothingSent()) << "the explanation asks nothing";

  // Each channel asks for its own voice type.
  const std::int32_t types[] = {VoiceType::SpringTalkVoice,    VoiceType::TeamChatVoice,
                                VoiceType::WorldRoomChatVoice, VoiceType::AttackChatVoice,
                                VoiceType::BloodyChatVoice,    VoiceType::SpringBattleTalkVoice};
  Swipe(SwipeDirection::Right);  // round to the first entry
  Said();
  // An empty log keeps both the grid and the place on it, so a single swipe at the end of each
  // pass lines up the next channel.
  for (std::int32_t type : types) {
    SCOPED_TRACE(type);
    DoubleTap();
    auto asked = SentNext<CGetVoiceLog>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->type, type);
    EXPECT_EQ(asked->page, 1);
    Deliver(Log(0, 0, 1));
    EXPECT_EQ(Said().back(), S("t10517"));
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
    Swipe(SwipeDirection::Right);
    Said();
  }
}

TEST_F(VoiceReportTest, PagesTurnOnTheReplyAndNumberByTheMessagesReceived) {
  OpenWorld(3, 3);
  EXPECT_EQ(Said(), (Lines{PageNum(0, 1)}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{Num(2)}));

  // On page 0 the previous page is refused; the next one is asked for and shown on the reply.
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  auto asked = SentNext<CGetVoiceLog>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 2);
  EXPECT_EQ(Panel()->Page(), 0) << "the page changes on the reply, not before";
  Said();
  Deliver(Log(3, 2, 3));
  EXPECT_EQ(Panel()->Page(), 1);
  // The first page held 3 messages: the second page starts at 4.
  EXPECT_EQ(Said(), (Lines{PageNum(1, 4)}));

  // A page the server sends empty leaves the panel on the page it shows.
  Swipe(SwipeDirection::Left, 0.05f, 2);
  ASSERT_NE(SentNext<CGetVoiceLog>(), nullptr);
  Said();
  Deliver(Log(0, 0, 3));
  EXPECT_EQ(Said(), (Lines{S("t10517")}));
  EXPECT_EQ(Panel()->Page(), 1);
  // NumberOf takes an index within the page: 3 messages on the first page, plus index 1, plus 1
  // makes 5. The empty reply must not have changed that base.
  EXPECT_EQ(Panel()->NumberOf(1), 5);

  Swipe(SwipeDirection::Left, 0.05f, 2);
  ASSERT_NE(SentNext<CGetVoiceLog>(), nullptr);
  // The third page starts after 3 + 2 messages, so its only one is number 6.
  Deliver(Log(5, 1, 3));
  EXPECT_EQ(Panel()->NumberOf(0), 6);
  Said();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t61")})) << "the last page";
  Swipe(SwipeDirection::Right, 0.05f, 2);
  ASSERT_NE(SentNext<CGetVoiceLog>(), nullptr);
  // Going back has to drop the second page's own 2 messages from the base again: 3 + 0 + 1 is 4.
  Deliver(Log(3, 2, 3));
  EXPECT_EQ(Panel()->NumberOf(0), 4) << "back on the second page";
  // This also covers the refusal on the last page: had that swipe sent a request, the SentNext
  // above would have taken it and the real one would still be here.
  EXPECT_TRUE(NothingSent());
}

TEST_F(VoiceReportTest, TheIdleRepeatSaysTheMessagesNumberAndNeverPlaysItAgain) {
  enum class Clip { PlayedThrough, StillPlaying };
  for (Clip clip : {Clip::PlayedThrough, Clip::StillPlaying}) {
    SCOPED_TRACE(clip == Clip::PlayedThrough ? "played through" : "still playing");
    VoiceMessageController* voice = nullptr;
    testsupport::FakeVoiceKit* kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    // Drops the calls made while the controller started, so the counts below begin at zero in both
    // rounds.
    kit->calls.clear();
    // Set before the panel opens; the 3.5 given to QuietAfterTip below lies just past this delay.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
    OpenWorld(2, 1);
    EXPECT_EQ(Said(), (Lines{PageNum(0, 1)}));
    // Its number said, the message plays.
    FinishSpeech();
    Pump(2);
    ASSERT_EQ(kit->Count("DownloadRecordedFile"), 1);
    // The clip is played only once its download has succeeded, so the test has to finish each
    // stage by hand.
    kit->FinishDownload(audio::VoiceKit::Result::Success);
    Pump(2);
    ASSERT_EQ(kit->Count("PlayRecordedFile"), 1);
    if (clip == Clip::PlayedThrough) {
      kit->FinishPlay(audio::VoiceKit::Result::PlayFinished);
      Pump(2);
    }
    QuietAfterTip(*Panel(), 3.5);
    if (clip == Clip::PlayedThrough) {
      // The repeat gives the number alone, without the page that was spoken when the page opened.
      EXPECT_EQ(Said(), (Lines{Num(1)}));
      // The end of a spoken number is what started the download the first time, so this is the
      // moment a second play would begin. The counts of 1 below show that none did.
      FinishSpeech();
      Pump(2);
    } else {
      // A playing clip is neither cut nor said over.
      EXPECT_TRUE(Said().empty());
      EXPECT_TRUE(Panel()->Playing());
    }
    EXPECT_EQ(kit->Count("DownloadRecordedFile"), 1);
    EXPECT_EQ(kit->Count("PlayRecordedFile"), 1);
    EXPECT_EQ(kit->Count("StopPlayFile"), 0);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Closing the panel makes the next round open it again from the grid.
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(VoiceReportTest, AReportWalksItsStepsAndTheServersAnswerIsSpoken) {
  OpenWorld(2, 1);
  // Moves to the second message, index 1, which is why the reports below carry role 7001 and
  // Id(1).
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t10511")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t10512")}));
  // Two swipes reach the third reason, the one sent as ReportType::Yellow.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t10513"), S("t10514")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t10522")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ConfirmReport);

  // Refusals are spoken and leave the panel where it was.
  for (auto [state, text] : {std::pair{SVoiceReport::NetworkError, "t10518"},
                             std::pair{SVoiceReport::DataError, "t10519"},
                             std::pair{SVoiceReport::maxLimit, "t10521"}}) {
    SCOPED_TRACE(text);
    DoubleTap();
    auto report = SentNext<CVoiceReport>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->type, VoiceType::WorldRoomChatVoice);
    EXPECT_EQ(report->targetRoleId, 7001);
    EXPECT_EQ(report->targetVoiceId, Id(1));
    EXPECT_EQ(report->reportType, ReportType::Yellow);
    // The refusal says 0 reports are left and the manager must ignore it: if it were stored, the
    // next double tap would be refused on the spot, as at the end of this test, and SentNext would
    // find nothing.
    Deliver(Reply(state, 0));
    EXPECT_EQ(Said(), (Lines{S(text)}));
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::ConfirmReport);
  }
  // Accepted: the list comes back with the same message once the answer is spoken.
  DoubleTap();
  ASSERT_NE(SentNext<CVoiceReport>(), nullptr);
  // This 0 does count, since the report was accepted, and it sets up the local refusal below.
  Deliver(Reply(SVoiceReport::Success, 0));
  EXPECT_EQ(Said(), (Lines{S("t10520")}));
  FinishSpeech();
  Pump(3);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Voice);
  EXPECT_EQ(Said(), (Lines{Num(2)}));

  // None left: refused before anything is sent.
  for (int i = 0; i < 3; ++i) DoubleTap();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t10521")}));
  EXPECT_TRUE(NothingSent());

  // Up walks back a level at a time, down closes.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ReportSeason);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Report);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Voice);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace voice_report_test
