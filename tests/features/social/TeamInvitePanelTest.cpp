// The team invitation pop-up on the fake speech engine and the gesture injector: queued by the
// manager once per team and shown when the player is free, its label and spoken prompt with the
// leader's name, the prompt's repeat (not while a guide plays), the accept by a double tap and
// every answer code, the decline by a swipe up and the swipes that do nothing, the double tap
// while already in a team, and the answer that never comes.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SceneObject.h"
#include "features/social/TeamPopTestEnv.h"
#include "login/AuthMgr.h"
#include "net/OnlineMsg.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "ui/View.h"

namespace team_invite_panel_test {

namespace {

using namespace teampoptest;
using D = engine::SwipeDirection;
using P = social::TeamInvitePanel;

std::string T(int id) {
  return "t" + std::to_string(id);
}
// The prompt for a leader of that name.
std::string Prompt(const std::string& leader) {
  return S(T(P::TTS_MENU_KICK_WANJIA) + leader + T(P::TTS_MENU_INVITE) + T(P::TTS_JOIN_TEAM) +
           T(P::TTS_MENU_DEC));
}

class TeamInvitePanelTest : public TeamPopTest {
 protected:
  // The server's invitation reaches the manager, whose pop-up the queue then shows.
  void Invite(const team::msg::SBeInvitedToTeam& m) { Deliver(m, 6); }
  std::string Label() {
    engine::SceneObject* label = Popup()->Owner().Find("m_menu/m_invite");
    return label ? ui::View::GetLabelText(label) : "<no label>";
  }
  void Answer(int result, std::int64_t teamId = 60) {
    team::msg::SAcceptInvitationToTeam m;
    m.teamId = teamId;
    m.result = result;
    Deliver(m);
  }
};

TEST_F(TeamInvitePanelTest, AnInvitationShowsItsLeaderOnTheLabelAndInThePromptWhichRepeats) {
  Invite(Invitation(60, "Lao Wang"));
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Label(), T(P::TTS_MENU_KICK_WANJIA) + "<Lao Wang>\n" + T(P::TTS_MENU_INVITE));
  EXPECT_EQ(Said(), (Lines{Prompt("Lao Wang")}));
  EXPECT_EQ(world->control, (std::vector<bool>{false}));
  EXPECT_EQ(social::TeamEvent::OnAcceptInvitationToTeam.Count(), 1u);

  // Not before the prompt's end plus the quiet; then again; never while a guide plays.
  QuietAfterTip(*Popup(), 2.9);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Popup(), 3.1);
  EXPECT_EQ(Said(), (Lines{Prompt("Lao Wang")}));
  world->guiding = true;
  QuietAfterTip(*Popup(), 10);
  EXPECT_TRUE(Said().empty());
  world->guiding = false;
  Pump(2);
  EXPECT_EQ(Said(), (Lines{Prompt("Lao Wang")}));
}

TEST_F(TeamInvitePanelTest, TheLeaderIsTheLastMemberWithTheLeadersIdAndAChosenNamePlaysNoSound) {
  struct Case {
    const char* what;
    std::vector<team::msg::TeamMemberInfo> members;
    std::string shown;   // between the label's brackets
    std::string spoken;  // between the prompt's texts
  };
  const std::vector<Case> cases{
      {"leader first", {Member(7, "Wang"), Member(8, "Li")}, "Wang", "Wang"},
      {"leader not a member", {Member(8, "Li"), Member(9, "Zhao")}, "", ""},
      {"no members", {}, "", ""},
      {"two records of the leader",
       {Member(7, "Old"), Member(8, "Li"), Member(7, "New")},
       "New",
       "New"},
      {"sound markers in the name", {Member(7, "A#12#B")}, "A#12#B", "A＃12＃B"},
  };
  std::int64_t teamId = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    team::msg::SBeInvitedToTeam m;
    m.teamInfo = Team(++teamId, 7, c.members);
    Invite(m);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Label(), T(P::TTS_MENU_KICK_WANJIA) + "<" + c.shown + ">\n" + T(P::TTS_MENU_INVITE));
    EXPECT_EQ(Said(), (Lines{Prompt(c.spoken)}));
    Swipe(D::Up);
    Pump(2);
    EXPECT_FALSE(PopupShown());
  }
}

