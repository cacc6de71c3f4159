#include "engine/AndroidHost.h"

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SpeechEngine.h"

namespace engine {

namespace {
std::unique_ptr<AndroidHost>& Current() {
  static std::unique_ptr<AndroidHost> host;
  return host;
}

template <class T>
T ArgOr(const std::vector<HostArg>& args, std::size_t i, T fallback) {
  if (i < args.size())
    if (const T* v = std::get_if<T>(&args[i])) return *v;
  return fallback;
}

// The permit pages' query keys of their two fields, and the method that opens a page when it
// is not its own.
struct PageForm {
  const char* method;
  const char* firstKey;
  const char* secondKey;
  const char* openedBy;
};
constexpr PageForm kPageForms[] = {
    {"PermitLogin", "account", "ticket", "PermitLogin"},
    {"PermitVerity", "targetAccount", "checkToken", "PermitLogin"},
};
const PageForm* FormOf(const std::string& method) {
  for (const PageForm& f : kPageForms)
    if (method == f.method) return &f;
  return nullptr;
}

const char kSpeechClass[] = "com.brivant.oskaroquib.QuibTextToSpeak";
const char kReceiver[] = "SdkMessager";
}  // namespace

const std::vector<AndroidHost::DialogKind>& AndroidHost::DialogKinds() {
  static const std::vector<DialogKind> kinds = {
      {"InputGiftCode", "GiftCodeInputEnd", "InputGiftCodeCanceled", 1},
      // Server id, role id and phone number.
      {"InputVrenk2Info", "VrenkInfoInputEnd", "InputVrenkInfoCanceled", 3},
      // The name and the identity number.
      {"RealName", "RealNameEnd", "RealNameCanceled", 2},
      {"SearchPlayerByRoleId", "SearchPlayer", "SearchPlayerCanceled", 1},
      {"SetRecommend", "SetRecommend", "SetRecommendCanceled", 1},
      {"ChangePlayerName", "ChangePlayerNameInputEnd", "ChangePlayerNameCanceled", 1},
      {"InputDealPrice", "InputDealPriceEnd", "InputDealPriceCanceled", 1},
      {"InputDiamondNumber", "InputDiamondNumberEnd", "InputDiamondNumberCanceled", 1},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "ChangeFactionNameCanceled", 1},
      // The new password and its repetition.
      {"InputPassword", "PasswordInputEnd", "PasswordInputCanceled", 2},
      {"VerifyPassword", "VerifyPasswordInputEnd", "VerifyPasswordInputCanceled", 1},
      {"InputMailBox", "MailBoxInputEnd", "MailBoxCanceled", 1},
      {"InputMailBoxCaptcha", "MailBoxCaptchaInputEnd", "MailBoxCaptchaCanceled", 1},
      {"InputQoRN", "QoRNInputEnd", "QoRNInputCanceled", 1},
      {"InputQoRNCaptcha", "QoRNCaptchaInputEnd", "QoRNCaptchaInputCanceled", 1},
      // The desktop SMS kit's two pages: the phone number, then the code sent to it.
      {"InputSMSPhone", "SMSPhoneInputEnd", "SMSPhoneInputCanceled", 1},
      {"InputSMSCode", "SMSCodeInputEnd", "SMSCodeInputCanceled", 1},
      // The account and the ticket.
      {"PermitLogin", "PermitLogin", "PermitLoginBack", 2, true},
      // The target account and its check token.
      {"PermitVerity", "PermitVerity", "PermitLoginBack", 2, true},
  };
  return kinds;
}

std::string AndroidHost::PermitPageAnswer(const std::string& page, const std::string& fields,
                                          const std::string& firstKey,
                                          const std::string& secondKey) {
  const auto tilde = fields.find('~');
  const std::string account = fields.substr(0, tilde);
  const std::string ticket = tilde == std::string::npos ? "" : fields.substr(tilde + 1);
  std::string address = page.substr(0, page.find('#'));
  const auto query = address.find('?');
  if (query == std::string::npos)
    address += '?';
  else if (query + 1 < address.size() && address.back() != '&')
    address += '&';
  return address + firstKey + "=" + Http::UrlEncode(account) + "&" + secondKey + "=" +
         Http::UrlEncode(ticket);
}

std::string AndroidHost::OpenedBy(const std::string& method) {
  const PageForm* form = FormOf(method);
  return form ? form->openedBy : method;
}

