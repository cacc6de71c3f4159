#include "features/role/RoleHostAnswers.h"

#include "audio/Pinyin.h"
#include "engine/AndroidHost.h"
#include "engine/Text.h"
#include "hub/RoleEvent.h"
#include "login/PlatformMgr.h"

namespace role {

namespace {
constexpr const char* kNameEnd = "ChangePlayerNameInputEnd";
constexpr const char* kNameCanceled = "ChangePlayerNameCanceled";
}  // namespace

int CheckName(const std::string& name) {
  const std::u16string units = engine::text::ToUtf16(name);
  const auto length = units.size();
  if (length < static_cast<std::size_t>(kNameMinChars) ||
      length > static_cast<std::size_t>(kNameMaxChars))
    return kNameBadLength;
  const Pinyin& pinyin = Pinyin::Instance();
  for (char16_t c : units)
    if (!pinyin.txtFileContainHanzi(c)) return kNameBadCharacter;
  return kNameValid;
}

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
  host.UnregisterReceiverMethod(PlatformMgr::MessagerName, kNameEnd);
  host.UnregisterReceiverMethod(PlatformMgr::MessagerName, kNameCanceled);
}

}  // namespace role
