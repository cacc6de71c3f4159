// PermitModule: the account requests of a logged-in role that the sample world answers without
// keeping anything.
//   CPermitRebinding  SUCCESS for a non-empty check token (the sample world trusts any token the
//                     verification page gave), DATA_ERROR for an empty one. The role is not
//                     moved: the sample world has one account per role and the client quits.
//   CInputInfo        the personal information "server id~role id~phone number": a result of
//                     cfg::VrenkInfoResult by the first field that is wrong (not a number, not
//                     this server or role, a phone number that is not 11 digits starting with
//                     1), HasStasis for a role that registered already, Succees otherwise. What
//                     was registered is kept in memory only.
// A request without a role logged in is logged and ignored. The log says what was decided,
// never the token nor what was typed.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/RoleEnums.h"
#include "net/OnlineMsg.h"
#include "net/VrenkinfoMsg.h"

namespace tools {

namespace {

using online::msg::CPermitRebinding;
using online::msg::SPermitRebinding;
using vrenkinfo::msg::CInputInfo;
using vrenkinfo::msg::SInputInfo;

constexpr std::size_t kPhoneDigits = 11;

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

class PermitModule final : public FeatureModule {
 public:
  PermitModule() : FeatureModule("PermitModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(online::msg::Register);
    core.Speaks(vrenkinfo::msg::Register);
    core.On<CPermitRebinding>(
        [this](GameConnection& c, const CPermitRebinding& m) { Rebinding(c, m); });
    core.On<CInputInfo>([this](GameConnection& c, const CInputInfo& m) { InputInfo(c, m); });
  }

 private:
  void Rebinding(GameConnection& c, const CPermitRebinding& m) {
    if (core_->RoleOf(c) == nullptr) {
      core_->Log(Head(c, "Rebinding") + "no role logged in; ignored");
      return;
    }
    SPermitRebinding reply;
    reply.code = m.token.empty() ? SPermitRebinding::DATA_ERROR : SPermitRebinding::SUCCESS;
    core_->Send(c, reply);
    core_->Log(Head(c, "Rebinding") + "code " + std::to_string(reply.code));
  }

  std::int32_t Judge(const GameRole& role, const std::string& text) const {
    using R = cfg::VrenkInfoResult;
    const std::vector<std::string> fields = Split(text, '~');
    const std::string server = fields.size() > 0 ? fields[0] : std::string();
    const std::string roleId = fields.size() > 1 ? fields[1] : std::string();
    const std::string phone = fields.size() > 2 ? fields[2] : std::string();
    if (!AllDigits(server) || server.size() > 9) return R::VqroleNotNumber;
    if (!AllDigits(roleId) || roleId.size() > 18) return R::QornNotNumber;
    if (std::stoll(server) != core_->World().serverId) return R::NotVqrole;
    if (std::stoll(roleId) != role.roleId) return R::NotQornrole;
    if (registered_.count(role.roleId) > 0) return R::HasStasis;
    if (phone.find_first_not_of('0') == std::string::npos) return R::IsZero;
    if (!AllDigits(phone) || phone.size() != kPhoneDigits) return R::Eleven;
    if (phone[0] != '1') return R::IsNotOne;
    return R::Succees;
  }

  void InputInfo(GameConnection& c, const CInputInfo& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, "InputInfo") + "no role logged in; ignored");
      return;
    }
    SInputInfo reply;
    reply.result = Judge(*role, m.phonenumber);
    if (reply.result == cfg::VrenkInfoResult::Succees) registered_.insert(role->roleId);
    core_->Send(c, reply);
    core_->Log(Head(c, "InputInfo") + "result " + std::to_string(reply.result));
  }

  std::set<std::int64_t> registered_;
};

}  // namespace

std::unique_ptr<GameModule> MakePermitModule() {
  return std::make_unique<PermitModule>();
}

}  // namespace tools