const AndroidHost::DialogKind& AndroidHost::KindOpened(const DialogKind& kind,
                                                       const std::vector<HostArg>& args) const {
  const std::string address = ArgOr<std::string>(args, 0, "");
  if (mVerityPage.empty() || address.rfind(mVerityPage, 0) != 0) return kind;
  for (const auto& k : DialogKinds())
    if (k.method != kind.method && OpenedBy(k.method) == kind.method) return k;
  return kind;
}

const AndroidHost::DialogKind* AndroidHost::FindDialogKind(const std::string& method) {
  for (const auto& k : DialogKinds())
    if (k.method == method) return &k;
  return nullptr;
}

AndroidHost::AndroidHost() {
  for (const DialogKind& kind : DialogKinds()) {
    std::vector<std::string> answers = {kind.entered, kind.cancelled};
    // The permit page also ends on the permit account change's own answer.
    if (kind.permitPage) answers.push_back("PermitVerity");
    // A page opened through another page's method is that method's request.
    ExpectAnswers(OpenedBy(kind.method), answers);
  }
}

AndroidHost& AndroidHost::Instance() {
  auto& h = Current();
  if (!h) h = std::make_unique<AndroidHost>();
  return *h;
}

void AndroidHost::Reset() {
  Current().reset();
}
const engine::Resets::Entry kResetEntry("AndroidHost", engine::Resets::kEngine,
                                        &AndroidHost::Reset);

void AndroidHost::DefineClass(const std::string& className, Factory factory) {
  mClasses[className] = std::move(factory);
}

std::shared_ptr<HostObject> AndroidHost::NewObject(const std::string& className) {
  auto it = mClasses.find(className);
  if (it == mClasses.end()) {
    Log::Error("[AndroidHost.NewObject] no host class " + className);
    return nullptr;
  }
  return it->second();
}

HostResult AndroidHost::Call(const std::shared_ptr<HostObject>& object, const std::string& method,
                             const std::vector<HostArg>& args) {
  if (!object) {
    // Normal on the desktop until the platform layer has fetched the activity: said once per
    // method, as a message.
    if (mNoObjectTold.insert(method).second)
      Log::Info("[AndroidHost.Call] no host object for " + method);
    return {};
  }
  mCalls.push_back({object->ClassName(), method, args});
  auto it = object->mMethods.find(method);
  if (it == object->mMethods.end()) {
    Log::Error("[AndroidHost.Call] " + object->ClassName() + " has no method " + method);
    return {};
  }
  // Pending before the method runs: a host that answers at once queues an answer to it.
  if (mPending.count(method) != 0) ++mPending[method];
  auto fn = it->second;  // the method may redefine itself
  return fn(args);
}

int AndroidHost::CallInt(const std::shared_ptr<HostObject>& object, const std::string& method,
                         const std::vector<HostArg>& args) {
  HostResult r = Call(object, method, args);
  if (const int* v = std::get_if<int>(&r)) return *v;
  return 0;
}

bool AndroidHost::CallBool(const std::shared_ptr<HostObject>& object, const std::string& method,
                           const std::vector<HostArg>& args) {
  HostResult r = Call(object, method, args);
  if (const bool* v = std::get_if<bool>(&r)) return *v;
  return false;
}

std::string AndroidHost::CallString(const std::shared_ptr<HostObject>& object,
                                    const std::string& method, const std::vector<HostArg>& args) {
  HostResult r = Call(object, method, args);
  if (const std::string* v = std::get_if<std::string>(&r)) return *v;
  return {};
}

void AndroidHost::RegisterReceiverMethod(const std::string& receiver, const std::string& method,
                                         ReceiverMethod fn) {
  mReceivers[receiver][method] = std::move(fn);
}

void AndroidHost::UnregisterReceiverMethod(const std::string& receiver, const std::string& method) {
  auto it = mReceivers.find(receiver);
  if (it != mReceivers.end()) it->second.erase(method);
}

void AndroidHost::ExpectAnswers(const std::string& request,
                                const std::vector<std::string>& answers) {
  mPending.emplace(request, 0);
  for (const std::string& answer : answers) mRequestOf[answer] = request;
}

std::string AndroidHost::RequestOf(const std::string& answer) const {
  auto it = mRequestOf.find(answer);
  return it == mRequestOf.end() ? std::string() : it->second;
}

int AndroidHost::Pending(const std::string& request) const {
  auto it = mPending.find(request);
  return it == mPending.end() ? 0 : it->second;
}

