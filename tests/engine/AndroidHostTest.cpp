#include <gtest/gtest.h>

#include "engine/AndroidHost.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"

namespace {

class AndroidHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    engine::AndroidHost::Reset();
    engine::SpeechEngine::Reset();
  }
  void TearDown() override {
    engine::AndroidHost::Reset();
    engine::SpeechEngine::Reset();
  }
  engine::AndroidHost& Host() { return engine::AndroidHost::Instance(); }
};

TEST_F(AndroidHostTest, CallsByNameReturnTypedResultsAndUnknownOnesAreLogged) {
  auto obj = std::make_shared<engine::HostObject>("Thing");
  obj->Define("Count", [](const std::vector<engine::HostArg>& a) {
    return engine::HostResult{static_cast<int>(a.size())};
  });
  obj->Define("Name", [](const std::vector<engine::HostArg>&) {
    return engine::HostResult{std::string("n")};
  });
  engine::LogRecorder log;
  EXPECT_EQ(Host().CallInt(obj, "Count", {std::string("a"), 2, 1.5f, true}), 4);
  EXPECT_EQ(Host().CallString(obj, "Name"), "n");
  EXPECT_FALSE(Host().CallBool(obj, "Name"));  // wrong result type reads as false
  EXPECT_EQ(Host().CallInt(obj, "Missing"), 0);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[AndroidHost.Call] Thing has no method Missing"));
  EXPECT_EQ(Host().NewObject("no.such.Class"), nullptr);
  EXPECT_EQ(Host().Calls().size(), 4u);
}

TEST_F(AndroidHostTest, AnswersAreDeliveredOnPumpInOrderAndUnknownReceiversDropped) {
  std::vector<std::string> got;
  Host().RegisterReceiverMethod("SdkMessager", "A", [&](const std::string& s) {
    got.push_back("A" + s);
    Host().SendMessage("SdkMessager", "B", "late");  // waits for the next pump
  });
  Host().RegisterReceiverMethod("SdkMessager", "B",
                                [&](const std::string& s) { got.push_back("B" + s); });
  Host().SendMessage("SdkMessager", "A", "1");
  Host().SendMessage("Nobody", "A", "x");
  Host().SendMessage("SdkMessager", "C", "x");
  EXPECT_TRUE(got.empty());
  Host().Pump();
  EXPECT_EQ(got, std::vector<std::string>{"A1"});
  Host().Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"A1", "Blate"}));
}

TEST_F(AndroidHostTest, TheDesktopSpeechClassIsServedByTheSpeechEngine) {
  auto* fake = new engine::SpeechEngineFake();
  engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(fake));
  Host().InstallDesktopHost();
  auto speech = Host().NewObject("com.brivant.oskaroquib.QuibTextToSpeak");
  ASSERT_TRUE(speech);
  std::vector<std::string> got;
  Host().RegisterReceiverMethod("SdkMessager", "OnSpeechFinish",
                                [&](const std::string& s) { got.push_back("finish " + s); });
  Host().RegisterReceiverMethod("SdkMessager", "OnSpeechProgressChanged",
                                [&](const std::string& s) { got.push_back("progress " + s); });
  Host().Call(speech, "SetTTSSpeed", {7});
  Host().Call(speech, "SpeakTextQuib", {std::string("你好"), std::string("42")});
  EXPECT_EQ(fake->Speed(), 7);
  EXPECT_EQ(fake->CurrentText(), "你好");
  fake->QueueProgress(60);
  fake->QueueFinish();
  fake->Pump();
  Host().Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"progress 42_60", "finish 42"}));
  EXPECT_EQ(Host().CallInt(Host().CurrentActivity(), "GetTTSVolume"), 100);
}

}  // namespace
