// OnlineModule: the login handshake of the sample world (online.msg).
//   CLoginNew / CLogin / CLoginCheckPermit  SLogin: code 1 for an account without a role (the
//                                           account is made on its first login and written
//                                           then, not on later logins), code 0 with the role
//                                           for one that has it, code 2 for a login without a
//                                           user id or with one longer than the options allow
//                                           (never stored, never logged)
//   CCreateRole                             SCreateRole: code 0 and the new role, or the refusal
//                                           code (empty name 1, longer than 7 UTF-16 units 2,
//                                           a name another role has 3, an unknown role look 5,
//                                           no login yet 6, another account's name 7, a role
//                                           already there 9)
//   CLoginRole                              SLoginRole (isGm for a game-master account of the
//                                           options), the other modules' parts of the login
//                                           (SRoleInfo, SRolePosInfo), SLoginFinished; a role
//                                           that is not the login's closes the connection
//   CBindOtherLoginType                     the account's second login type (its data, a phone
//                                           text or a WeChat profile, is not kept): written,
//                                           then SBindOtherLoginType; refused (logged, nothing
//                                           sent) without a role or with one bound already
// The role itself (id, name, pinyin, look, type) is the accounts store's; this module's section
// of the stored role is "login": the account's login type (SLogin's loginType: 1 WeChat, 2
// phone) and the login type bound beside it (0: none; SLogin's haveBind).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "engine/Text.h"
#include "net/OnlineMsg.h"

namespace tools {

namespace {

using namespace online::msg;

struct LoginState {
  std::int32_t loginType = 0;
  std::int32_t otherLoginType = 0;
  static constexpr auto fields =
      engine::FieldList<&LoginState::loginType, &LoginState::otherLoginType>{};
};

class OnlineModule final : public FeatureModule {
 public:
  OnlineModule() : FeatureModule("OnlineModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(online::msg::Register);
    login_ = core.Accounts().AddSection<LoginState>("login", [] { return LoginState{}; });
    core.On<CBindOtherLoginType>(
        [this](GameConnection& c, const CBindOtherLoginType& m) { Bind(c, m); });
    core.On<CLoginNew>([this](GameConnection& c, const CLoginNew& m) { Login(c, m.userId); });
    core.On<CLogin>([this](GameConnection& c, const CLogin& m) { Login(c, m.userId); });
    core.On<CLoginCheckPermit>(
        [this](GameConnection& c, const CLoginCheckPermit& m) { Login(c, m.user); });
    core.On<CCreateRole>([this](GameConnection& c, const CCreateRole& m) { CreateRole(c, m); });
    core.On<CLoginRole>([this](GameConnection& c, const CLoginRole& m) { LoginRole(c, m.roleId); });
  }

 private:
  void Refuse(GameConnection& c, const std::string& why) {
    // No account to look up: refused, and the client goes back to its account login.
    core_->Log(Head(c, "Login") + why + ": code " + std::to_string(kLoginCodeNoAccount));
    SLogin refused;
    refused.code = kLoginCodeNoAccount;
    refused.serverId = core_->World().serverId;
    core_->Send(c, refused);
  }

  void Login(GameConnection& c, const std::string& userId) {
    const std::size_t limit = core_->ServerOptions().maxUserIdBytes;
    if (userId.empty()) return Refuse(c, "a login without a user id");
    // Neither stored nor logged: an id this long is no id the account service gives.
    if (userId.size() > limit)
      return Refuse(c, "a user id of " + std::to_string(userId.size()) +
                           " bytes, over the limit of " + std::to_string(limit));
    c.userId = userId;
    c.roleId = 0;
    bool added = false;
    GameAccount& account = core_->Accounts().FindOrAdd(userId, &added);
    if (added) core_->Changed(GameCore::Write::Now);
    const SampleWorld& world = core_->World();
    SLogin reply;
    reply.userId = userId;
    reply.serverId = world.serverId;
    reply.selectRoleType = world.selectRoleType;
    if (account.role) {
      reply.code = 0;
      reply.roleId = account.role->roleId;
      reply.roleCfgId = account.role->roleCfgId;
      reply.roleName = account.role->name;
      const LoginState& login = login_.Of(*account.role);
      reply.loginType = login.loginType;
      reply.haveBind = login.otherLoginType != 0;
    } else {
      reply.code = 1;
    }
    core_->Log(Head(c, "Login") + "user " + userId +
               (account.role ? ", role " + std::to_string(account.role->roleId) + ": code 0"
                             : ", no role: code 1"));
    core_->Send(c, reply);
  }