void AndroidHost::AnswerRequest(const std::string& request, const std::string& answer,
                                const std::string& arg) {
  if (mPending.count(request) != 0) ++mPending[request];
  SendMessage(kReceiver, answer, arg);
}

bool AndroidHost::TakePending(const std::string& method) {
  auto request = mRequestOf.find(method);
  if (request == mRequestOf.end()) return true;
  int& pending = mPending[request->second];
  if (pending <= 0) {
    Log::Warning("[AndroidHost.Pump] " + method + " answers no pending " + request->second +
                 ": dropped");
    return false;
  }
  --pending;
  return true;
}

void AndroidHost::SendMessage(const std::string& receiver, const std::string& method,
                              const std::string& arg) {
  mQueue.push_back({receiver, method, arg});
}

void AndroidHost::Pump() {
  if (mQueue.empty()) return;  // most frames: the queue keeps its memory for the next message
  auto queue = std::move(mQueue);
  mQueue.clear();
  for (const auto& m : queue) {
    if (m.receiver == kReceiver && !TakePending(m.method)) continue;
    auto r = mReceivers.find(m.receiver);
    if (r == mReceivers.end()) {
      Log::Warning("[AndroidHost.Pump] no receiver " + m.receiver + " for " + m.method);
      continue;
    }
    auto fn = r->second.find(m.method);
    if (fn == r->second.end()) {
      Log::Warning("[AndroidHost.Pump] " + m.receiver + " has no method " + m.method);
      continue;
    }
    auto call = fn->second;  // the handler may unregister itself
    call(m.arg);
  }
}

void AndroidHost::ScriptDialog(const std::string& method, DialogAnswer answer) {
  mScripted[method].push_back(std::move(answer));
}

std::size_t AndroidHost::ScriptedDialogs() const {
  std::size_t n = 0;
  for (const auto& [method, answers] : mScripted) n += answers.size();
  return n;
}

void AndroidHost::SetDialogPrompter(DialogPrompter prompter) {
  mPrompter = std::move(prompter);
  // A dialog the removed prompter was showing has nobody left to answer it.
  if (!mPrompter && mOpenDialog) CancelDialog();
}

void AndroidHost::Answer(const DialogKind& kind, const std::vector<HostArg>& args,
                         const DialogAnswer& answer) {
  std::string text = answer.entered ? answer.text : std::string();
  if (kind.permitPage) {
    const std::string page = ArgOr<std::string>(args, 0, "");
    const PageForm* form = FormOf(kind.method);
    text = !answer.entered ? page
           : form          ? PermitPageAnswer(page, answer.text, form->firstKey, form->secondKey)
                           : PermitPageAnswer(page, answer.text);
  }
  SendMessage(kReceiver, answer.entered ? kind.entered : kind.cancelled, text);
}

bool AndroidHost::AnswerDialog(const std::string& text) {
  if (!mOpenDialog) return false;
  Dialog dialog = std::move(*mOpenDialog);
  mOpenDialog.reset();
  Answer(dialog.kind, dialog.args, DialogAnswer::Enter(text));
  return true;
}

bool AndroidHost::CancelDialog() {
  if (!mOpenDialog) return false;
  Dialog dialog = std::move(*mOpenDialog);
  mOpenDialog.reset();
  Answer(dialog.kind, dialog.args, DialogAnswer::Cancel());
  return true;
}

void AndroidHost::OnDialog(const DialogKind& kind, const std::vector<HostArg>& args) {
  auto scripted = mScripted.find(kind.method);
  if (scripted != mScripted.end() && !scripted->second.empty()) {
    DialogAnswer answer = std::move(scripted->second.front());
    scripted->second.erase(scripted->second.begin());
    if (scripted->second.empty()) mScripted.erase(scripted);
    Answer(kind, args, answer);
    return;
  }
  if (!mPrompter) {
    if (kind.permitPage)
      Log::Info(
          "[AndroidHost.PermitLogin] nobody can log in on the permit page on this host, "
          "answered " +
          kind.cancelled);
    else
      Log::Info("[AndroidHost.Dialog] " + kind.method +
                ": nobody answers dialogs on this host, cancelled");
    Answer(kind, args, DialogAnswer::Cancel());
    return;
  }
  if (mOpenDialog) {
    Log::Info("[AndroidHost.Dialog] " + mOpenDialog->kind.method + " cancelled: " + kind.method +
              " opened over it");
    CancelDialog();
  }
  mOpenDialog = Dialog{kind, args};
  auto prompter = mPrompter;  // the prompter may replace itself
  prompter(*mOpenDialog);
}

