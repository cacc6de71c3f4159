/*
 * Defines the shared event lists of the Qorn account binding and registers their common reset with
 * the login group.
 */
#include "login/QornEvent.h"

engine::Event<> QornEvent::OnAccountBind{"QornEvent.OnAccountBind"};
engine::Event<> QornEvent::OnAccountBindFailed{"QornEvent.OnAccountBindFailed"};
engine::Event<> QornEvent::OnCancelAccountBind{"QornEvent.OnCancelAccountBind"};
engine::Event<const std::string&> QornEvent::OnGetAccountBindCaptcha{
    "QornEvent.OnGetAccountBindCaptcha"};
engine::Event<> QornEvent::OnQoRNInputCanceled{"QornEvent.OnQoRNInputCanceled"};
engine::Event<> QornEvent::OnQoRNCaptchaInputCanceled{"QornEvent.OnQoRNCaptchaInputCanceled"};

// Drops the listeners but keeps the event objects. A new event needs its own line here, or its
// listeners survive a reset.
void QornEvent::Reset() {
  OnAccountBind.Clear();
  OnAccountBindFailed.Clear();
  OnCancelAccountBind.Clear();
  OnGetAccountBindCaptcha.Clear();
  OnQoRNInputCanceled.Clear();
  OnQoRNCaptchaInputCanceled.Clear();
}

// Defined after the events, so they are constructed before the reset is registered.
const engine::Resets::Entry kQornEventResetEntry{"QornEvent", engine::Resets::kLogin,
                                                 &QornEvent::Reset};