  void CreateRole(GameConnection& c, const CCreateRole& request) {
    GameAccounts& accounts = core_->Accounts();
    SCreateRole reply;
    reply.roleCfgId = request.roleCfgId;
    reply.roleName = request.roleName;
    reply.roleNamePinyin = request.roleNamePinyin;
    GameAccount* account = c.userId.empty() ? nullptr : accounts.Find(c.userId);
    const std::size_t units = engine::text::Utf16Length(request.roleName);
    if (account == nullptr)
      reply.code = SCreateRole::NOT_HAVR_USER;
    else if (request.account != c.userId)
      reply.code = SCreateRole::USER_ID_ERROR;
    else if (account->role)
      reply.code = SCreateRole::ALREADY_HAVE_ROLE;
    else if (core_->World().roleGenders.count(request.roleCfgId) == 0)
      reply.code = SCreateRole::NOT_ALLOW_NEW_ROLE;
    else if (units == 0)
      reply.code = SCreateRole::EMPTY_NAME;
    else if (units > 7)
      reply.code = SCreateRole::EXCEED_MAX_NAME_LENGTH;
    else if (accounts.NameTaken(request.roleName))
      reply.code = SCreateRole::DUPLICATE_NAME;
    if (reply.code == 0) {
      GameRole role;
      role.roleId = accounts.TakeRoleId();
      role.name = request.roleName;
      role.pinyin = request.roleNamePinyin;
      role.roleCfgId = request.roleCfgId;
      role.roleType = request.roleType;
      reply.roleId = accounts.AddRole(*account, std::move(role)).roleId;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Log(Head(c, "CreateRole") + "user " + c.userId + ", look " +
               std::to_string(request.roleCfgId) + ": code " + std::to_string(reply.code) +
               (reply.code == 0 ? ", role " + std::to_string(reply.roleId) : std::string()));
    core_->Send(c, reply);
  }

  void LoginRole(GameConnection& c, std::int64_t roleId) {
    GameAccount* account = c.userId.empty() ? nullptr : core_->Accounts().Find(c.userId);
    if (account == nullptr || !account->role || account->role->roleId != roleId) {
      core_->Close(c, "role " + std::to_string(roleId) + " is not the role of this login");
      return;
    }
    c.roleId = roleId;
    const GameRole& r = *account->role;
    SLoginRole login;
    login.roleId = r.roleId;
    login.roleName = r.name;
    login.roleNamePinyin = r.pinyin;
    login.roleCfgId = r.roleCfgId;
    login.isGm = core_->ServerOptions().gmUsers.count(c.userId) != 0;
    core_->Send(c, login);
    core_->RoleLoggedIn(c, r);
    core_->Send(c, SLoginFinished());
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(r.roleId));
  }

  void Bind(GameConnection& c, const CBindOtherLoginType& m) {
    const std::string head = Head(c, "BindOtherLoginType");
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return core_->Log(head + "no role logged in; ignored");
    LoginState& login = login_.Of(*role);
    if (login.otherLoginType != 0)
      return core_->Log(head + "login type " + std::to_string(login.otherLoginType) +
                        " is bound already; ignored");
    login.otherLoginType = m.otherLoginType;
    core_->Changed(GameCore::Write::Now);
    SBindOtherLoginType reply;
    reply.otherLoginType = m.otherLoginType;
    core_->Send(c, reply);
    core_->Log(head + "role " + std::to_string(role->roleId) + " bound login type " +
               std::to_string(m.otherLoginType) +
               (m.otherLoginType == LoginType::Phone ? " (phone)" : ""));
  }

  RoleSection<LoginState> login_;
};

}  // namespace

std::unique_ptr<GameModule> MakeOnlineModule() {
  return std::make_unique<OnlineModule>();
}

}  // namespace tools