void AndroidHost::InstallDesktopHost() {
  // The activity: every method the client calls answers with a neutral result; the calls are
  // recorded. Input dialogs are answered as the header says.
  auto activity = std::make_shared<HostObject>("DesktopActivity");
  for (const char* name : {"OpenBarrier",
                           "CloseBarrier",
                           "TTSSetStereoVolume",
                           "SetTTSOptimLevel",
                           "WXLogin",
                           "WXPay",
                           "AlipaySubmitOrder",
                           "InstallAllApk",
                           "InstallAllApk1",
                           "GoApk",
                           "Login",
                           "Logout",
                           "ShowUserCenter",
                           "SwitchAccount",
                           "ShowPlatformToolbar",
                           "HidePlatformToolbar",
                           "ShowPausePage",
                           "ShowExitPage",
                           "AntiAddiction",
                           "RealNameRegist",
                           "ClickBack",
                           "SubmitUserInfo",
                           "JumpToWX",
                           "SetUserName",
                           "SetUserId",
                           "SetAccessToken",
                           "SetNotifyUri",
                           "SetBalance",
                           "SetVipLevel",
                           "SetRoleLevel",
                           "SetUnionName",
                           "SetRoleName",
                           "SetRoleId",
                           "SetServerName",
                           "SetServerId",
                           "Log",
                           "OnRegisterSuccess",
                           "OnLoginSuccess",
                           "OnPaySuccess",
                           "ShowPayView",
                           "ShowOppoPayView"}) {
    activity->Define(name, [](const std::vector<HostArg>&) { return HostResult{}; });
  }
  for (const DialogKind& kind : DialogKinds()) {
    if (OpenedBy(kind.method) != kind.method) continue;
    activity->Define(kind.method, [this, &kind](const std::vector<HostArg>& args) {
      OnDialog(KindOpened(kind, args), args);
      return HostResult{};
    });
  }
  for (const char* name : {"IsWXAppInstalled", "CheckAlreadyAPK", "IsLoginned", "IsReady"})
    activity->Define(name, [](const std::vector<HostArg>&) { return HostResult{false}; });
  activity->Define("TTSResume", [](const std::vector<HostArg>&) { return HostResult{0}; });
  activity->Define("GetTTSVolume",
                   [this](const std::vector<HostArg>&) { return HostResult{mTTSVolume}; });
  mActivity = activity;

  // The speech class, served by the installed speech engine.
  DefineClass(kSpeechClass, [this]() {
    auto speech = std::make_shared<HostObject>(kSpeechClass);
    auto& engine = SpeechEngine::Get();
    engine.SetListener(
        {[this](const std::string& id) { SendMessage(kReceiver, "OnSpeechFinish", id); },
         [this](const std::string& id, int percent) {
           SendMessage(kReceiver, "OnSpeechProgressChanged", id + "_" + std::to_string(percent));
         }});
    speech->Define("Init", [](const std::vector<HostArg>& a) {
      SpeechEngine::Get().Init(ArgOr<std::string>(a, 0, ""), ArgOr<int>(a, 1, 5),
                               ArgOr<int>(a, 2, 0));
      return HostResult{};
    });
    speech->Define("SpeakTextQuib", [](const std::vector<HostArg>& a) {
      SpeechEngine::Get().Speak(ArgOr<std::string>(a, 0, ""), ArgOr<std::string>(a, 1, ""));
      return HostResult{};
    });
    speech->Define("stop", [](const std::vector<HostArg>&) {
      SpeechEngine::Get().Stop();
      return HostResult{};
    });
    speech->Define("shutdown", [](const std::vector<HostArg>&) {
      SpeechEngine::Get().Shutdown();
      return HostResult{};
    });
    speech->Define("SetTTSSpeed", [](const std::vector<HostArg>& a) {
      SpeechEngine::Get().SetSpeed(ArgOr<int>(a, 0, 5));
      return HostResult{};
    });
    speech->Define("SetSpeaker", [](const std::vector<HostArg>& a) {
      SpeechEngine::Get().SetSpeaker(ArgOr<int>(a, 0, 0));
      return HostResult{};
    });
    return speech;
  });
}

}  // namespace engine
