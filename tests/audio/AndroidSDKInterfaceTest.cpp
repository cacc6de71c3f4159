/*
 * Drives AndroidSDKInterface and checks what arrives on the other side. Calls meant for the
 * activity are read back from the records of engine::AndroidHost, while speech calls are read from
 * the fake speech engine. The reverse path is covered too: reports queued in the fake are
 * delivered by a frame and must come out as AudioEvent notifications.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"

namespace android_sdk_interface_test {

namespace {

class AndroidSDKInterfaceTest : public AudioFixture {
 protected:
  AndroidSDKInterface& Sdk() { return AndroidSDKInterface::Instance(); }
  // Needs at least one recorded call, since back() on an empty list is undefined.
  const engine::AndroidHost::CallRecord& Last() const {
    return engine::AndroidHost::Instance().Calls().back();
  }
};

TEST_F(AndroidSDKInterfaceTest, TheSpeedIsClampedIntoOneToTen) {
  // 0 and 15 lie outside the range and are moved to the nearest bound; 5 passes unchanged.
  const std::pair<int, int> cases[] = {{0, 1}, {15, 10}, {5, 5}};
  for (auto [in, out] : cases) {
    Sdk().SetTTSSpeed(in);
    EXPECT_EQ(Last().method, "SetTTSSpeed");
    EXPECT_EQ(std::get<int>(Last().args[0]), out) << in;
  }
}

TEST_F(AndroidSDKInterfaceTest, CheckedArgumentsThatFailAreLoggedAndNotSent) {
  Sdk().Init();
  // Counted after Init, so that calls made by Init itself do not disturb the comparison.
  auto before = engine::AndroidHost::Instance().Calls().size();
  Sdk().SetTTSSpeaker(9);
  Sdk().SetTTSOptimLevel(-1);
  Sdk().SetTTSOptimLevel(3);
  // Setting the volume adds no host call either, so it may stand among the refused calls here.
  Sdk().SetTTSVolume(50);
  EXPECT_EQ(engine::AndroidHost::Instance().Calls().size(), before);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "wrong tts speaker 9"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "wrong tts optim level -1"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "wrong tts optim level 3"));
  // The accepted levels; -1 and 3 above are the values just outside them.
  for (int level : {0, 1, 2}) {
    Sdk().SetTTSOptimLevel(level);
    EXPECT_EQ(std::get<int>(Last().args[0]), level);
  }
}

TEST_F(AndroidSDKInterfaceTest, BothPayViewFormsCallTheSameMethod) {
  Sdk().Init();
  Sdk().ShowPayView("gold", 600, 3, "s1");
  EXPECT_EQ(Last().method, "ShowPayView");
  EXPECT_EQ(Last().args.size(), 4u);
  // The extra argument is what tells the two forms apart on the host side, as the method name is
  // the same.
  Sdk().ShowPayView("gold", 600, 3, "s1", "u9");
  EXPECT_EQ(Last().method, "ShowPayView");
  EXPECT_EQ(Last().args.size(), 5u);
}

TEST_F(AndroidSDKInterfaceTest, TheSpeechObjectIsServedByTheSpeechEngine) {
  EXPECT_TRUE(log->Contains("mQuibJavaObject is not null") || Sdk().mQuibJavaObject);
  Sdk().InitTTS("/data/res/aikit", 4, 2);
  Sdk().TTSSpeak("你好", "2016818");
  Sdk().TTSStop();
  std::vector<engine::SpeechEngineFake::Call> calls;
  // SetSpeaker calls are left out so that the positions checked below do not depend on how often
  // the speaker is set.
  for (const auto& c : speech->Calls())
    if (c.method != "SetSpeaker") calls.push_back(c);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "Init");
  EXPECT_EQ(calls[0].text, "/data/res/aikit");
  EXPECT_EQ(calls[0].value, 4);
  EXPECT_EQ(calls[1].text, "你好");
  EXPECT_EQ(calls[1].id, "2016818");
  EXPECT_EQ(calls[2].method, "Stop");
}

TEST_F(AndroidSDKInterfaceTest, BarriersAndVolumeGoToTheActivity) {
  Sdk().Init();
  Sdk().OpenBarrier();
  EXPECT_EQ(Last().method, "OpenBarrier");
  Sdk().CloseBarrier();
  EXPECT_EQ(Last().method, "CloseBarrier");
  EXPECT_EQ(Sdk().GetTTSVolume(), 100);
}

TEST_F(AndroidSDKInterfaceTest, HostSpeechReportsReachTheAudioEvents) {
  std::vector<std::string> seen;
  auto t1 = AudioEvent::OnTTSFinish.Add([&](const std::string& id) { seen.push_back("f" + id); });
  auto t2 =
      AudioEvent::OnTTSProgressChanged.Add([&](const std::string& p) { seen.push_back("p" + p); });
  // Queued reports wait for the next frame and arrive in queue order, progress before finish. The
  // progress text joins id and percentage as 77_30.
  speech->QueueProgressText("77", 30);
  speech->QueueFinishFor("77");
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"p77_30", "f77"}));
  // The handlers capture the local list by reference, so they must be removed before it goes out
  // of scope.
  AudioEvent::OnTTSFinish.Remove(t1);
  AudioEvent::OnTTSProgressChanged.Remove(t2);
}

}  // namespace

}  // namespace android_sdk_interface_test
