// The audio test scene by ear: the client runs --audio-test on the sample's first map, with no
// login and no server. The role stands at the map's born point inside the market, whose name is
// heard; a step east brings it beside old Zheng, whose hint is heard; back west and on south it
// walks into the mountain road's spot, whose hint is heard. The map's spots and NPCs play
// without the server's lists.

#include "Scenario.h"

namespace audio_test_scenario_test {

namespace {

class AudioTestScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    return {.start = Start::Later,
            .services = false,
            .clientArgs = {"--headless", "--audio-test", "1"}};
  }

  // Presses the key until the text is heard. A press that comes before the role's controller
  // listens is answered by the host instead; each later one walks half a second of the client's
  // frames (1.75 units). A line heard late is still found by the next look, so a loaded machine
  // only walks a little further into the zone.
  ::testing::AssertionResult WalkUntil(const char* key, const char* text, int presses) {
    for (int i = 0; i < presses; ++i) {
      Keys(key);
      if (Hear(text, std::chrono::seconds(5))) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "never heard " << text << "\n" << Transcripts();
  }
};

TEST_F(AudioTestScenarioTest, TheMapsNpcAndSpotsPlayWithoutAServer) {
  Launch();
  ASSERT_TRUE(Hear("[speech:less] 集市")) << Transcripts();  // the born point's district
  // One step east brings the role within his two units, and two more keep it there.
  ASSERT_TRUE(WalkUntil("d", "[speech] 这里有老郑，双击屏幕听其闲聊", 3));
  Keys("a");
  ASSERT_TRUE(WalkUntil("s", "山路口，有山贼拦路", 8));
  ASSERT_TRUE(Quit());
  ASSERT_TRUE(Hear("audio test at \"done\"")) << Transcripts();
}

}  // namespace

}  // namespace audio_test_scenario_test
