#pragma once
// RealNameMgr: what the server says of the player's real-name registration and play-time
// limits, and the real-name step that follows a finished login.
//
// The server decides everything: whether the account is registered (SMyRealName, at login),
// the result of a registration (SRealName), whether a minor may play now (SRealNameTime), the
// identity a minor registered with (SNonageReal) and the month's spending (SMonthRecharge).
// The manager keeps what it said, raises RoleEvent::OnRealName with every result, and opens
// RealNamePanel when registration is missing, when a minor logs in, or when the server stops
// play.
//
// Every account this client logs in counts as overseas once SMyRealName has arrived (its
// isoverseas flag is not read): the step then goes on at once. Before that message the step
// goes by the registration status and age.
//
// The real-name step (ProcessSmrz) ends, in every branch that shows no panel, with the login
// notice at the front of the pop-up queue (ProcessSmrzEnterPlot: with the opening plot
// instead); a branch that shows the panel leaves that to the panel (ContinueAfterPanel). A
// status the client does not know (or none, when the server never said) is logged and the step
// goes on as for a registered adult.
//
// The host's real-name dialog answers "RealNameEnd" (the name and identity number in one
// text) and "RealNameCanceled" on the receiver "SdkMessager"; an answer is taken only while
// a dialog is open (opened here, or by the settings panel, which is then showing), otherwise it
// is logged and dropped. A one-character answer is no entry: the dialog opens again. An entry
// is sent as CRealName; the panel waits for its result with a deadline of its own (a request
// is therefore sent without the connection's awaited-reply wait, whose give-up would close the
// panel under the player).
//
// Privacy: the name and identity number (the dialog's text, SNonageReal's fields) never reach
// a log line; the ones the server sent back are forgotten as soon as CNonageReal has carried
// them back. Everything is forgotten at logout and at a change of role (ClearRoleState).
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vrenkinfo::msg {
struct SRealName;
struct SMyRealName;
struct SRealNameTime;
struct SNonageReal;
struct SMonthRecharge;
}  // namespace vrenkinfo::msg

class RealNameMgr {
 public:
  // The registration status of SMyRealName.
  static constexpr int kStatusVerifying = 1;
  static constexpr int kStatusNotRegistered = 2;
  static constexpr int kStatusRegistered = 3;
  // The age from which play and spending are not limited.
  static constexpr int kAdultAge = 18;

  static RealNameMgr& Instance();

  // --- What the server said ------------------------------------------------------------------
  int CanRealName = 0;
  int RealStatus = 0;
  int Age = 0;
  bool Overseas = false;
  std::string RealName;
  std::string IdCard;
  int MonthRecharge = 0;
  bool IsCanPlay = false;

  void Init();
  void OnSRealName(vrenkinfo::msg::SRealName& msg);
  void OnSMyRealName(vrenkinfo::msg::SMyRealName& msg);
  void OnSRealNameTime(vrenkinfo::msg::SRealNameTime& msg);
  void OnSNonageReal(vrenkinfo::msg::SNonageReal& msg);
  void OnSMonthRecharge(vrenkinfo::msg::SMonthRecharge& msg);
  // Sends CNonageReal with both values; its result comes as SRealName. The identity the server
  // sent back is forgotten once it has been sent.
  void NonageReal(const std::string& name, const std::string& idcard);

  // --- The real-name step after login --------------------------------------------------------
  void ProcessSmrz();
  void ProcessSmrzEnterPlot();
  // After the panel: the login notice, or the opening plot when it is the current plot.
  void ContinueAfterPanel();

  // --- The host's dialog and the wait for a result -------------------------------------------
  // Opens the host's real-name dialog; its answer is taken.
  void OpenRealNameDialog();
  bool IsDialogOpen() const { return dialogOpen_; }
  // The host's answers.
  void RealNameEnd(const std::string& text);
  void RealNameCanceled();
  // A request (CRealName, CNonageReal) waits for its SRealName; since when (real time).
  bool IsAwaitingResult() const { return awaitedSince_.has_value(); }
  double ResultAwaitedSince() const { return awaitedSince_.value_or(0); }
  // The result did not come in time: logged, and no longer awaited.
  void GiveUpResult();

  // Forgets the role that left (logout, change of role).
  void ClearRoleState();
  // Back to a fresh instance (tests).
  static void Reset();

 private:
  RealNameMgr() = default;
  void Process(bool enterPlot, const char* caller);
  void QueueLoginNotice();
  void EnterCurrentPlot();
  void ShowPanel(int param);
  void SendAwaitingResult(const char* what, const std::function<void()>& send);
  void JoinHostCallbacks();

  bool dialogOpen_ = false;
  std::optional<double> awaitedSince_;
  std::vector<std::function<void()>> leave_;
};
