#pragma once
// PermitChangeMgr: moving a permit-bound role to another permit account.
//
// The move runs: the explanation (PermitTipPanel, stage Change) -> the menu (PermitChangePanel)
// whose verify entry opens the host's verification page for the account logged in -> the page's
// answer ("PermitVerity", raised as PermitChangeEvent::OnPermitVerity) -> the notice naming the
// target account, the role and the server (PermitTipPanel, stage Notice) -> CPermitRebinding
// with the check token -> SPermitRebinding: success hides every panel and shows the success
// stage, whose double tap quits the client; a refusal is spoken and the notice stays.
//
// The verification counts only when the page's address carries both a target account and a
// check token, neither empty; an answer of the page while no verification page is open is
// logged and dropped. The verification (the mark, the target account and the check token)
// belongs to the role logged in: it is forgotten at every logout and change of role. The check
// token is a secret: it travels only in CPermitRebinding and is never logged.
//
// Main thread only.

#include <string>

namespace online::msg {
struct SPermitRebinding;
}
namespace ui {
class ViewRegistry;
}

class PermitChangeMgr {
 public:
  static constexpr int TTS_CHANGE_SUCCESS = 10935;
  static constexpr int TTS_DATA_ERROR = 10936;
  static constexpr int TTS_ACCOUNT_NOT_BIND = 10937;
  static constexpr int TTS_NOT_ROLE = 10938;
  static constexpr int TTS_CHANGE_ERROR = 10939;
  static constexpr int TTS_TARGET_HAVE_ROLE = 10940;
  static constexpr int TTS_NET_ERROR = 10941;

  // The host's answer from the verification page.
  static constexpr const char* kVerityAnswer = "PermitVerity";

  static PermitChangeMgr& Ins();
  // Back to a new manager (tests).
  static void Reset();

  // The verification page answered with both keys.
  bool VeritySuccess = false;
  // The target permit account the page named; empty until one arrives.
  std::string OtherPermitAccount;
  // The check token that proves the verification; empty until one arrives. Secret.
  std::string PermitChangeTicket;

  // Makes OnSPermitRebinding the one handler of SPermitRebinding.
  void Init();
  // Sends CPermitRebinding with the check token, awaiting SPermitRebinding.
  void PermitRebinding();
  void OnSPermitRebinding(online::msg::SPermitRebinding& msg);

  // The verification page's address for the permit account logged in: the configured page
  // (cfg::Consts::PERMIT_VERITY_URL) + "account=" + the account, percent-encoded.
  static std::string VerityAddress();
  // Asks the host to open the verification page; its answer is awaited from now.
  void OpenVerityPage();
  bool VerityPending() const { return verityPending_; }
  // The page went back without an answer.
  void VerityBack() { verityPending_ = false; }
  // Takes the address the verification page ended on: "targetAccount" sets the target account
  // and "checkToken" the token; true (and VeritySuccess set) when both came and neither is
  // empty. An address that falls short changes nothing.
  bool Verity(const std::string& address);

  // Forgets the verification (logout, change of role).
  void ClearRoleState();

 private:
  bool verityPending_ = false;
};

namespace login {

// Joins the host's "PermitVerity" answer: accepted while the verification page is open and
// raised as PermitChangeEvent::OnPermitVerity, else logged and dropped.
void JoinPermitChangeHostAnswers();
// The module row of the permit change: its panels, its manager's start, its per-role state.
void RegisterPermitChangeViews(ui::ViewRegistry& views);
void PermitChangeInit();
void PermitChangeClearRoleState();

}  // namespace login
