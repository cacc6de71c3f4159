// The chat room panel: the entry line by the room's kind, the clips of its own button posted to
// the room (and no other control's, and none after a hide), the station room's mute by the
// player's post, the warning on the first press of the record button (a press reaching the
// button's recorder as well), the room's and the team's clips cutting the speech and played,
// the team's one clip listener emptied on hide, and the swipes that leave the room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/TTSController.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "audio/VoiceRecord.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIEventListener.h"
#include "features/social/SocialProvider.h"
#include "features/social/chat/ChatPanelTestEnv.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/ISocial.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"

namespace chat_room_panel_test {

namespace {

using namespace chatpaneltest;
using R = social::ChatRoomPanel;
using Job = cfg::FactionJob;
using CT = cfg::ChatType;

class ChatRoomPanelTest : public ChatPanelTest {
 protected:
  // The room panel shown while the server says the player is in that room.
  void ShowRoom(int chatType, int room) {
    Where(chatType, room);
    Views().ShowView<R>();
    Pump();
    ASSERT_TRUE(RoomShown());
  }
  engine::SceneObject* Button() { return Room()->Owner().Find("m_chat/btn_chat"); }
  void Press(bool pressed) {
    engine::ui::UIEventListener::Get(*Button()).Press(pressed);
    Pump(1);
  }
  void DragOut() {
    engine::ui::UIEventListener::Get(Room()->Owner()).DragOut();
    Pump(1);
  }
  // The button's control hands over an uploaded clip.
  void UploadOwn(const std::string& id) {
    Room()->Record()->OnUploadedFile.Raise(id);
    Pump(1);
  }
  void RoomClip(const std::string& url) {
    testsupport::Deliver<chat::msg::SReciveRoomChat>([&](chat::msg::SReciveRoomChat& m) {
      m.name = "poster#12#";
      m.url = url;
      m.job = 3;
    });
    Pump(2);
  }
  // How often the warning of the cool-down was said since the last call.
  int Warnings() {
    int n = 0;
    for (const std::string& line : Said()) n += line == S("t2007");
    return n;
  }
};

TEST_F(ChatRoomPanelTest, TheEntryLineNamesTheRoomsKind) {
  struct Case {
    int chatType;
    const char* said;
  };
  for (const Case& c : {Case{CT::WorldRoom, "t2039 [t2018]"},
                        Case{CT::FactionRoom, "t2039 [t2019]"}, Case{CT::NoChat, "t2039 []"}}) {
    SCOPED_TRACE(c.chatType);
    Said();
    ShowRoom(c.chatType, 1);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Views().HideView<R>();
    Pump();
  }
}

TEST_F(ChatRoomPanelTest, TheRoleStandsStillAndTheTeamsClipsPlayOnlyWhileItShows) {
  int other = 0;
  social::TeamEvent::OnTeamChat.Set([&](const std::string&) { ++other; });
  ShowRoom(CT::WorldRoom, 1);
  EXPECT_EQ(world->control, std::vector<bool>{false});
  // The list holds this panel alone.
  EXPECT_EQ(social::TeamEvent::OnTeamChat.Count(), 1u);
  social::TeamEvent::OnTeamChat.Raise("voice-3");
  Pump(2);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(Fetched(), Lines{"voice-3"});
  Views().HideView<R>();
  Pump();
  EXPECT_EQ(world->control, (std::vector<bool>{false, true}));
  EXPECT_TRUE(social::TeamEvent::OnTeamChat.Empty());
}

TEST_F(ChatRoomPanelTest, ARoomClipCutsTheSpeechAndIsQueuedForPlayback) {
  ShowRoom(CT::WorldRoom, 1);
  ASSERT_TRUE(tts->IsSpeaking());  // the entry line
  RoomClip("voice-5");
  EXPECT_FALSE(tts->IsSpeaking());
  EXPECT_EQ(Fetched(), Lines{"voice-5"});
  // An id that is not the voice service's is never fetched.
  RoomClip("http://elsewhere/clip");
  EXPECT_TRUE(Fetched().empty());
  Views().HideView<R>();
  Pump();
  RoomClip("voice-6");
  EXPECT_TRUE(Fetched().empty());
}

TEST_F(ChatRoomPanelTest, TheClipsThatCameWhileThePanelLoadedArePlayedWhenItShows) {
  // The entry's answer is followed at once by the room's clip, before the panel has shown.
  Where(CT::WorldRoom, 1);
  RoomClip("voice-7");
  RoomClip("voice-8");
  EXPECT_TRUE(Fetched().empty());
  Views().ShowView<R>();
  Pump();
  ASSERT_TRUE(RoomShown());
  // One download at a time, oldest first: the second follows the first.
  EXPECT_EQ(kit->Args("DownloadRecordedFile"), Lines{"voice-7"});
  kit->FinishDownload(audio::VoiceKit::Result::Failed);
  Pump(1);
  EXPECT_EQ(Fetched(), (Lines{"voice-7", "voice-8"}));
  // Taken once: shown again, nothing is played twice.
  Views().HideView<R>();
  Pump();
  Views().ShowView<R>();
  Pump();
  EXPECT_TRUE(Fetched().empty());
}

TEST_F(ChatRoomPanelTest, APressWithinTheCoolDownIsWarnedOnceAndRecordsNothing) {
  // The button's control asks the chat manager, as the social side answers it in the game.
  testsupport::FakeProvider<hub::ISocial, social::SocialProvider> chatAnswers;
  ShowRoom(CT::WorldRoom, 1);
  ASSERT_TRUE(Mgr().chat2Room("voice-1"));  // the room's cool-down starts now
  Said();
  Press(true);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_FALSE(Room()->Record()->isRecording());
  Press(false);
  // Sliding off and pressing again warns again, once.
  DragOut();
  Press(true);
  EXPECT_EQ(Warnings(), 1);
  Press(false);
  // Once the cool-down has passed a press records and says nothing.
  Clock().AdvanceReal(11);
  Pump(2);
  Said();
  Press(true);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_TRUE(Room()->Record()->isRecording());
}

TEST_F(ChatRoomPanelTest, ASwipeDownClosesEverythingAndLeavesTheRoom) {
  ShowRoom(CT::WorldRoom, 1);
  RoomClip("voice-5");
  Said();
  kit->calls.clear();
  Swipe(D::Down);
  EXPECT_NE(testsupport::TakeSent<chat::msg::CQuitChat>(), nullptr);
  EXPECT_GE(kit->Count("StopPlayFile"), 1);
  FinishSpeech();
  Pump();
  EXPECT_FALSE(RoomShown());
  EXPECT_EQ(Said(), Lines{S("t73")});
  EXPECT_TRUE(social::TeamEvent::OnTeamChat.Empty());
}

TEST_F(ChatRoomPanelTest, ASwipeUpLeavesTheRoomBackToTheChatPanelAndOtherSwipesDoNothing) {
  ShowPanel();
  DoubleTap();
  Counts({});
  DoubleTap();
  DoubleTap();  // room 1
  EnteredWorld(chat::msg::ChatResult::Success, 1);
  ASSERT_TRUE(RoomShown());
  OnlineMgr::Reset();
  for (D d : {D::Left, D::Right}) {
    Swipe(d);
    EXPECT_TRUE(RoomShown());
    EXPECT_TRUE(testsupport::NothingSent());
  }
  DoubleTap();
  EXPECT_TRUE(RoomShown());
  Said();
  kit->calls.clear();
  Swipe(D::Up);
  Pump();
  EXPECT_FALSE(RoomShown());
  EXPECT_NE(testsupport::TakeSent<chat::msg::CQuitChat>(), nullptr);
  EXPECT_GE(kit->Count("StopPlayFile"), 1);
  // The chat panel shows anew, on its first stage.
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->CurrentStage(), social::ChatPanel::Stage::chatType);
  EXPECT_EQ(Said(), Lines{S("t138,t2016")});
}

// --- Posts, as the server receives them ----------------------------------------------------------

class ChatRoomPostsTest : public ChatRoomPanelTest {
 protected:
  void SetUp() override {
    ChatRoomPanelTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The class names of the chat requests the server received, in order, up to a fence request.
  Lines Received() {
    friend_::msg::CSearchFriendId fence;
    fence.roleId = -1;
    static const Net::MessageRegistry reg = testsupport::Registry(&chat::msg::RegisterChat);
    Lines out;
    for (const testsupport::Frame& frame : testsupport::FramesBefore(server, fence, 0x16)) {
      auto msg = reg.Create(frame.type);
      out.push_back(msg ? msg->className() : std::to_string(frame.type));
    }
    return out;
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(ChatRoomPostsTest, OnlyItsButtonsClipsArePostedToTheRoom) {
  ShowRoom(CT::WorldRoom, 1);
  UploadOwn("voice-1");
  EXPECT_EQ(Received(), Lines{"chat::msg::CWorldRoomChat"});
  Clock().AdvanceReal(100);
  // A clip another control recorded (a private message) never reaches the room.
  VoiceEvent::OnUpload.Raise("voice-2");
  Pump(1);
  EXPECT_EQ(Received(), Lines{});
  Views().HideView<R>();
  Pump();
  UploadOwn("voice-3");
  EXPECT_EQ(Received(), Lines{});
}

TEST_F(ChatRoomPostsTest, TheMutedStationRoomRefusesThePostsBelowTheElders) {
  struct Case {
    const char* what;
    int chatType, room;
    bool banned;
    int job;
    const char* sent;  // the request's class, nullptr for none (text 3391 said)
  };
  const std::vector<Case> cases = {
      {"station, muted, an elder", CT::FactionRoom, kStationRoom, true, Job::ZhangLao,
       "chat::msg::CFactionRoomChat"},
      {"station, muted, a hall master", CT::FactionRoom, kStationRoom, true, Job::Tangzhu, nullptr},
      {"station, muted, a member", CT::FactionRoom, kStationRoom, true, Job::BangZhong, nullptr},
      {"station, muted, the leader", CT::FactionRoom, kStationRoom, true, Job::BangZhu,
       "chat::msg::CFactionRoomChat"},
      {"station, not muted, a hall master", CT::FactionRoom, kStationRoom, false, Job::Tangzhu,
       "chat::msg::CFactionRoomChat"},
      {"another faction room, muted", CT::FactionRoom, 1, true, Job::BangZhong,
       "chat::msg::CFactionRoomChat"},
      {"a world room of the station's number, muted", CT::WorldRoom, kStationRoom, true,
       Job::BangZhong, "chat::msg::CWorldRoomChat"},
  };
  ShowRoom(CT::FactionRoom, kStationRoom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Where(c.chatType, c.room);
    Banned(c.banned);
    world->job = c.job;
    Clock().AdvanceReal(100);  // past every cool-down
    Pump(1);
    Said();
    UploadOwn("voice-9");
    EXPECT_EQ(Received(), c.sent ? Lines{c.sent} : Lines{});
    EXPECT_EQ(Said(), c.sent ? Lines{} : Lines{S("t3391")});
  }
}

}  // namespace

}  // namespace chat_room_panel_test
