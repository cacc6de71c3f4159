// ChatModule: the chat of the sample world (chat.msg), as far as the client reaches it: a
// private voice message to a friend. No sample role listens or answers, so the server only
// acknowledges what a role sends and delivers nothing.
//   CSendPrivateChat   SSendPrivateChat Success, for a role logged in
//   CReadPrivateChat   nothing (the server holds no message for the role)
#include <memory>
#include <string>

#include "common/game_server/GameCore.h"
#include "features/social/chat/ChatMsg.h"

namespace tools {

namespace {

using namespace chat::msg;

class ChatModule : public GameModule {
 public:
  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(chat::msg::RegisterChat);
    core.On<CSendPrivateChat>(
        [this](GameConnection& c, const CSendPrivateChat& m) { SendPrivateChat(c, m); });
  }

 private:
  void SendPrivateChat(GameConnection& c, const CSendPrivateChat& m) {
    if (core_->RoleOf(c) == nullptr) {
      core_->Log("[ChatModule.SendPrivateChat] connection " + std::to_string(c.id) +
                 ": refused: no role logged in");
      return;
    }
    SSendPrivateChat reply;
    reply.result = ChatResult::Success;
    core_->Send(c, reply);
    core_->Log("[ChatModule.SendPrivateChat] connection " + std::to_string(c.id) +
               ": a message to role " + std::to_string(m.receiverRoleId) + " taken");
  }

  GameCore* core_ = nullptr;
};

}  // namespace

std::unique_ptr<GameModule> MakeChatModule() {
  return std::make_unique<ChatModule>();
}

}  // namespace tools
