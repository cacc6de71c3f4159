// The friend panel's private voice messages: the message level's entries and pages, playback
// with its lock and its end (heard, failed, never started, never ended), a friend lost during a
// playback, the record button's clips sent to the friend, the answers to a send, and messages
// that arrive or are removed while the level is shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "audio/VoiceRecord.h"
#include "common/TableWriter.h"
#include "config/SocialTables.h"
#include "engine/SceneObject.h"
#include "features/social/friends/FriendPanelVoiceTestEnv.h"
#include "shell/ProjectUtils.h"

namespace friend_panel_messages_test {

namespace {

using namespace friendvoicetest;

// Whole hours of a day long past, so the times read the same on every run.
constexpr std::int32_t kT0 = 1700000000;

class FriendMessagesTest : public FriendVoiceTest {
 protected:
  void SetUp() override {
    FriendVoiceTest::SetUp();
    cfg::ChatCfg limits;
    limits.id = 1;
    limits.privateChatMaxNum = 30;
    cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits}));
  }
  void TearDown() override {
    cfg::ChatCfg::Reset();
    FriendVoiceTest::TearDown();
  }

  // Ann's messages: the i-th (from 1) sent at kT0 + i hours, its clip "clip-i".
  static std::vector<Chat> Messages(int count) {
    std::vector<Chat> list;
    for (int i = 1; i <= count; ++i)
      list.push_back(Chat{kAnn, "clip-" + std::to_string(i), kT0 + i * 3600});
    return list;
  }
  // The message level of Ann, with Bo as a second friend unless `alone`.
  void AtMessages(int count, bool alone = false) {
    Inbox().chats[kAnn] = Messages(count);
    if (alone)
      HaveFriends({Player(kAnn, "Ann")});
    else
      HaveFriends({Player(kAnn, "Ann"), Player(kBo, "Bo", 20)});
    Show();
    DoubleTap();  // the friend list (Ann first: the higher level)
    DoubleTap();  // Ann's menu, Message first
    DoubleTap();  // her messages
    ASSERT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);
    Said();
    ChatCalls();
  }
  // The download of the message asked for ends, and then its playback.
  void Played(Result download, Result play = Result::PlayFinished) {
    kit->FinishDownload(download);
    Pump(2);
    if (download == Result::Success) {
      kit->FinishPlay(play);
      Pump(2);
    }
  }
  std::vector<std::string> Downloads() {
    auto out = kit->Args("DownloadRecordedFile");
    kit->calls.clear();
    return out;
  }
  VoiceRecord* Record() {
    engine::SceneObject* button = Panel()->Owner().Find("m_chat/btn_chat");
    return button != nullptr ? button->GetComponent<VoiceRecord>() : nullptr;
  }
  // The listing as the player sees it: unlocked, bar list and record area up.
  void ExpectListing() {
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->ListShown());
    EXPECT_TRUE(Panel()->ChatAreaShown());
    EXPECT_FALSE(Panel()->GridShown());
  }
  static std::string Spoken(int i) {
    return Utils::GetOneTime(kT0 + i * 3600, true, true) + ",message";
  }
};

TEST_F(FriendMessagesTest, EntriesAreTenAPageWithTheCommaShownOnEveryPageButTheLast) {
  AtMessages(11);
  ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(Panel()->MenuTexts()[0], Utils::GetOneTime(kT0 + 3600, false, true) + ",message|");
  EXPECT_EQ(Panel()->MenuTTS()[9], Spoken(10));
  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 1);
  EXPECT_EQ(Panel()->MenuTexts(),
            (Lines{Utils::GetOneTime(kT0 + 11 * 3600, false, true) + "message|"}));
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{Spoken(11)}));
  Said();
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  EXPECT_EQ(Panel()->CurrentPage(), 1);
}

TEST_F(FriendMessagesTest, AFriendWithoutMessagesHasOneEntryThatADoubleTapOnlySpeaksAgain) {
  AtMessages(0);
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"no message|"}));
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"no message"}));
  ExpectListing();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no message")}));
  EXPECT_TRUE(Downloads().empty());
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
}

TEST_F(FriendMessagesTest, EnteringTheLevelForgetsTheFriendsUnheardMarkAndAsksToFreezeTheReminder) {
  struct Case {
    int messages;
    bool unheard;
    Lines calls;
  };
  const std::vector<Case> cases = {
      {2, true, {"forget(201)", "hintIsHide"}},
      {2, false, {"hintIsHide"}},
      {0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.messages) + (c.unheard ? " unheard" : ""));
    Inbox().chats[kAnn] = Messages(c.messages);
    if (c.unheard) Inbox().unheard.insert(kAnn);
    HaveFriends({Player(kAnn, "Ann")});
    Show();
    DoubleTap();
    DoubleTap();
    ChatCalls();
    Said();
    DoubleTap();
    EXPECT_EQ(ChatCalls(), c.calls);
    EXPECT_EQ(Said().front(), S("hold to record," + Panel()->MenuTTS()[0]));
    Panel()->Hide();
    Pump();
  }
}

