#pragma once
// The host's answers to the role's rename dialog, on the receiver "SdkMessager":
//   "ChangePlayerNameInputEnd"   the typed name, checked by audio::CheckName: a valid name raises
//                                RoleEvent::OnChangePlayerName2(name), whose listener (the
//                                rename panel) sends it; otherwise
//                                RoleEvent::OnChangePlayerName(code) with code 2 or 3
//   "ChangePlayerNameCanceled"   RoleEvent::OnCancelChangePlayerName
// The lists have listeners only while a rename panel waits for the dialog, so an answer that
// nobody waits for does nothing.
//
// Main thread only.

#include "audio/NameCheck.h"

namespace role {

// The name check the role shares with the faction names.
using audio::CheckName;
using audio::kNameBadCharacter;
using audio::kNameBadLength;
using audio::kNameValid;

// Registers the answers on the host (again after the host was reset).
void JoinRoleHostAnswers();
// Unregisters them (tests).
void LeaveRoleHostAnswers();

}  // namespace role
