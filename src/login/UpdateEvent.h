// UpdateEvent: what the version check, the patch and the new-client download report to the
// login panel. These are the update flow's share of the login flow's event lists; each is a
// class-wide engine::Event that a panel joins on show (Add, keeping the token) and leaves on
// hide (Remove). Raised on the main thread only.
//
// Every request of the flow ends in exactly one of them: a check ends in OnUpdateReady,
// OnNeedInstallNewClient, OnUpdateFinished or OnUpdateFailed; a patch in OnUpdateFinished or
// OnUpdateFailed; a package download in the installer or OnUpdateFailed; a notice fetch in
// OnNoticeTXT or OnNoticeFailed. LoginMgr::LastFailure() tells which request failed.
#pragma once

#include <string>

#include "engine/Event.h"

class UpdateEvent {
 public:
  // A patch is needed and its size is known (LoginMgr::UpdateBytes).
  static inline engine::Event<> OnUpdateReady{"LoginEvent.OnUpdateReady"};
  // The client is current, or a patch has been applied.
  static inline engine::Event<> OnUpdateFinished{"LoginEvent.OnUpdateFinished"};
  // The version file, the package table, a size request, the patch or the package download
  // failed; the panel speaks the failure and a double tap retries (LoginMgr::VerifyVersion).
  static inline engine::Event<> OnUpdateFailed{"LoginEvent.OnUpdateFailed"};
  // A new client package is needed; its address and size are known (size -1: not reported).
  static inline engine::Event<> OnNeedInstallNewClient{"LoginEvent.OnNeedInstallNewClient"};
  // The login notice text (empty when there is no notice).
  static inline engine::Event<const std::string&> OnNoticeTXT{"LoginEvent.OnNoticeTXT"};
  // The notice could not be fetched; a double tap retries (LoginMgr::GetNoticeTTS).
  static inline engine::Event<> OnNoticeFailed{"LoginEvent.OnNoticeFailed"};

  // Empties every list (tests).
  static void Reset();
};
