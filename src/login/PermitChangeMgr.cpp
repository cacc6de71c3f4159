/*
 * Carries a role's move to another permit account from the host page's answer to the server's
 * reply. The page's address comes in through a host receiver, which raises it as an event only
 * while a page is pending; Verity then turns it into a target account and a token. PermitRebinding
 * sends that token, and OnSPermitRebinding either drops the verification and shows the success
 * stage or speaks the refusal. PermitChangeInit joins both the message handler and the host
 * receiver.
 */
#include "login/PermitChangeMgr.h"

#include <optional>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PageQuery.h"
#include "login/PermitChangeEvent.h"
#include "login/PermitChangePanel.h"
#include "login/PermitTipPanel.h"
#include "login/PlatformMgr.h"
#include "net/OnlineMsg.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

using online::msg::CPermitRebinding;
using online::msg::SPermitRebinding;

PermitChangeMgr& PermitChangeMgr::Ins() {
  static PermitChangeMgr ins;
  return ins;
}

// Assigns a new manager over the static one, so references taken from Ins() stay valid and see the
// default state.
void PermitChangeMgr::Reset() {
  Ins() = PermitChangeMgr();
}
const engine::Resets::Entry kResetEntry("PermitChangeMgr", engine::Resets::kLogin,
                                        &PermitChangeMgr::Reset);

void PermitChangeMgr::Init() {
  SPermitRebinding::handler.Set([](SPermitRebinding& m) { Ins().OnSPermitRebinding(m); });
}

void PermitChangeMgr::PermitRebinding() {
  CPermitRebinding req;
  req.token = PermitChangeTicket;
  OnlineMgr::Ins().Send<SPermitRebinding>(req);
  // Empties only the request's copy. The member keeps the token, so after a refusal another double
  // tap on the notice can send it again.
  req.token.clear();
}

void PermitChangeMgr::OnSPermitRebinding(SPermitRebinding& msg) {
  if (msg.code == SPermitRebinding::SUCCESS) {
    // The role has moved: the token is spent.
    ClearRoleState();
    ViewManager& views = ViewManager::GetInstance();
    // Hiding comes first: in the other order the success panel would be hidden with the rest.
    views.HideAll();
    views.ShowView(PermitTipPanel::kName, -1, static_cast<int>(PermitTipPanel::Stage::Success));
    return;
  }
  // The code serves below as an offset from TTS_CHANGE_SUCCESS, so one outside the refusal range
  // would pick an unrelated text. A code of 1 gives 10935 + 1 = 10936, TTS_DATA_ERROR.
  if (msg.code < SPermitRebinding::DATA_ERROR || msg.code > SPermitRebinding::NET_ERROR) {
    engine::Log::Warning("[PermitChangeMgr.OnSPermitRebinding] unknown code " +
                         std::to_string(msg.code));
    return;
  }
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(Utils::GetTTSText(TTS_CHANGE_SUCCESS + msg.code),
                   engine::SpeechPriority::Normal);
}

std::string PermitChangeMgr::VerityAddress() {
  return cfg::Consts::PERMIT_VERITY_URL +
         "account=" + engine::Http::UrlEncode(AuthMgr::Ins().PermitAccount);
}

void PermitChangeMgr::OpenVerityPage() {
  // Marked before the host is asked, so an answer arriving during the call is not dropped as
  // unexpected.
  verityPending_ = true;
  // The desktop host stands in for the page: it tells the verification page by its address.
  engine::AndroidHost::Instance().SetPermitVerityPage(cfg::Consts::PERMIT_VERITY_URL);
  PlatformMgr::Instance().PermitLogin(VerityAddress());
}

bool PermitChangeMgr::Verity(const std::string& address) {
  const std::optional<login::QueryPairs> query = login::PageQuery(address);
  if (!query) return false;
  std::string account, ticket;
  // The values gather in locals, so a failed address leaves an earlier verification whole. When a
  // key is repeated its last value wins: checkToken "a" followed by an empty checkToken ends empty
  // and fails.
  for (const auto& [key, value] : *query) {
    if (key == "targetAccount")
      account = value;
    else if (key == "checkToken")
      ticket = value;
  }
  if (account.empty() || ticket.empty()) return false;
  VeritySuccess = true;
  OtherPermitAccount = std::move(account);
  PermitChangeTicket = std::move(ticket);
  return true;
}

void PermitChangeMgr::ClearRoleState() {
  VeritySuccess = false;
  OtherPermitAccount.clear();
  PermitChangeTicket.clear();
  // Without this, a page opened for the previous role could still answer for the next one.
  verityPending_ = false;
}

namespace login {

void JoinPermitChangeHostAnswers() {
  engine::AndroidHost::Instance().RegisterReceiverMethod(
      PlatformMgr::MessagerName, PermitChangeMgr::kVerityAnswer, [](const std::string& address) {
        PermitChangeMgr& mgr = PermitChangeMgr::Ins();
        if (!mgr.VerityPending()) {
          engine::Log::Warning("[SdkMessager.PermitVerity] no verification page is open: dropped");
          return;
        }
        // Cleared before the event is raised: one opening accepts one answer, and a listener that
        // opens the page again keeps its new mark.
        mgr.VerityBack();
        PermitChangeEvent::OnPermitVerity.Raise(address);
      });
}

void RegisterPermitChangeViews(ui::ViewRegistry& views) {
  views.AddView<PermitTipPanel>();
  views.AddView<PermitChangePanel>();
}

void PermitChangeInit() {
  PermitChangeMgr::Ins().Init();
  JoinPermitChangeHostAnswers();
}

void PermitChangeClearRoleState() {
  PermitChangeMgr::Ins().ClearRoleState();
}

}  // namespace login