TEST_F(FriendMessagesTest, AMessageThatPlayedToItsEndIsMarkedHeardAndTheListStartsAgainAtPageOne) {
  AtMessages(11);
  TwoFingers(D::Left);
  Said();
  DoubleTap();  // the 11th, alone on the second page
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->ListShown());
  EXPECT_FALSE(Panel()->ChatAreaShown());
  EXPECT_EQ(Downloads(), (Lines{"clip-11"}));
  // Locked: the player cannot leave a message that plays.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);

  Played(Result::Success);
  EXPECT_EQ(ChatCalls(), (Lines{"read(201," + std::to_string(kT0 + 11 * 3600) + ")"}));
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(Panel()->FourthIndex(), 0);
  EXPECT_EQ(Panel()->MenuTTS().size(), 10u);
  EXPECT_EQ(Said(), (Lines{S(Spoken(1))}));
  ExpectListing();
}

TEST_F(FriendMessagesTest, AFailedPlaybackIsSaidAndTheMessageStaysUnheard) {
  AtMessages(2);
  DoubleTap();
  Played(Result::Success, Result::PlayFailed);
  EXPECT_EQ(Said(), (Lines{S("play failed")}));
  EXPECT_EQ(Errors(), (Lines{"[VoiceMessageController.OnPlayComplete] Play Fail",
                             "[FriendPanel.OnPlayFail] Friend message play fail"}));
  // The list comes back when the notice has been said.
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(ChatCalls().empty());
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{Spoken(1), Spoken(2)}));
  EXPECT_EQ(Said(), (Lines{S(Spoken(1))}));
  ExpectListing();
}

TEST_F(FriendMessagesTest, APlaybackThatCannotStartIsSaidAsFailedAndGivesTheListBack) {
  enum class Spoil { NoFocus, NotAClipId, NoController };
  struct Case {
    const char* name;
    Spoil spoil;
  };
  const std::vector<Case> cases = {
      {"no focus", Spoil::NoFocus},
      {"not a clip id of the voice service", Spoil::NotAClipId},
      {"no voice-message controller", Spoil::NoController},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtMessages(2);
    switch (c.spoil) {
      case Spoil::NoFocus:
        engine::Engine::SetFocus(false);
        break;
      case Spoil::NotAClipId:
        Inbox().chats[kAnn][0].url = "../../secret";
        break;
      case Spoil::NoController:  // the last case: the kit goes with it
        engine::Destroy(&voice->Owner());
        Pump(1);
        voice = nullptr;
        kit = nullptr;
        break;
    }
    Panel()->Hide();  // the level again, with the spoiled clip
    Pump();
    Show();
    DoubleTap();
    DoubleTap();
    DoubleTap();
    Said();
    ChatCalls();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S("play failed")}));
    if (kit != nullptr) {
      EXPECT_TRUE(Downloads().empty());
    }
    Heard();
    EXPECT_TRUE(ChatCalls().empty());
    EXPECT_EQ(Panel()->MenuTTS().size(), 2u);
    ExpectListing();
    engine::Engine::SetFocus(true);
    Panel()->Hide();
    Pump();
    Errors();
  }
}

TEST_F(FriendMessagesTest, APlaybackThatNeverEndsGivesUpAfterTheDownloadLimitAndTheLongestClip) {
  AtMessages(2);
  DoubleTap();
  // The kit never answers the download.
  Said();
  // 60 s of download, 15 s of the longest recording and 5 s of grace.
  Clock().Advance(79);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(Panel()->CanDouble());
  Clock().Advance(2);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("play failed")}));
  Heard();
  EXPECT_TRUE(ChatCalls().empty());
  ExpectListing();
  const Lines errors = Errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "[FriendPanel.playMessageContent] the message did not end in time"),
            errors.end());
}

TEST_F(FriendMessagesTest, AFriendLostDuringAPlaybackTakesThePanelBackAtItsEndWithoutMarkingIt) {
  struct Case {
    Result play;
    bool alone;
    P::FriendMenu level;
  };
  const std::vector<Case> cases = {
      {Result::PlayFinished, false, P::FriendMenu::SecondMenu},
      {Result::PlayFailed, false, P::FriendMenu::SecondMenu},
      {Result::PlayFinished, true, P::FriendMenu::FirstMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.play)) + (c.alone ? " alone" : ""));
    AtMessages(2, c.alone);
    DoubleTap();
    friend_::msg::SOtherRemoveYou gone;
    gone.friendRoleId = kAnn;
    gone.handle();
    Pump(1);
    EXPECT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);  // the playback goes on
    Played(Result::Success, c.play);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(ChatCalls().empty());
    Panel()->Hide();
    Pump();
    Errors();
  }
}

TEST_F(FriendMessagesTest, ThePlaybackEndOfAnotherClipIsLeftAlone) {
  AtMessages(2);
  DoubleTap();
  Played(Result::Success);  // the first message has been heard
  ChatCalls();
  Said();
  // Another panel's clip ends while the list shows.
  VoiceEvent::OnPlaySucceed.Raise("elsewhere.dat");
  VoiceEvent::OnPlayFail.Raise("elsewhere.dat");
  Pump(2);
  EXPECT_TRUE(ChatCalls().empty());
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{Spoken(2)}));
}

