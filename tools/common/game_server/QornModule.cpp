// QornModule: the roles' binding to a Qorn account (online.msg).
//   CGetAccountBind          SGetAccountBind with the bound account (empty: none)
//   CGetAccountBindCaptcha   SGetAccountBindCaptcha: code 0 and a text saying the code went to
//                            the account, or code 1 and a text for an empty account
//   CAccountBind             the code is kCaptcha (the local account service's default code):
//                            the account is bound and written, SAccountBind with it; any other
//                            code (or an empty account) binds nothing: SAccountBind with an
//                            empty account
//   CCancelAccountBind       the binding is dropped and written: SCancelAccountBind, empty
// The sample server sends no SGetAccountBind of its own accord. A request without a role logged
// in is logged and ignored. The log names the account, never the code. Its section of the
// stored role: "qorn".
#include <memory>
#include <string>
#include <tuple>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "net/OnlineMsg.h"

namespace tools {

namespace {

using namespace online::msg;

constexpr const char* kCaptcha = "123456";

struct QornState {
  std::string account;  // empty: not bound
  static constexpr auto fields = engine::FieldList<&QornState::account>{};
};

class QornModule final : public FeatureModule {
 public:
  QornModule() : FeatureModule("QornModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(online::msg::Register);
    state_ = core.Accounts().AddSection<QornState>("qorn", [] { return QornState{}; });
    core.On<CGetAccountBind>([this](GameConnection& c, const CGetAccountBind&) { Get(c); });
    core.On<CGetAccountBindCaptcha>(
        [this](GameConnection& c, const CGetAccountBindCaptcha& m) { Captcha(c, m); });
    core.On<CAccountBind>([this](GameConnection& c, const CAccountBind& m) { Bind(c, m); });
    core.On<CCancelAccountBind>(
        [this](GameConnection& c, const CCancelAccountBind&) { Cancel(c); });
  }

 private:
  QornState* StateOf(GameConnection& c, const char* method) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, method) + "no role logged in; ignored");
      return nullptr;
    }
    return &state_.Of(*role);
  }

  void Get(GameConnection& c) {
    QornState* state = StateOf(c, "Get");
    if (state == nullptr) return;
    SGetAccountBind reply;
    reply.account = state->account;
    core_->Send(c, reply);
  }

  void Captcha(GameConnection& c, const CGetAccountBindCaptcha& m) {
    if (StateOf(c, "Captcha") == nullptr) return;
    SGetAccountBindCaptcha reply;
    reply.code = m.account.empty() ? 1 : 0;
    reply.data = m.account.empty() ? "账号有误，验证码未发送" : "验证码已发送到" + m.account;
    core_->Send(c, reply);
    core_->Log(Head(c, "Captcha") + "a code for account " + m.account);
  }

  void Bind(GameConnection& c, const CAccountBind& m) {
    QornState* state = StateOf(c, "Bind");
    if (state == nullptr) return;
    const bool ok = !m.account.empty() && m.captcha == kCaptcha;
    SAccountBind reply;
    if (ok) {
      state->account = m.account;
      reply.account = m.account;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Bind") + (ok ? "bound account " + m.account : "wrong code, nothing bound"));
  }

  void Cancel(GameConnection& c) {
    QornState* state = StateOf(c, "Cancel");
    if (state == nullptr) return;
    state->account.clear();
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, SCancelAccountBind());
    core_->Log(Head(c, "Cancel") + "the binding is dropped");
  }

  RoleSection<QornState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeQornModule() {
  return std::make_unique<QornModule>();
}

}  // namespace tools
