// The voice log, by keys: the voice store holds a clip recorded from a file source, and the game
// server's world channel logs it. A returning player opens the main menu's system category,
// chooses the voice reports, picks the world channel and hears the first message's number; the
// desktop kit then downloads the clip from the store and plays it to its end, which its log says.

#include <string>

#include "Scenario.h"

namespace voice_scenario_test {

namespace {

using namespace scenario;

class VoiceScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(VoiceScenarioTest, TheWorldChannelsLoggedClipIsHeardToItsEnd) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 系统")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 语音举报")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 温泉语音")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 世界语音")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[VoiceModule.GetLog] connection 1: type 4 page 1, 1 messages"))
      << Transcripts();
  ASSERT_TRUE(Hear("第一条语音")) << Transcripts();
  ASSERT_TRUE(ClientLog("[DesktopVoiceKit.Poll] a voice message played to its end"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
  // The store's address and the clip's id stay out of the client's log.
  const std::string log = ClientLogText();
  EXPECT_EQ(log.find(VoiceClip()), std::string::npos) << log;
  EXPECT_EQ(log.find("127.0.0.1:" + std::to_string(VoicePort())), std::string::npos) << log;
}

}  // namespace

}  // namespace voice_scenario_test