TEST_F(FriendMessagesTest, OnlyTheRecordButtonsClipsAtTheMessageLevelGoToTheFriend) {
  AtMessages(1);
  ASSERT_NE(Record(), nullptr);
  Record()->OnUploadedFile.Raise("voice-9");
  EXPECT_EQ(ChatCalls(), (Lines{"send(201,,voice-9)"}));
  // An upload no control asked for is not this panel's.
  VoiceEvent::OnUpload.Raise("voice-8");
  EXPECT_TRUE(ChatCalls().empty());
  // An upload that ends after the player went up to the friend's menu is not sent.
  Swipe(D::Up);
  ASSERT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
  EXPECT_FALSE(Panel()->ChatAreaShown());
  Record()->OnUploadedFile.Raise("voice-7");
  EXPECT_TRUE(ChatCalls().empty());
}

TEST_F(FriendMessagesTest, AMessageTheChatRefusesToSendIsSaid) {
  AtMessages(1);
  Said();
  Inbox().sends = false;
  Record()->OnUploadedFile.Raise("voice-9");
  EXPECT_EQ(ChatCalls(), (Lines{"send(201,,voice-9)"}));
  EXPECT_EQ(Said(), (Lines{S("not sent")}));
}

TEST_F(FriendMessagesTest, TheAnswerToASendIsSaidWithTheMostMessagesAFriendHolds) {
  struct Case {
    int result;
    std::string tip;
    Lines said;
  };
  const std::vector<Case> cases = {
      {0, "sent", {S("sent")}},
      {7, "messages full 30", {S("messages full " + N(30))}},
      {5, "messages full 30", {}},  // any other answer: nothing said, the tip left as it was
  };
  AtMessages(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ChatEvents::OnPrivateChatResult.Raise(c.result);
    Pump(1);
    EXPECT_EQ(Panel()->TipText(), c.tip);
    EXPECT_EQ(Said(), c.said);
  }
}

TEST_F(FriendMessagesTest, AMessageFromTheFriendRebuildsTheListAtOnceButNotDuringAPlayback) {
  AtMessages(1);
  Inbox().unheard.insert(kAnn);
  Inbox().chats[kAnn].push_back(Chat{kAnn, "clip-2", kT0 + 2 * 3600});
  ChatEvents::OnPrivateChatChanged.Raise(Inbox().chats[kAnn].back());
  Pump(1);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{Spoken(1), Spoken(2)}));
  EXPECT_EQ(ChatCalls(), (Lines{"forget(201)", "hintIsHide"}));
  EXPECT_EQ(Said(), (Lines{S(Spoken(1))}));
  // Another friend's message changes nothing here.
  ChatEvents::OnPrivateChatChanged.Raise(Chat{kBo, "clip-b", kT0});
  Pump(1);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(ChatCalls().empty());

  DoubleTap();
  Inbox().chats[kAnn].push_back(Chat{kAnn, "clip-3", kT0 + 3 * 3600});
  ChatEvents::OnPrivateChatChanged.Raise(Inbox().chats[kAnn].back());
  Pump(1);
  EXPECT_TRUE(ChatCalls().empty());
  EXPECT_FALSE(Panel()->ListShown());
  // The playback's end rebuilds the list with it.
  Played(Result::Success);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{Spoken(2), Spoken(3)}));
}

TEST_F(FriendMessagesTest, RemovedMessagesRebuildTheLevelOrGoBackToTheFriendsMenu) {
  // The panel held messages: the level is built again from what the chat now holds.
  AtMessages(2);
  Inbox().chats[kAnn].clear();
  ChatEvents::OnRemoveFriendChat.Raise(kAnn);
  Pump(1);
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"no message"}));
  // Another friend's removal changes nothing; then, with none held, up to the friend's menu.
  ChatEvents::OnRemoveFriendChat.Raise(kBo);
  Pump(1);
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);
  ChatEvents::OnRemoveFriendChat.Raise(kAnn);
  Pump(1);
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
}

TEST_F(FriendMessagesTest, MessagesRemovedDuringAPlaybackStopItAndEndTheLock) {
  AtMessages(2);
  DoubleTap();
  kit->FinishDownload(Result::Success);
  Pump(2);
  Inbox().chats[kAnn].clear();
  ChatEvents::OnRemoveFriendChat.Raise(kAnn);
  Pump(1);
  EXPECT_EQ(kit->Count("StopPlayFile"), 1);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"no message"}));
  ExpectListing();
  EXPECT_TRUE(ChatCalls().empty());
}

TEST_F(FriendMessagesTest, InATeamTheTeamsVoiceOverlayGivesWayToTheMessageLevelAndComesBackAbove) {
  HaveTeam({kBo});
  auto overlayShown = [] {
    return ViewManager::GetInstance().IsShow(ui::ViewTypeOf<FakeTeamChatPanel>());
  };
  AtMessages(1);
  EXPECT_FALSE(overlayShown());
  Swipe(D::Up);
  Pump();
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
  EXPECT_TRUE(overlayShown());
}

}  // namespace

}  // namespace friend_panel_messages_test