TEST_F(TeamInvitePanelTest, OnlyASwipeUpDeclinesAndItSendsNothing) {
  Invite(Invitation(60, "Wang"));
  ASSERT_TRUE(PopupShown());
  for (D d : {D::Left, D::Right, D::Down, D::UpLeft, D::DownRight}) {
    SCOPED_TRACE(engine::ToString(d));
    Swipe(d);
    EXPECT_TRUE(PopupShown());
  }
  // Of any length.
  Swipe(D::Up, 5.0f);
  Pump(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(world->control, (std::vector<bool>{false, true}));
  EXPECT_TRUE(social::TeamEvent::OnAcceptInvitationToTeam.Empty());
}

TEST_F(TeamInvitePanelTest, OneInvitationPerTeamWaitsAndTheNextTeamsShowsWhenTheFirstEnds) {
  Invite(Invitation(60, "Wang"));
  Invite(Invitation(60, "Wang"));  // showing: dropped
  Invite(Invitation(61, "Li"));
  Invite(Invitation(61, "Li"));  // waiting: dropped
  EXPECT_EQ(queue->Contexts().size(), 2u);
  EXPECT_EQ(Popup()->Invitation().teamInfo.teamId, 60);
  Said();
  Swipe(D::Up);
  Pump(4);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->Invitation().teamInfo.teamId, 61);
  EXPECT_EQ(Said(), (Lines{Prompt("Li")}));
  EXPECT_EQ(queue->Contexts().size(), 1u);
}

TEST_F(TeamInvitePanelTest, ADoubleTapAcceptsAndEveryAnswerCodeIsSpokenBeforeAllPanelsClose) {
  struct Case {
    int result;
    int text;
  };
  const std::vector<Case> cases{
      {0, P::TTS_MENU_INVITE_SUCCESS},
      {1, P::TTS_MENU_INVITE_INBATTLE},
      {2, P::TTS_MENU_INVITE_INACTIVITY},
      {3, P::TTS_MENU_INVITE_FULL},
      {4, P::TTS_MENU_INVITE_NOTEXIST},
      {5, P::TTS_MENU_MARKET},
      {6, P::TTS_MENU_FACTION},
      {7, P::TTS_MENU_GRAB},
      {8, P::TTS_MENU_ON_SAME_FACTION},
      {9, P::TTS_MENU_LOW_LEVEL},
      {10, P::TTS_MENU_MAP_ON_OPEN},
      {11, P::TTS_IN_TEAM},
      {12, P::TTS_IN_SPRING},
      {13, P::TTS_CANNIBAL_NOT_OPEN},
      {14, P::TTS_IN_CANNIBAL},
      // Codes this client does not know are still heard as a failure.
      {15, P::TTS_INVITE_FAILED},
      {-1, P::TTS_INVITE_FAILED},
  };
  std::int64_t teamId = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Invite(Invitation(++teamId, "Wang"));
    ASSERT_TRUE(PopupShown());
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<team::msg::CAcceptInvitationToTeam>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->teamId, teamId);
    EXPECT_TRUE(Popup()->AwaitsAnswer());
    Answer(c.result, teamId);
    EXPECT_EQ(Said(), (Lines{S(T(c.text))}));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_TRUE(social::TeamEvent::OnAcceptInvitationToTeam.Empty());
  }
}

TEST_F(TeamInvitePanelTest, WhileTheAnswerIsAwaitedGesturesAreIgnoredAndThePromptWaits) {
  Invite(Invitation(60, "Wang"));
  Said();
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<team::msg::CAcceptInvitationToTeam>(), nullptr);
  DoubleTap();
  Swipe(D::Up);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(PopupShown());
  Clock().AdvanceReal(P::kReplySeconds - 1);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Popup()->AwaitsAnswer());
}

