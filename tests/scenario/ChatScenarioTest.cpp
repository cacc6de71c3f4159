// The voice chat by ear, against the local game server's sample rooms and channels
// (data/sample/chat.json). The client's microphone hears a tone, and the host's record key holds
// the shown record button. A returning player opens the chat from the main menu's social
// category: hears the world rooms with their people, is refused the full room, enters the first
// room and hears the clip a sample role left there played to its end, posts a clip and leaves;
// enters the friend channel, hears the stored clip's speaker and age, posts a clip and hears it
// arrive; and a voice message to a friend, recorded on the friend panel, reaches the server.

#include <string>

#include "Scenario.h"

namespace chat_scenario_test {

namespace {

using namespace scenario;

class ChatScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World, .microphone = true};
    setup.role.sections = R"(, "friends": {"friends": [90002]})";
    return setup;
  }
  // From the world to the main menu's social category, its chat entry selected.
  ::testing::AssertionResult OpenSocialChat() {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    return OpenMenu("[speech] 社交", "[speech] 社交:聊天", 10);
  }
};

TEST_F(ChatScenarioTest, AWorldRoomsClipIsPlayedAClipPostedAndTheRoomLeft) {
  ASSERT_TRUE(OpenSocialChat());
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 聊天,聊天室")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ChatModule.RoomPeople] connection 1: 3 world rooms, 2 faction rooms"))
      << Transcripts();
  // The room kinds follow once the counts have come.
  ASSERT_TRUE(Hear("世界聊天室")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 世界聊天室,共一页，当前第一页,一,江湖茶馆,当前十二人"))
      << Transcripts();
  // The full room is refused; the player stays on the list.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 二,论剑台,当前五十人", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ChatModule.Enter] connection 1: world room 2 is full")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 聊天室人数已满，请换一个聊天室")) << Transcripts();
  // The first room: its stored clip is played to its end.
  ASSERT_TRUE(StepUntil(key::Left, "一,江湖茶馆,当前十二人", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ChatModule.Enter] connection 1: world room 1")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 已进入世界聊天室，按住说话按钮录音，松开发送，上滑离开"))
      << Transcripts();
  // The first entry loads the room panel: the clip that comes with the entry is played all the
  // same.
  EXPECT_TRUE(ClientLog("[DesktopVoiceKit.Poll] a voice message played to its end"))
      << Transcripts();
  // The player's own clip, recorded by the record key, goes to the room.
  Keys(key::Talk);
  Keys(key::Talk);
  ASSERT_TRUE(GameLog("[ChatModule.ChatToRoom] connection 1: a clip posted in world room 1"))
      << Transcripts();
  // A swipe up leaves the room: the chat panel shows again.
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[ChatModule.Quit] connection 1: leaves world room 1")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 聊天,聊天室")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(ChatScenarioTest, TheFriendChannelsClipIsHeardAndAPostedClipArrives) {
  ASSERT_TRUE(OpenSocialChat());
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 聊天,聊天室")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 聊天频道", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 聊天频道,好友频道")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ChatModule.Enter] connection 1: the friend channel, 1 stored clips sent"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 已进入好友频道，按住说话按钮录音，松开发送，上滑离开"))
      << Transcripts();
  // The stored clip: its speaker, and its age (it came just now).
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 柳烟，刚刚发来的语音", 1)) << Transcripts();
  // The player's own clip comes back from the channel.
  Keys(key::Talk);
  Keys(key::Talk);
  ASSERT_TRUE(
      GameLog("[ChatModule.ChatToChannel] connection 1: a clip posted in the friend "
              "channel, back to its poster"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 石青发来了一条新语音")) << Transcripts();
  // A swipe up leaves the channel: the chat panel shows again.
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[ChatModule.Quit] connection 1: leaves the friend channel"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 聊天,聊天室")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(ChatScenarioTest, AVoiceMessageToAFriendIsRecordedByTheRecordKey) {
  ASSERT_TRUE(OpenSocialChat());
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 好友", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 好友菜单,好友列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的好友列表,柳烟")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 语音留言")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 按住屏幕下方录音，松开发送留言")) << Transcripts();
  // The record key holds the button down and lets go: the clip goes to the voice store, and its
  // id to the friend.
  Keys(key::Talk);
  Keys(key::Talk);
  ASSERT_TRUE(GameLog("[ChatModule.SendPrivateChat] connection 1: a message to role 90002 taken"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 留言发送成功")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace chat_scenario_test
