// The friend duel pop-up on the fake speech engine and the gesture injector: queued by the
// friend manager once per challenger and shown when the player is free, its label and spoken
// invitation with the challenger's name (or his role id once he is no friend), the invitation's
// repeat after the quiet (not while a guide plays), the acceptance by a double tap and the
// server's every answer, the swipes (up declines and lets the queue go on, down closes all with
// the spoken close, the others do nothing), and a show without a challenge.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/SceneObject.h"
#include "features/social/SocialModule.h"
#include "features/social/TeamPopTestEnv.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendFightInvitePanel.h"
#include "features/social/friends/FriendFightViewContext.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/View.h"

namespace friend_fight_invite_panel_test {

namespace {

using teampoptest::kSampleLayouts;
using teampoptest::Lines;
using teampoptest::S;
using D = engine::SwipeDirection;
using P = social::FriendFightInvitePanel;
using friend_::msg::FriendResult;

std::string T(int id) {
  return "t" + std::to_string(id);
}
// The invitation naming this challenger ("t1963<name>": the text keeps its placeholder).
std::string Invitation(const std::string& challenger) {
  return T(P::TTS_FRIEND_FIGHT) + "<" + challenger + ">";
}

friend_::msg::Friend Friend(std::int64_t roleId, const std::string& name,
                            const std::string& pinyin = "") {
  friend_::msg::Friend f;
  f.roleId = roleId;
  f.name = name;
  f.namePinYin = pinyin;
  f.level = 10;
  f.online = true;
  return f;
}

// The team pop-up's fixture (the queue, the role, the world and the guide that let it show its
// pop-ups) with the friends' texts, manager and pop-up in place of the team's.
class FriendFightInvitePanelTest : public teampoptest::TeamPopTest {
 protected:
  void SetUp() override {
    TeamPopTest::SetUp();
    std::vector<std::pair<int, std::string>> texts{
        {P::TTS_FRIEND_FIGHT, Invitation("{0}")},
        {ProjectUtils::TTS_CLOSE_PANEL, T(ProjectUtils::TTS_CLOSE_PANEL)}};
    for (int code = 0; code <= 15; ++code)
      if (const int id = P::AnswerTextId(code); id != 0) texts.push_back({id, T(id)});
    SetStrings(texts);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    ui::ViewRegistry views;
    social::RegisterFriendViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FriendFightInvitePanel.json",
                                           dir / "package", &className, &error))
        << error;
    Friends().Reset();
    Friends().Init();
    OnlineMgr::Reset();
    FriendList({Friend(7, "Wang", "wang2"), Friend(8, "Li")});
  }

  void TearDown() override {
    Friends().Reset();
    social::FriendEvent::Reset();
    TeamPopTest::TearDown();
  }

  static social::FriendManager& Friends() { return social::FriendManager::Instance(); }

  void FriendList(std::vector<friend_::msg::Friend> list) {
    friend_::msg::SFriends m;
    m.friends = std::move(list);
    Deliver(m);
  }
  // The friend's challenge reaches the manager, whose pop-up the queue then shows.
  void Challenge(std::int64_t challenger) {
    friend_::msg::SReciveFriendPk m;
    m.friendRoleId = challenger;
    Deliver(m, 6);
  }
  void Answer(int result) {
    friend_::msg::SAgreePKFriend m;
    m.result = result;
    Deliver(m);
  }

  P* Popup() { return Views().GetView<P>(); }
  bool PopupShown() { return Views().IsShow<P>(); }
  std::string Label() {
    engine::SceneObject* label = Popup()->Owner().Find("m_menu/m_invite");
    return label ? ui::View::GetLabelText(label) : "<no label>";
  }
};

TEST_F(FriendFightInvitePanelTest, AChallengeNamesTheFriendAndRepeatsAfterTheQuietButNotInAGuide) {
  Challenge(7);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Label(), Invitation("Wang"));
  EXPECT_EQ(Said(), (Lines{S(Invitation("Wang"))}));
  // The role keeps its control.
  EXPECT_TRUE(world->control.empty());

  // 5 s of quiet after the invitation's expected end: not before, then in the next frame.
  QuietAfterTip(*Popup(), 4.9);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Popup(), 5.05, 1);
  EXPECT_EQ(Said(), (Lines{S(Invitation("Wang"))}));
  world->guiding = true;
  QuietAfterTip(*Popup(), 20);
  EXPECT_TRUE(Said().empty());
  world->guiding = false;
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S(Invitation("Wang"))}));
}

TEST_F(FriendFightInvitePanelTest, TheChallengerIsTheFriendsNameOrHisRoleIdWhenNoFriend) {
  struct Case {
    const char* what;
    std::vector<friend_::msg::Friend> friends;
    std::int64_t challenger;
    std::string shown;
    std::string spoken;
  };
  const std::vector<Case> cases{
      {"a friend", {Friend(7, "Wang", "wang2")}, 7, "Wang", "Wang"},
      {"sound markers in the name", {Friend(7, "A#12#B")}, 7, "A#12#B", "A＃12＃B"},
      // He left the friend list while the challenge waited: his id, never an empty record.
      {"no friend any more", {Friend(8, "Li")}, 7, "7", "7"},
      {"no friends at all", {}, 90004, "90004", "90004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FriendList(c.friends);
    Challenge(c.challenger);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Label(), Invitation(c.shown));
    EXPECT_EQ(Said(), (Lines{S(Invitation(c.spoken))}));
    Swipe(D::Up);
    Pump(2);
    EXPECT_FALSE(PopupShown());
  }
}

