// The voice chat by ear, against the local game server's sample rooms and channels
// (data/sample/chat.json). The client's microphone hears a tone, and the host's record key holds
// the shown record button: a voice message to a friend, recorded on the friend panel, reaches
// the server.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class ChatScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World, .microphone = true};
    setup.role.sections = R"(, "friends": {"friends": [90002]})";
    return setup;
  }
};

TEST_F(ChatScenarioTest, AVoiceMessageToAFriendIsRecordedByTheRecordKey) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 社交", 10)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 社交:聊天")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 好友", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 好友菜单,好友列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的好友列表,|柳烟")) << Transcripts();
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