TEST_F(TeamInvitePanelTest, AnAnswerThatNeverComesIsSpokenAndThePopUpEndsAfterIt) {
  Invite(Invitation(60, "Wang"));
  Said();
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<team::msg::CAcceptInvitationToTeam>(), nullptr);
  Clock().AdvanceReal(P::kReplySeconds + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_INVITE_NO_ANSWER))}));
  EXPECT_TRUE(Logged("[TeamInvitePanel.WaitAnswer] no answer to the accept"));
  // Gestures still wait for the line's end; then the pop-up goes.
  Swipe(D::Up);
  EXPECT_TRUE(PopupShown());
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_EQ(world->control.back(), true);
}

TEST_F(TeamInvitePanelTest, ADoubleTapWhileInATeamSendsNothingAndHidesOnceTheReasonIsHeard) {
  Invite(Invitation(60, "Wang"));
  InTeam();
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_HAVE_TEAM))}));
  EXPECT_TRUE(PopupShown());
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(Said().empty());
}

TEST_F(TeamInvitePanelTest, AnAnswerOfAlreadyInATeamClosesAllPanelsAndShowsTheTeamVoiceChat) {
  Invite(Invitation(60, "Wang"));
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<team::msg::CAcceptInvitationToTeam>(), nullptr);
  // The team the player joined elsewhere arrives before the refusal.
  InTeam(70);
  Views().HideView<social::TeamChatPanel>();
  Pump(2);
  ASSERT_FALSE(ChatShown());
  Said();
  Answer(11);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_IN_TEAM))}));
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(ChatShown());
}

TEST_F(TeamInvitePanelTest, APopUpShownWithoutAnInvitationEndsAtOnce) {
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::TeamInvite));
  Pump(6);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(Logged("[TeamInvitePanel.onShow] shown without an invitation"));
  // A context made by hand carries its team id for the queue's look-up.
  social::TeamInviteViewContext context(
      std::make_shared<const team::msg::SBeInvitedToTeam>(Invitation(80, "Wang")));
  EXPECT_EQ(context.Key(), 80);
  EXPECT_EQ(context.GetType(), ViewContext::Type::TeamInvite);
}

// The same road through a real connection: the scripted game server's invitation reaches the
// manager, the player's double tap reaches the server as its frame, and the server's answer is
// spoken.
class TeamInviteFramesTest : public TeamPopTest {
 protected:
  void SetUp() override {
    TeamPopTest::SetUp();
    // The connection manager reads the message list when it is made: made again with the
    // team's family in it.
    online::AllMsgs::AddFamily(&social::RegisterTeamMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  // Runs frames with the connection's drain until `pred` holds, 5 s at most.
  template <class Pred>
  bool PumpUntil(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      OnlineMgr::Ins().Update();
      Pump(1);
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }

  // The next frame of type M that the client sent, skipping others (the keep-alive).
  template <class M>
  std::shared_ptr<M> Next() {
    for (int i = 0; i < 16; ++i) {
      auto frame = server.ReadFrame();
      if (!frame) return nullptr;
      if (frame->type != M::TYPE) continue;
      return std::static_pointer_cast<M>(testsupport::Decode(
          testsupport::Registry(&social::RegisterTeamMessages), M::TYPE, frame->body));
    }
    return nullptr;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(TeamInviteFramesTest, AnInvitationFromTheServerIsAcceptedByADoubleTapAndItsAnswerSpoken) {
  ASSERT_TRUE(server.Send(Invitation(60, "Wang")));
  ASSERT_TRUE(PumpUntil([this] { return PopupShown(); }));
  Pump(2);
  EXPECT_EQ(Said(), (Lines{Prompt("Wang")}));
  DoubleTap();
  auto accept = Next<team::msg::CAcceptInvitationToTeam>();
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->teamId, 60);
  team::msg::SAcceptInvitationToTeam answer;
  answer.teamId = 60;
  answer.result = team::msg::SAcceptInvitationToTeam::Full;
  ASSERT_TRUE(server.Send(answer));
  ASSERT_TRUE(PumpUntil([this] { return !PopupShown(); }));
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_MENU_INVITE_FULL))}));
  EXPECT_FALSE(queue->IsShowing());
}

}  // namespace

}  // namespace team_invite_panel_test