TEST_F(FriendFightInvitePanelTest, ADoubleTapAcceptsAndARefusalIsSpokenBeforeEveryPanelCloses) {
  struct Case {
    int result;
    int text;  // 0: nothing said, the pop-up stays
  };
  const std::vector<Case> cases{
      {FriendResult::OffLine, P::TTS_TIP_NOT_ONLINE},
      {FriendResult::FriendInTeam, P::TTS_TIP_INTEAM},
      {FriendResult::IsNotFriend, P::TTS_TIP_NOT_FRIEND},
      {FriendResult::FriendInTask, P::TTS_TIP_INTASK},
      {FriendResult::FriendInActivity, P::TTS_TIP_INACTIVITY},
      {FriendResult::FriendInPK, P::TTS_TIP_INBATTLE},
      {FriendResult::SelfInTeam, P::TTS_SELF_IN_TEAM},
      {FriendResult::SelfInTask, P::TTS_SELF_IN_TASK},
      {FriendResult::SelfInActivity, P::TTS_SELF_IN_ACTIVITY},
      {FriendResult::SelfInPK, P::TTS_SELF_IN_BATTLE},
      // The duel starts (the battle closes the panels), the time ran out, or a code this client
      // does not know: nothing is said.
      {FriendResult::Success, 0},
      {FriendResult::OverTime, 0},
      {FriendResult::FriendsFull, 0},
      {99, 0},
      {-1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Challenge(7);
    ASSERT_TRUE(PopupShown());
    Said();
    DoubleTap();
    auto sent = testsupport::TakeSent<friend_::msg::CAgreePKFriend>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->friendId, 7);
    Answer(c.result);
    if (c.text == 0) {
      EXPECT_TRUE(Said().empty());
      EXPECT_TRUE(PopupShown());
      Swipe(D::Up);
      Pump(2);
      continue;
    }
    EXPECT_EQ(Said(), (Lines{S(T(c.text))}));
    // The invitation does not come back while the refusal is said; all close at its end.
    QuietAfterTip(*Popup(), 6);
    EXPECT_TRUE(Said().empty());
    EXPECT_TRUE(PopupShown());
    FinishSpeech();
    Pump(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_TRUE(Said().empty());
  }
}

TEST_F(FriendFightInvitePanelTest, TheSwipesDeclineCloseAllOrDoNothingAndSendNothing) {
  Challenge(7);
  Challenge(7);  // showing: dropped
  Challenge(8);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(queue->Contexts().size(), 2u);
  Said();
  for (D d : {D::Left, D::Right, D::UpLeft, D::DownRight}) {
    SCOPED_TRACE(engine::ToString(d));
    Swipe(d);
    EXPECT_TRUE(PopupShown());
  }
  EXPECT_TRUE(Said().empty());
  // Up declines in silence; the next challenger's pop-up follows.
  Swipe(D::Up);
  Pump(4);
  EXPECT_TRUE(testsupport::NothingSent());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->Challenge().friendRoleId, 8);
  EXPECT_EQ(Said(), (Lines{S(Invitation("Li"))}));
  // Down is the spoken close of every panel.
  Swipe(D::Down);
  EXPECT_EQ(Said(), (Lines{S(T(ProjectUtils::TTS_CLOSE_PANEL))}));
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(social::FriendEvent::OnSAgreePkFriend.Empty());
}

TEST_F(FriendFightInvitePanelTest, AcceptingOneWhoIsNoFriendSaysSoAndThePopUpEnds) {
  FriendList({Friend(8, "Li")});
  Challenge(7);
  ASSERT_TRUE(PopupShown());
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_TIP_NOT_FRIEND))}));
  // Gestures wait for the line's end; then the pop-up goes and the queue with it.
  Swipe(D::Up);
  DoubleTap();
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(testsupport::NothingSent());
  FinishSpeech();
  Pump(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
}

TEST_F(FriendFightInvitePanelTest, APopUpShownWithoutAChallengeEndsAtOnce) {
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::FriendFight));
  Pump(6);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_TRUE(Logged("[FriendFightInvitePanel.onShow] shown without a challenge"));
  // A context made by hand carries the challenger for the queue's look-up.
  friend_::msg::SReciveFriendPk m;
  m.friendRoleId = 90002;
  social::FriendFightViewContext context(std::make_shared<const friend_::msg::SReciveFriendPk>(m));
  EXPECT_EQ(context.Key(), 90002);
  EXPECT_EQ(context.GetType(), ViewContext::Type::FriendFight);
}

}  // namespace

}  // namespace friend_fight_invite_panel_test
