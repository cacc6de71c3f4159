// PasswordModule: the roles' secondary passwords (password.msg), kept in the server's memory
// for as long as it runs and never written to the accounts file nor to the log.
//   the role's login   for a role with a password, SPasswordInfo saying so; verification is
//                      never required (the sample world protects nothing), and the password
//                      itself is never sent back (the field travels empty). A role without one
//                      is told nothing: the client starts every role from no password.
//   CPreparePassword   a new password (isForce false): Normal while the role has none, else
//                      NoPass (a change goes through the check of the old one); a forced reset
//                      (isForce true): Force while the role has one, else NoPass
//   CPassword          NoPass unless the role has no password yet, or a forced reset was
//                      granted (and isForce says so), or the old password was just proved for a
//                      change; then LessSix unless both entries are six characters, NoSame
//                      unless they are equal, else Success: the password is kept
//   CVerifyPassword    Amend (amend set) or Normal when it is the role's password, else NoPass;
//                      isVerify false either way
// A request without a role logged in is logged and ignored. The log says what was decided,
// never what was typed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Text.h"
#include "features/role/PasswordMsg.h"

namespace tools {

namespace {

using namespace password::msg;

constexpr std::size_t kPasswordLength = 6;

struct PasswordState {
  std::string password;  // empty: none set
  bool forceGranted = false;
  bool amendGranted = false;
};

class PasswordModule final : public FeatureModule {
 public:
  PasswordModule() : FeatureModule("PasswordModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(password::msg::Register);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CPreparePassword>(
        [this](GameConnection& c, const CPreparePassword& m) { Prepare(c, m); });
    core.On<CPassword>([this](GameConnection& c, const CPassword& m) { SetPassword(c, m); });
    core.On<CVerifyPassword>([this](GameConnection& c, const CVerifyPassword& m) { Verify(c, m); });
  }

 private:
  // The state of the connection's role, or null (logged) without one.
  PasswordState* StateOf(GameConnection& c, const char* method) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, method) + "no role logged in; ignored");
      return nullptr;
    }
    return &states_[role->roleId];
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    PasswordState& state = states_[role.roleId];
    state.forceGranted = state.amendGranted = false;
    if (state.password.empty()) return;
    SPasswordInfo info;
    info.isPassword = true;
    info.isVerify = false;
    core_->Send(c, info);
  }

  void Prepare(GameConnection& c, const CPreparePassword& m) {
    PasswordState* state = StateOf(c, "Prepare");
    if (state == nullptr) return;
    const bool has = !state->password.empty();
    SPreparePassword reply;
    if (m.isForce) {
      reply.result = has ? SPreparePassword::Force : SPreparePassword::NoPass;
      state->forceGranted = has;
    } else {
      reply.result = has ? SPreparePassword::NoPass : SPreparePassword::Normal;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Prepare") + (m.isForce ? "forced reset" : "new password") +
               ", result " + std::to_string(reply.result));
  }

  void SetPassword(GameConnection& c, const CPassword& m) {
    PasswordState* state = StateOf(c, "SetPassword");
    if (state == nullptr) return;
    SPassword reply;
    const bool allowed =
        state->password.empty() || state->amendGranted || (m.isForce && state->forceGranted);
    if (!allowed)
      reply.result = SPassword::NoPass;
    else if (engine::text::Utf16Length(m.onePassword) != kPasswordLength ||
             engine::text::Utf16Length(m.twoPassword) != kPasswordLength)
      reply.result = SPassword::LessSix;
    else if (m.onePassword != m.twoPassword)
      reply.result = SPassword::NoSame;
    else
      reply.result = SPassword::Success;
    if (reply.result == SPassword::Success) {
      state->password = m.onePassword;
      state->forceGranted = state->amendGranted = false;
      reply.hasPassword = true;
      reply.isVerify = false;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "SetPassword") + "result " + std::to_string(reply.result) +
               (reply.result == SPassword::Success ? ", the password is set" : ""));
  }

  void Verify(GameConnection& c, const CVerifyPassword& m) {
    PasswordState* state = StateOf(c, "Verify");
    if (state == nullptr) return;
    SVerifyPassword reply;
    const bool passed = !state->password.empty() && m.password == state->password;
    reply.result = !passed   ? SVerifyPassword::NoPass
                   : m.amend ? SVerifyPassword::Amend
                             : SVerifyPassword::Normal;
    reply.isVerify = false;
    state->amendGranted = passed && m.amend;
    core_->Send(c, reply);
    core_->Log(Head(c, "Verify") + (passed ? "passed" : "wrong password") +
               (m.amend ? " (for a change)" : ""));
  }

  std::map<std::int64_t, PasswordState> states_;
};

}  // namespace

std::unique_ptr<GameModule> MakePasswordModule() {
  return std::make_unique<PasswordModule>();
}

}  // namespace tools
