// AndroidHost: the application's host side, called by method name.
//
// The client calls methods of host objects by name with a short list of arguments (text, int,
// float, bool) and reads at most one result (int, bool or text). Host objects are the current
// activity and objects the client constructs by host class name. The host answers later by
// calling a method of a named receiver object with one text argument (or none); those answers
// are queued and delivered on the main thread by Pump, which the frame loop calls.
//
// On the desktop the host is in-process: DesktopHost() builds the activity (its methods answer
// with neutral results and are recorded) and the speech class, whose methods are served by the
// installed SpeechEngine: "Init", "SpeakTextQuib", "stop", "shutdown", "SetTTSSpeed",
// "SetSpeaker"; its reports come back as "OnSpeechFinish" (utterance id) and
// "OnSpeechProgressChanged" (utterance id + "_" + percent) to the receiver "SdkMessager".
//
// The activity's input dialogs ("InputMailBox", "InputGiftCode", ...: DialogKinds()) are
// answered with exactly one of their two callbacks, entered text or cancelled, to "SdkMessager":
// by the next scripted answer for that method when a test queued one (ScriptDialog), else by
// the dialog prompter when one is installed (the terminal host asks the player and answers
// through AnswerDialog / CancelDialog), else cancelled at once with a log line. The entered text
// never reaches a log line. A dialog opened while another is open cancels the earlier one.
//
// The permit login page ("PermitLogin" with the page's address) is answered the same way, as a
// form of two fields, the account and the ticket that the page would ask for: entered, it
// answers "PermitLogin" with the page's address carrying them as the query parameters
// "account" and "ticket" (PermitPageAnswer), the address the page ends on after a login;
// cancelled, and where nobody answers (with its own log line), "PermitLoginBack" with the
// page's address. Neither address reaches a log line.
//
// Requests and their answers: a request is a host method whose result comes back later as one of
// its answers (every input dialog and the permit page above; others are declared with
// ExpectAnswers, such as the store's purchase). Each call of a request marks it pending; its
// answer is delivered only while one is pending and uses it up. An answer nobody asked for is
// logged ("[AndroidHost.Pump] <answer> answers no pending <request>: dropped") and dropped, so a
// stray or repeated answer never reaches the code that waits for a real one.
//
// The permit verification page opens through the same method "PermitLogin"; the host tells it
// by its address, which begins with the verification page's (SetPermitVerityPage). It is
// answered as a form of the target account and its check token: entered, "PermitVerity" with
// the page's address carrying them as "targetAccount" and "checkToken"; cancelled, and where
// nobody answers, "PermitLoginBack" with the page's address.
//
// Calling an unknown method logs "[AndroidHost.Call] ..." and returns an empty result; a call
// without an object (no activity yet) is logged once per method as a message. A message
// to a receiver or method nobody registered is logged and dropped. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, int, float, bool>;
using HostResult = std::variant<std::monostate, int, bool, std::string>;

class HostObject {
 public:
  using Method = std::function<HostResult(const std::vector<HostArg>& args)>;

  explicit HostObject(std::string className) : mClassName(std::move(className)) {}
  const std::string& ClassName() const { return mClassName; }
  void Define(const std::string& method, Method fn) { mMethods[method] = std::move(fn); }
  bool Has(const std::string& method) const { return mMethods.count(method) > 0; }

 private:
  friend class AndroidHost;
  std::string mClassName;
  std::map<std::string, Method> mMethods;
};

class AndroidHost {
 public:
  struct CallRecord {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
  };
  using ReceiverMethod = std::function<void(const std::string& arg)>;
  using Factory = std::function<std::shared_ptr<HostObject>()>;

  // An input dialog of the activity and its two answer callbacks. A dialog of several fields
  // answers them joined by "~".
  struct DialogKind {
    std::string method;
    std::string entered;
    std::string cancelled;
    int fields = 1;
    // The permit login page rather than a dialog: its answers are addresses (see above).
    bool permitPage = false;
  };
  // One opened dialog: its kind and the arguments it was opened with.
  struct Dialog {
    DialogKind kind;
    std::vector<HostArg> args;
  };
  struct DialogAnswer {
    bool entered = false;
    std::string text;
    static DialogAnswer Enter(std::string text) { return {true, std::move(text)}; }
    static DialogAnswer Cancel() { return {}; }
  };
  using DialogPrompter = std::function<void(const Dialog& dialog)>;

  // Every input dialog of the desktop activity, the permit pages last.
  static const std::vector<DialogKind>& DialogKinds();
  // The address the permit login page at `page` ends on after a login with the fields
  // "account~ticket" (split at the first "~"; without one, all of it is the account and the
  // ticket is empty): the page's address without its fragment, then "?" (or "&" after a query
  // of its own) "account=" + the account + "&ticket=" + the ticket, both percent-encoded. The
  // verification page names its fields with its own keys.
  static std::string PermitPageAnswer(const std::string& page, const std::string& fields,
                                      const std::string& firstKey = "account",
                                      const std::string& secondKey = "ticket");
  // The activity method that opens the dialog `method`: its own name, except for the
  // verification page, which opens through "PermitLogin".
  static std::string OpenedBy(const std::string& method);
  // The kind of `method`, null when it is not an input dialog.
  static const DialogKind* FindDialogKind(const std::string& method);

