#pragma once
// QornManager: the binding of the game account to an account of the Qorn service. The server
// does the binding; the client asks it to send a code to the Qorn account the player typed,
// then sends the account with the code. The server answers with the bound account, which is
// the binding: empty means not bound.
//
//   SGetAccountBind         QoRNAccount = its account; the binding panel opens over the main
//                           menu (the server sends it of its own accord)
//   GetAccountBindCaptcha   sends CGetAccountBindCaptcha, at most once in 60 s of real time: a
//                           request sooner is refused with text TTS_GAIN_CAPTCHA and sends
//                           nothing; true only when a request was sent
//   SGetAccountBindCaptcha  the server's text for the request (OnGetAccountBindCaptcha)
//   AccountBind             sends CAccountBind
//   SAccountBind            an account: QoRNAccount = it, OnAccountBind; empty: nothing was
//                           bound, QoRNAccount stays, OnAccountBindFailed
//   CancelAccountBind       sends CCancelAccountBind
//   SCancelAccountBind      QoRNAccount = its account, OnCancelAccountBind
//
// Host dialogs ("SdkMessager" answers, joined by JoinQornHostAnswers), each taken only while
// its dialog was opened through OpenInputQoRN / OpenInputQoRNCaptcha (an answer nobody asked
// for is logged and dropped):
//   "QoRNInputEnd"              the typed account: kept as InputAccount (empty: logged)
//   "QoRNInputCanceled"         OnQoRNInputCanceled
//   "QoRNCaptchaInputEnd"       the code: AccountBind(InputAccount, code) (empty code, or no
//                               account typed any more: logged, nothing sent)
//   "QoRNCaptchaInputCanceled"  OnQoRNCaptchaInputCanceled
// The code is never logged.
//
// The bound account, the typed one, the time of the last code request and the open dialogs
// belong to the role: forgotten at logout and at a change of role. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace online::msg {
struct SGetAccountBind;
struct SGetAccountBindCaptcha;
struct SAccountBind;
struct SCancelAccountBind;
}  // namespace online::msg

namespace ui {
class ViewRegistry;
}

class QornManager {
 public:
  static constexpr int TTS_GAIN_CAPTCHA = 10387;
  // Real-time seconds between two code requests.
  static constexpr double kCaptchaSeconds = 60;

  static QornManager& Instance();
  // Back to a fresh instance, nothing joined (tests).
  static void Reset();

  // Joins the four replies' handler lists (again after a reset: the earlier joins are left).
  void Init();

  const std::string& QoRNAccount() const { return mQoRNAccount; }
  bool IsBound() const { return !mQoRNAccount.empty(); }
  double GainTime() const { return mGainTime; }
  const std::string& InputAccount() const { return mInputAccount; }
  void SetInputAccount(const std::string& account) { mInputAccount = account; }

  void GetAccountBind();
  bool GetAccountBindCaptcha(const std::string& account);
  void AccountBind(const std::string& account, const std::string& captcha);
  void CancelAccountBind();

  void OnSGetAccountBind(const online::msg::SGetAccountBind& msg);
  void OnSGetAccountBindCaptcha(const online::msg::SGetAccountBindCaptcha& msg);
  void OnSAccountBind(const online::msg::SAccountBind& msg);
  void OnSCancelAccountBind(const online::msg::SCancelAccountBind& msg);

  // --- The host's dialogs --------------------------------------------------------------------
  void OpenInputQoRN();
  void OpenInputQoRNCaptcha();
  void QoRNInputEnd(const std::string& account);
  void QoRNInputCanceled();
  void QoRNCaptchaInputEnd(const std::string& code);
  void QoRNCaptchaInputCanceled();

  // Forgets the role that left.
  void ClearRoleState();

 private:
  QornManager() = default;

  std::string mQoRNAccount;
  double mGainTime = 0;
  // A request was sent (a real time of 0 is a time like any other).
  bool mGained = false;
  std::string mInputAccount;
  bool mAccountAsked = false;
  bool mCaptchaAsked = false;
  std::vector<std::function<void()>> mLeave;
};

namespace login {
// The host's four answers of the Qorn dialogs, on "SdkMessager".
void JoinQornHostAnswers();
// The module row of the binding: its panel, its manager's start, its per-role state.
void RegisterQornViews(ui::ViewRegistry& views);
void QornInit();
void QornClearRoleState();
}  // namespace login
