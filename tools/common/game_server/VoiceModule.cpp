// VoiceModule: the voice log of the sample world and the voice reports (the voice share of
// chat.msg).
//   CGetVoiceLog   one page (from 1) of ten of the channel's log: every clip the server was
//                  given (GameServerOptions::voiceClips, ids of clips in the local voice store)
//                  is logged in the world channel, sent by the role kVoiceSender; other channels
//                  are empty. The page count is at least 1; a page past the end is empty.
//   CVoiceReport   kReports reports per role while the server runs: Success with the reports
//                  left, maxLimit once none is left, DataError for a voice id not in the log
//   CVoiceToText   logged (the id and the text's length) and not answered
// A request without a role logged in is logged and ignored.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "features/voice/VoiceMsg.h"

namespace tools {

namespace {

using namespace chat::msg;

constexpr int kPageSize = 10;
constexpr int kReports = 3;
constexpr std::int64_t kVoiceSender = 900001;

class VoiceModule final : public FeatureModule {
 public:
  VoiceModule() : FeatureModule("VoiceModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(chat::msg::Register);
    core.On<CGetVoiceLog>([this](GameConnection& c, const CGetVoiceLog& m) { GetLog(c, m); });
    core.On<CVoiceReport>([this](GameConnection& c, const CVoiceReport& m) { Report(c, m); });
    core.On<CVoiceToText>([this](GameConnection& c, const CVoiceToText& m) { ToText(c, m); });
  }

 private:
  const std::vector<std::string>& Clips() const { return core_->ServerOptions().voiceClips; }

  int* ReportsLeft(GameConnection& c, const char* method) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, method) + "no role logged in; ignored");
      return nullptr;
    }
    return &reports_.try_emplace(role->roleId, kReports).first->second;
  }

  void GetLog(GameConnection& c, const CGetVoiceLog& m) {
    int* left = ReportsLeft(c, "GetLog");
    if (left == nullptr) return;
    SGetVoiceLog reply;
    reply.remainderReportNum = *left;
    const bool logged = m.type == VoiceType::WorldRoomChatVoice;
    const int count = logged ? static_cast<int>(Clips().size()) : 0;
    reply.totalPage = std::max(1, (count + kPageSize - 1) / kPageSize);
    if (m.page >= 1 && m.page <= reply.totalPage) {
      const int first = (m.page - 1) * kPageSize;
      for (int i = first; i < std::min(count, first + kPageSize); ++i)
        reply.voiceList.push_back({kVoiceSender, Clips()[static_cast<std::size_t>(i)]});
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "GetLog") + "type " + std::to_string(m.type) + " page " +
               std::to_string(m.page) + ", " + std::to_string(reply.voiceList.size()) +
               " messages");
  }

  void Report(GameConnection& c, const CVoiceReport& m) {
    int* left = ReportsLeft(c, "Report");
    if (left == nullptr) return;
    SVoiceReport reply;
    const bool known = std::find(Clips().begin(), Clips().end(), m.targetVoiceId) != Clips().end();
    if (!known) {
      reply.stateCode = SVoiceReport::DataError;
    } else if (*left < 1) {
      reply.stateCode = SVoiceReport::maxLimit;
    } else {
      --*left;
      reply.stateCode = SVoiceReport::Success;
    }
    reply.remainderReportNum = *left;
    core_->Send(c, reply);
    core_->Log(Head(c, "Report") + "reason " + std::to_string(m.reportType) + ", state " +
               std::to_string(reply.stateCode) + ", " + std::to_string(*left) + " left");
  }

  void ToText(GameConnection& c, const CVoiceToText& m) {
    core_->Log(Head(c, "ToText") + "voice " + m.voiceId + ", " +
               std::to_string(m.voiceText.size()) + " bytes of text");
  }

  std::map<std::int64_t, int> reports_;
};

}  // namespace

std::unique_ptr<GameModule> MakeVoiceModule() {
  return std::make_unique<VoiceModule>();
}

}  // namespace tools