  AndroidHost();

  static AndroidHost& Instance();
  // Back to an empty host: no classes, no activity, no receivers, no records (tests).
  static void Reset();

  // --- Host objects ---
  void DefineClass(const std::string& className, Factory factory);
  // Constructs a host object by class name; null (and a log line) for an unknown class.
  std::shared_ptr<HostObject> NewObject(const std::string& className);
  void SetActivity(std::shared_ptr<HostObject> activity) { mActivity = std::move(activity); }
  std::shared_ptr<HostObject> CurrentActivity() const { return mActivity; }

  HostResult Call(const std::shared_ptr<HostObject>& object, const std::string& method,
                  const std::vector<HostArg>& args = {});
  int CallInt(const std::shared_ptr<HostObject>& object, const std::string& method,
              const std::vector<HostArg>& args = {});
  bool CallBool(const std::shared_ptr<HostObject>& object, const std::string& method,
                const std::vector<HostArg>& args = {});
  std::string CallString(const std::shared_ptr<HostObject>& object, const std::string& method,
                         const std::vector<HostArg>& args = {});

  // Every call made, in order (tests).
  const std::vector<CallRecord>& Calls() const { return mCalls; }
  void ClearCalls() { mCalls.clear(); }

  // --- Answers to receivers ---
  void RegisterReceiverMethod(const std::string& receiver, const std::string& method,
                              ReceiverMethod fn);
  void UnregisterReceiverMethod(const std::string& receiver, const std::string& method);
  // Calls of `request` are answered later by one of `answers` (kept across receiver changes).
  void ExpectAnswers(const std::string& request, const std::vector<std::string>& answers);
  // The request `answer` belongs to; empty when the answer needs no request.
  std::string RequestOf(const std::string& answer) const;
  // How many calls of `request` wait for their answer.
  int Pending(const std::string& request) const;
  // As a host answers a request the client made: marks `request` pending as its call would, then
  // queues the answer (tests: an answer without the dialog or purchase that asks for it).
  void AnswerRequest(const std::string& request, const std::string& answer,
                     const std::string& arg = {});
  // Queues a call of receiver.method(arg) for the next Pump (the host calls this).
  void SendMessage(const std::string& receiver, const std::string& method,
                   const std::string& arg = {});
  // Delivers queued answers, in order. Answers queued while delivering wait for the next Pump.
  void Pump();
  std::size_t PendingMessages() const { return mQueue.size(); }

  // Installs the in-process desktop host: the activity and the speech class. Speech calls go
  // to SpeechEngine::Get(), whose reports are sent to "SdkMessager".
  void InstallDesktopHost();
  // --- Answers of the desktop activity's input dialogs ---
  // Queues the answer the next call of dialog `method` gets (tests); answers go in order.
  void ScriptDialog(const std::string& method, DialogAnswer answer);
  std::size_t ScriptedDialogs() const;
  // Installs (or, with null, removes) the prompter that shows a dialog to the player.
  void SetDialogPrompter(DialogPrompter prompter);
  bool HasDialogPrompter() const { return static_cast<bool>(mPrompter); }
  // The dialog the prompter shows; null when none is open.
  const Dialog* OpenDialog() const { return mOpenDialog ? &*mOpenDialog : nullptr; }
  // Answers the open dialog (false when none is open).
  bool AnswerDialog(const std::string& text);
  bool CancelDialog();

  // The address the permit verification page begins with (empty: no page is one).
  void SetPermitVerityPage(std::string prefix) { mVerityPage = std::move(prefix); }

  // The speech volume the desktop activity keeps ("GetTTSVolume").
  int DesktopTTSVolume() const { return mTTSVolume; }

 private:
  std::map<std::string, Factory> mClasses;
  std::shared_ptr<HostObject> mActivity;
  std::vector<CallRecord> mCalls;
  std::set<std::string> mNoObjectTold;  // methods called without an object, logged once each
  std::map<std::string, std::map<std::string, ReceiverMethod>> mReceivers;
  struct Message {
    std::string receiver, method, arg;
  };
  std::vector<Message> mQueue;
  std::map<std::string, std::string> mRequestOf;  // answer -> request
  std::map<std::string, int> mPending;            // request -> calls awaiting an answer
  // False (and the log line) when `method` answers a request that is not pending; else uses the
  // pending request up.
  bool TakePending(const std::string& method);
  int mTTSVolume = 100;
  std::string mVerityPage;
  // The kind that a call of `kind.method` with `args` opens: `kind`, or the kind it opens for
  // the address (the verification page).
  const DialogKind& KindOpened(const DialogKind& kind, const std::vector<HostArg>& args) const;
  void OnDialog(const DialogKind& kind, const std::vector<HostArg>& args);
  void Answer(const DialogKind& kind, const std::vector<HostArg>& args, const DialogAnswer& answer);
  std::map<std::string, std::vector<DialogAnswer>> mScripted;
  DialogPrompter mPrompter;
  std::optional<Dialog> mOpenDialog;
};

}  // namespace engine
