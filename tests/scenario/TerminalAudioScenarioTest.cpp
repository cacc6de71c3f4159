// The player's own road in the terminal host, with its sound: the client runs on a
// pseudo-terminal without --headless, on the real clock, playing every sound and voice through
// the sound device. A machine without a sound card plays them into a loopback device that
// nobody hears; the roads that change the most sounds at once (a battle's start and end, the
// teleport to another map) must run there as they do with a sound card, and the client quits
// cleanly afterwards.

#include <cstdlib>
#include <optional>
#include <string>

#include "Scenario.h"

namespace terminal_audio_scenario_test {

namespace {

using namespace scenario;

class TerminalAudioScenarioTest : public Scenario {
 protected:
  // No sound card, whatever the machine has: OpenAL is given no output driver it knows, so the
  // client falls back on the loopback device as on a machine without one.
  void SetUp() override {
    if (const char* drivers = std::getenv(kDrivers)) mDrivers = drivers;
    ::setenv(kDrivers, "none-on-this-machine", 1);
    Scenario::SetUp();
  }
  void TearDown() override {
    Scenario::TearDown();
    if (mDrivers)
      ::setenv(kDrivers, mDrivers->c_str(), 1);
    else
      ::unsetenv(kDrivers);
  }

  // A returning player standing at the given place of the first map, in the terminal.
  static Setup At(float x, float z) {
    Setup setup{.start = Start::World};
    // The built-in voice, whether or not a speech server runs: it speaks through the same
    // device as the sounds.
    setup.clientArgs = {"--speech", "espeak"};
    setup.terminal = true;
    setup.role.x = x;
    setup.role.z = z;
    return setup;
  }

  // The quit key asks, a second press quits: the client ends by itself with exit code 0,
  // having played through the loopback device.
  ::testing::AssertionResult QuitByKeys() {
    Keys("q");
    if (auto heard = Hear("确定要退出游戏吗？"); !heard) return heard;
    Keys("q");
    if (auto exits = Exits(0); !exits) return exits;
    const std::string log = ReadFile(Data() / "client.log");
    if (log.find("[AudioBackendOpenAL.Open] no sound device") == std::string::npos)
      return ::testing::AssertionFailure() << "the client found a sound device\n" << log;
    return ::testing::AssertionSuccess();
  }

 private:
  static constexpr const char* kDrivers = "ALSOFT_DRIVERS";
  std::optional<std::string> mDrivers;
};

class TerminalBattleScenarioTest : public TerminalAudioScenarioTest {
 protected:
  Setup Scene() const override { return At(2.5f, -6.5f); }
};

TEST_F(TerminalBattleScenarioTest, TheSampleBattleIsFoughtWithItsSoundsAndTheClientQuitsCleanly) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("s", "[speech] 山路口，有山贼拦路")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BattleModule.StartSpotBattle] connection 1: spot 103 starts battle 1"));
  ASSERT_TRUE(Hear("[speech] 战斗开始")) << Transcripts();
  // Three rounds: a double tap takes the trick, another casts it on the target offered.
  for (const char* round : {"一", "二", "三"}) {
    ASSERT_TRUE(Hear({std::string("[speech] 第") + round + "回合", "[speech] 请选择招式：劈砍"}))
        << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 3"));
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  // The result panel hides and the first map is entered again, with its sounds.
  ASSERT_TRUE(GameLog("map 1 loaded")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  ASSERT_TRUE(QuitByKeys());
}

class TerminalTeleportScenarioTest : public TerminalAudioScenarioTest {
 protected:
  Setup Scene() const override { return At(16.0f, 0.0f); }
};

TEST_F(TerminalTeleportScenarioTest,
       TheTeleportToTheGroveKeepsTheSoundsGoingAndTheClientQuitsCleanly) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("d", "[speech] 去竹林的路口")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WorldModule.Teleport] connection 1: spot 101 takes role 10001 to map 2"));
  ASSERT_TRUE(Hear("[speech] 来到青石镇竹林。")) << Transcripts();
  ASSERT_TRUE(GameLog("map 2 loaded"));
  // The grove's sounds play while the role walks there.
  for (int i = 0; i < 4; ++i) Keys("a");
  ASSERT_TRUE(QuitByKeys());
}

}  // namespace

}  // namespace terminal_audio_scenario_test
