#pragma once
// The host's answers to the role's rename dialog, on the receiver "SdkMessager":
//   "ChangePlayerNameInputEnd"   the typed name, checked here (CheckName): a valid name raises
//                                RoleEvent::OnChangePlayerName2(name), whose listener (the
//                                rename panel) sends it; otherwise
//                                RoleEvent::OnChangePlayerName(code) with code 2 or 3
//   "ChangePlayerNameCanceled"   RoleEvent::OnCancelChangePlayerName
// The lists have listeners only while a rename panel waits for the dialog, so an answer that
// nobody waits for does nothing.
//
// Main thread only.

#include <string>

namespace role {

// The result of the name check for role and faction names.
inline constexpr int kNameValid = 0;
inline constexpr int kNameBadCharacter = 2;  // a character the pinyin table does not list
inline constexpr int kNameBadLength = 3;     // fewer than 2 or more than 7 characters
inline constexpr int kNameMinChars = 2;
inline constexpr int kNameMaxChars = 7;

// The length (in UTF-16 units) is tested first, then every character must be a Chinese
// character the pinyin table lists.
int CheckName(const std::string& name);

// Registers the answers on the host (again after the host was reset).
void JoinRoleHostAnswers();
// Unregisters them (tests).
void LeaveRoleHostAnswers();

}  // namespace role
