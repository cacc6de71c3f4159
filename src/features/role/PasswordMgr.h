#pragma once
// PasswordMgr: the role's secondary password as the server reports it, the request to set or
// force-reset it, and the answers of the host's two password dialogs.
//
// The server decides everything: whether a password is set (IsPassword), whether the role
// must still prove it (IsVerify: while set, the protected functions of other features stay
// closed and offer the check instead), and the result of every request. The manager keeps the
// flags, raises PasswordEvent with each result for the password panel and, while that panel is
// not showing, speaks the result of a check itself (text 873 passed, 874 wrong).
//
// Host dialogs ("SdkMessager" answers):
//   "PasswordInputEnd"           the new password and its repetition joined by "~": two equal
//                                six-character entries are sent as CPassword (with IsForce);
//                                two six-character entries that differ raise OnPasswordDiff(1),
//                                any other length OnPasswordDiff(2), and so does an answer
//                                without "~" (the repetition is missing); the separator alone
//                                (any one-character answer) is no entry: logged, nothing
//                                sent, and taken as the dialog's cancel
//   "PasswordInputCanceled"      OnCancelInputPassword
//   "VerifyPasswordInputEnd"     the password: sent as CVerifyPassword with IsAmend; empty is
//                                logged, nothing is sent, and it is taken as the cancel
//   "VerifyPasswordInputCanceled" OnCancelVerifyPassword while the panel shows, else text 872
// An answer is taken only while its dialog was asked for (OpenInputPassword,
// OpenVerifyPassword, or ExpectVerifyAnswer for a check that another feature's panel opens);
// any other answer is logged and dropped.
//
// Secrets: the password travels only from the dialog's answer into the request. The server's
// copy of it is thrown away as its messages are decoded (PasswordMsg.h): the manager keeps no
// password, and no log line or speech carries one.
//
// Everything is forgotten at logout and at a change of role (ClearRoleState). Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace password::msg {
struct SPasswordInfo;
struct SPreparePassword;
struct SPassword;
struct SVerifyPassword;
}  // namespace password::msg

class PasswordMgr {
 public:
  static constexpr int TTS_VERIFY_PASSWORD_CANNCEL = 872;
  static constexpr int TTS_VERIFY_PASSWORD_SUCCESS = 873;
  static constexpr int TTS_VERIFY_PASSWORD_NOPASS = 874;
  // The length of a secondary password, in characters.
  static constexpr int kPasswordLength = 6;

  static PasswordMgr& Instance();

  bool IsPassword() const { return isPassword_; }
  bool IsVerify() const { return isVerify_; }
  bool IsForce() const { return isForce_; }
  bool IsAmend() const { return isAmend_; }
  void SetIsForce(bool force) { isForce_ = force; }
  void SetIsAmend(bool amend) { isAmend_ = amend; }

  // Joins the replies' handler lists and the host dialogs' answers (again after a reset).
  void Init();
  // Sends CPreparePassword, awaiting SPreparePassword.
  void PreparePassword(bool isForce);

  // --- The host's dialogs --------------------------------------------------------------------
  // Opens the new-password dialog; its answer is taken.
  void OpenInputPassword();
  // Opens the password check; its answer is taken.
  void OpenVerifyPassword();
  // A check opened by another feature's panel: its answer is taken.
  void ExpectVerifyAnswer() { verifyAsked_ = true; }
  bool InputAsked() const { return inputAsked_; }
  bool VerifyAsked() const { return verifyAsked_; }
  void PasswordInputEnd(const std::string& text);
  void PasswordInputCanceled();
  void VerifyPasswordInputEnd(const std::string& text);
  void VerifyPasswordInputCanceled();

  // --- Replies ---------------------------------------------------------------------------------
  void OnSPasswordInfo(password::msg::SPasswordInfo& msg);
  void OnSPreparePassword(password::msg::SPreparePassword& msg);
  void OnSPassword(password::msg::SPassword& msg);
  void OnSVerifyPassword(password::msg::SVerifyPassword& msg);

  // Forgets the role that left (logout, change of role).
  void ClearRoleState();
  // Back to a fresh instance, nothing joined (tests).
  static void Reset();

 private:
  PasswordMgr() = default;
  void JoinHostCallbacks();

  bool isPassword_ = false;
  bool isVerify_ = false;
  bool isForce_ = false;
  bool isAmend_ = false;
  bool inputAsked_ = false;
  bool verifyAsked_ = false;
  std::vector<std::function<void()>> leave_;
};
