/*
 * Adds a prototype of each online.msg message to a registry; AllMsgs::All() runs this before the
 * other families.
 */
#include "net/OnlineMsg.h"

#include "net/MessageRegistry.h"

namespace online::msg {

// The pack runs in ascending order from 0x200000 to 0x200022. A class missing here makes Create
// return null for its id. LoginType is absent because it is no message.
void Register(Net::MessageRegistry& registry) {
  registry.AddAll<
      CLogin, SLogin, CRelogin, CCreateRole, SCreateRole, CLoginRole, SLoginRole, SLoginFinished,
      SDayChanged, SRealDayChanged, KeepAlive, SOnlineReward, CGetOnlineAward, SReloginFailed,
      SReloginFinished, SReviewMode, SBackToLogin, CBindOtherLoginType, SBindOtherLoginType,
      SClearLogin, CLoginNew, CLoginRole2, CGetAccountBind, SGetAccountBind, CGetAccountBindCaptcha,
      SGetAccountBindCaptcha, CAccountBind, SAccountBind, CCancelAccountBind, SCancelAccountBind,
      CLoginCheckPermit, CPermitRebinding, SPermitRebinding, CLogoutAccount, SLogoutAccount>();
}

}  // namespace online::msg
