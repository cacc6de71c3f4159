/*
 * Connects the host's rename dialog to the role's event lists. Join registers two callbacks under
 * the platform receiver's name, and each turns an answer into a RoleEvent. The callbacks capture
 * nothing, so no object has to outlive them.
 */
#include "features/role/RoleHostAnswers.h"

#include <string>

#include "engine/AndroidHost.h"
#include "hub/RoleEvent.h"
#include "login/PlatformMgr.h"

namespace role {

namespace {
constexpr const char* kNameEnd = "ChangePlayerNameInputEnd";
constexpr const char* kNameCanceled = "ChangePlayerNameCanceled";
}  // namespace

void JoinRoleHostAnswers() {
  auto& host = engine::AndroidHost::Instance();
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, kNameEnd, [](const std::string& name) {
    const int code = CheckName(name);
    if (code == kNameValid)
      RoleEvent::OnChangePlayerName2.Raise(name);
    else
      RoleEvent::OnChangePlayerName.Raise(code);
  });
  host.RegisterReceiverMethod(receiver, kNameCanceled, [](const std::string&) {
    RoleEvent::OnCancelChangePlayerName.Raise();
  });
}

void LeaveRoleHostAnswers() {
  auto& host = engine::AndroidHost::Instance();
  // Receiver and method name together must match the pair used in JoinRoleHostAnswers, hence the
  // shared constants.
  host.UnregisterReceiverMethod(PlatformMgr::MessagerName, kNameEnd);
  host.UnregisterReceiverMethod(PlatformMgr::MessagerName, kNameCanceled);
}

}  // namespace role
