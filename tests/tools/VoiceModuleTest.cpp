// The local game server's voice module: the world channel's log pages the clips the server was
// given by ten, other channels are empty; reports count down per role and are refused for a
// voice the log does not hold and once none is left; the recognised text is only logged. The
// module is installed in a core of the test's own (its handlers called directly, what it sends
// kept in order).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/voice/VoiceMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeVoiceModule();
}

namespace voice_module_test {

namespace {

namespace fs = std::filesystem;
using namespace chat::msg;

class VoiceModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("voice_module_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    for (int i = 0; i < 12; ++i) core->Options().voiceClips.push_back("Clip" + std::to_string(i));
    module = tools::MakeVoiceModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  template <class Reply>
  const Reply* Ask(const Net::Message& m) {
    core->sent.clear();
    core->Receive(c, m);
    return core->sent.size() == 1 ? dynamic_cast<const Reply*>(core->sent[0].get()) : nullptr;
  }
  const SGetVoiceLog* Page(std::int32_t type, std::int32_t page) {
    CGetVoiceLog m;
    m.type = type;
    m.page = page;
    return Ask<SGetVoiceLog>(m);
  }
  const SVoiceReport* Report(const std::string& voiceId) {
    CVoiceReport m;
    m.type = VoiceType::WorldRoomChatVoice;
    m.targetRoleId = 900001;
    m.targetVoiceId = voiceId;
    m.reportType = ReportType::Terror;
    return Ask<SVoiceReport>(m);
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameConnection c;
};

TEST_F(VoiceModuleTest, TheWorldChannelPagesItsClipsByTen) {
  struct Case {
    std::int32_t type, page;
    std::size_t count;
    std::string first;
    std::int32_t totalPage;
  };
  for (const Case& k : {Case{VoiceType::WorldRoomChatVoice, 1, 10, "Clip0", 2},
                        Case{VoiceType::WorldRoomChatVoice, 2, 2, "Clip10", 2},
                        Case{VoiceType::WorldRoomChatVoice, 3, 0, "", 2},
                        Case{VoiceType::WorldRoomChatVoice, 0, 0, "", 2},
                        Case{VoiceType::TeamChatVoice, 1, 0, "", 1}}) {
    SCOPED_TRACE(std::to_string(k.type) + " page " + std::to_string(k.page));
    const SGetVoiceLog* log = Page(k.type, k.page);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->voiceList.size(), k.count);
    if (k.count > 0) {
      EXPECT_EQ(log->voiceList[0].voiceId, k.first);
    }
    EXPECT_EQ(log->totalPage, k.totalPage);
    EXPECT_EQ(log->remainderReportNum, 3);
  }
}

TEST_F(VoiceModuleTest, ReportsCountDownAndAreRefusedForUnknownVoicesAndWhenNoneIsLeft) {
  struct Case {
    std::string voiceId;
    std::int32_t state, left;
  };
  for (const Case& k :
       {Case{"NotLogged", SVoiceReport::DataError, 3}, Case{"Clip1", SVoiceReport::Success, 2},
        Case{"Clip2", SVoiceReport::Success, 1}, Case{"Clip3", SVoiceReport::Success, 0},
        Case{"Clip4", SVoiceReport::maxLimit, 0}}) {
    SCOPED_TRACE(k.voiceId);
    const SVoiceReport* reply = Report(k.voiceId);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->stateCode, k.state);
    EXPECT_EQ(reply->remainderReportNum, k.left);
  }
  EXPECT_EQ(Page(VoiceType::WorldRoomChatVoice, 1)->remainderReportNum, 0);

  // Another connection without a role is ignored; the recognised text is logged, unanswered.
  tools::GameConnection stranger;
  stranger.id = 2;
  core->sent.clear();
  core->Receive(stranger, CVoiceReport{});
  CVoiceToText text;
  text.voiceId = "Clip1";
  text.voiceText = "words";
  core->Receive(c, text);
  EXPECT_TRUE(core->sent.empty());
  EXPECT_NE(core->lines.back().find("voice Clip1, 5 bytes of text"), std::string::npos);
}

}  // namespace

}  // namespace voice_module_test
