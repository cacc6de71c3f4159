#include "login/OnlineMgr.h"

#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/Resets.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/OnlineEvent.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace {

constexpr double kClockSlack = 1e-9;

const char* const kWaitingPanel = "WaitingPanel";
const char* const kLoginPanel = "LoginPanel";
const char* const kPreloginPanel = "PreloginPanel";
const char* const kCreateRolePanel = "CreateRolePanel";
const char* const kReconnectPanel = "ReconnectPanel";
const char* const kMistPanel = "MistPanel";

std::unique_ptr<OnlineMgr>& Instance() {
  // The main-thread queue must outlive the instance: closing its sessions at exit posts there.
  MainThreadChanger::Ins();
  static std::unique_ptr<OnlineMgr> instance;
  return instance;
}

// Serial of the live instance: callbacks posted to the main thread carry the serial of the
// instance that posted them and do nothing once that instance is gone.
std::atomic<std::uint64_t> gLiveSerial{0};
std::uint64_t gNextSerial = 0;

OnlineMgr* Live(std::uint64_t serial) {
  if (gLiveSerial.load() != serial) return nullptr;
  return Instance().get();
}

// --- Panels, by class name through the view registry ----------------------------------------
// A class that never registered has no panel: showing it is answered "not available" by the
// view manager; hiding or destroying it does nothing.

void ShowPanel(const std::string& panel, const std::any& param = {}, bool modal = false) {
  ViewManager::GetInstance().ShowView(panel, -1, param, modal, true);
}

void HidePanel(const std::string& panel) {
  if (ui::ViewType t = ViewManager::Name2Type(panel)) ViewManager::GetInstance().HideView(t);
}

bool IsShown(const std::string& panel) {
  ui::ViewType t = ViewManager::Name2Type(panel);
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

void DestroyPanel(const std::string& panel) {
  ViewManager::GetInstance().Destroy(panel);
}

bool ConfirmBoxShown() {
  return IsShown(MessageBox::kName);
}

bool ConfirmBoxLoading() {
  ui::ViewType t = ViewManager::Name2Type(MessageBox::kName);
  return t != nullptr && ViewManager::GetInstance().IsLoading(t);
}

// --- Speech -----------------------------------------------------------------------------------

// Waits for a speech to end (spoken, cut off or refused), then runs `then`; a speech whose end
// is never reported is given up after its estimated length and kSpeechSlackSeconds.
engine::Routine AfterSpeech(TTSInfoPtr info, std::function<void()> then, std::string caller) {
  const double limit = info->duration * 0.001 + OnlineMgr::kSpeechSlackSeconds;
  auto ended = [info] { return info->finished; };
  if (!co_await engine::UntilOr(ended, limit)) {
    engine::Log::Warning("[" + caller + "] the speech did not end within " +
                         std::to_string(static_cast<int>(limit)) + " s, going on");
  }
  then();
}

// Speaks `text` and runs `then` exactly once when the speech is over: at once when there is no
// speech controller or the request is refused.
void SpeakThen(const std::string& text, engine::SpeechPriority priority, std::function<void()> then,
               const char* caller) {
  TTSController* tts = ProjectUtils::GetTTSController();
  if (tts == nullptr) {
    engine::Log::Warning(std::string("[") + caller + "] no speech controller");
    then();
    return;
  }
  TTSInfoPtr info = tts->Synthesis(text, priority);
  if (!info) {
    then();
    return;
  }
  engine::Routines::Start(AfterSpeech(std::move(info), std::move(then), caller));
}

}  // namespace

engine::Routine OnlineMgr::LoadEmptyScene(std::string caller) {
  auto task = LoadTask::Make(cfg::Consts::EMPTY_SCENE_NAME, LoadTask::ResType::Scene);
  LoadMgr::Instance().Load(task);
  auto finished = [task] { return task->finished; };
  if (!co_await engine::UntilOr(finished, kEmptySceneWaitSeconds)) {
    engine::Log::Error("[" + caller + "] the empty scene \"" + cfg::Consts::EMPTY_SCENE_NAME +
                       "\" did not load within " +
                       std::to_string(static_cast<int>(kEmptySceneWaitSeconds)) + " s");
  } else if (!task->success) {
    engine::Log::Error("[" + caller + "] the empty scene \"" + cfg::Consts::EMPTY_SCENE_NAME +
                       "\" did not load: " + task->error);
  }
}

OnlineMgr& OnlineMgr::Ins() {
  auto& inst = Instance();
  if (!inst) {
    inst.reset(new OnlineMgr());
    gLiveSerial.store(++gNextSerial);
  }
  return *inst;
}

void OnlineMgr::Reset() {
  gLiveSerial.store(0);
  Instance().reset();
}
const engine::Resets::Entry kResetEntry("OnlineMgr", engine::Resets::kLogin, &OnlineMgr::Reset);

const char* OnlineMgr::StatusName(OnlineStatus status) {
  switch (status) {
    case OnlineStatus::Idle:
      return "Idle";
    case OnlineStatus::Connecting:
      return "Connecting";
    case OnlineStatus::Creating:
      return "Creating";
    case OnlineStatus::Logining:
      return "Logining";
    case OnlineStatus::Online:
      return "Online";
  }
  return "Unknown";
}

OnlineMgr::OnlineMgr()
    : Net::Manager(kDefaultBufferCapacity),
#ifdef NDEBUG
      isDebug(false),
#else
      isDebug(true),
#endif
      waittingMsgIds(std::make_shared<std::set<std::int32_t>>()) {
  for (const auto& [type, prototype] : online::AllMsgs::All().All()) addMessageType(prototype);
}

OnlineMgr::~OnlineMgr() {
  Shutdown();
  for (auto& undo : unsubscribe) undo();
}

void OnlineMgr::Init() {
  using namespace online::msg;
  loginType = 0;
  haveBind = false;
  isNewUser = false;
  keepAliveMsgId = KeepAlive().getType();
  for (auto& undo : unsubscribe) undo();
  unsubscribe.clear();
  auto join = [this](auto& list, auto method) {
    auto token = list.Add([this, method](auto& m) { (this->*method)(m); });
    unsubscribe.push_back([&list, token] { list.Remove(token); });
  };
  join(SLogin::handler, &OnlineMgr::OnSLogin);
  join(SLoginRole::handler, &OnlineMgr::OnSLoginRole);
  join(SLoginFinished::handler, &OnlineMgr::OnSLoginFinished);
  join(SDayChanged::handler, &OnlineMgr::OnSDayChanged);
  join(SBackToLogin::handler, &OnlineMgr::OnSBackToLogin);
  join(SReloginFailed::handler, &OnlineMgr::OnSReloginFailed);
  join(SReloginFinished::handler, &OnlineMgr::onSReloginFinished);
  join(SClearLogin::handler, &OnlineMgr::OnSClearLogin);
  join(SLogoutAccount::handler, &OnlineMgr::OnSLogoutAccount);
}

void OnlineMgr::DoLogin() {
  const ServerCfg* current = ServerMgr::Instance().GetCurrentServerCfg();
  if (current == nullptr) {
    engine::Log::Error("[OnlineMgr.DoLogin] the current server is not in the server list");
    return;
  }
  const std::string host = current->host;
  const int port = current->port;
  serverHost = host;
  serverPort = port;
  engine::Log::Error("Login " + host + " port:" + std::to_string(port));
  if (AuthMgr::Ins().IsAuth()) {
    Connect(host, port);
  } else {
    AuthMgr::Ins().AutoLoginOnAuthed = true;
    PlatformMgr::Instance().ShowLoginPanel();
    ShowPanel(kMistPanel);
  }
}

std::shared_ptr<Net::Message> OnlineMgr::BuildLoginMessage() {
  using namespace online::msg;
  const AuthMgr& auth = AuthMgr::Ins();
  const PlatformMgr& platform = PlatformMgr::Instance();
  int stored = Settings::Instance().GetLoginType();
  if (stored == kLoginTypePermit) {
    auto m = std::make_shared<CLoginCheckPermit>();
    m->platformType = kLoginTypePermit;
    m->channel = platform.Channel();
    m->ticket = auth.PermitTicket;
    m->ai = permitAppId;
    m->language = engine::Device::SystemLanguage();
    m->device = engine::Device::Name();
    m->fct = std::to_string(platform.Platform());
    m->deviceModel = engine::Device::Model();
    m->deviceUID = "";
    m->sessionKey = auth.SessionKey().value_or(std::string());
    m->user = auth.UserId().value_or(std::string());
    return m;
  }
  auto m = std::make_shared<CLoginNew>();
  m->userId = auth.UserId().value_or(std::string());
  m->sessionKey = auth.SessionKey().value_or(std::string());
  m->isreal = false;
  m->age = 0;
  m->deviceModel = auth.DeviceModel();
  m->platformType = stored;
  return m;
}

void OnlineMgr::Connect(const std::string& host, int port) {
  OnlineStatus status = onlineStatus.load();
  if (status != OnlineStatus::Idle) {
    engine::Log::Error(std::string("[online]cannot connect on status ") + StatusName(status));
    return;
  }
  if (AuthMgr::Ins().UserId().value_or(std::string()).empty()) {
    // The game server refuses a login without an account; the account is proved first.
    engine::Log::Error("[OnlineMgr.Connect] no account user id: the login is not sent");
    DoLogoutNew(0);
    return;
  }
  LoginMgr::Instance().PlayAudioConnecting();
  // A logout the role made itself is over once a new connection begins: a loss of this one
  // is the network's and is spoken.
  DisconnectByRole = false;
  serverHost = host;
  serverPort = port;
  onlineStatus.store(OnlineStatus::Connecting);
  ++loginGeneration;
  ++connectCount;
  timeoutTime = engine::Clock::Time() + TimeoutTime;
  roleLoginSent = false;
  engine::Log::Info("[online]connect:gameserver=" + host + ",port=" + std::to_string(port));
  {
    // The login message is prepared here, on the main thread, from the account values; the
    // connect-completion thread only sends it. The lock keeps that thread from seeing the new
    // session before it is recorded as the one being connected.
    std::lock_guard<std::recursive_mutex> lock(sessionMutex);
    session.reset();
    loginMessage = BuildLoginMessage();
    if (sessionFactory) connecting = sessionFactory(host, port);
    if (!connecting) connecting = CreateClientSession(host, port);
    currentSessionId.store(IdOf(*connecting));
  }
  ShowModal(kWaitingPanel);
}

void OnlineMgr::DoConnect() {
  if (!serverHost.empty()) Connect(serverHost, serverPort);
}

void OnlineMgr::DoReconnect() {
  if (CurrentSession() == nullptr && hasLogined && onlineStatus.load() == OnlineStatus::Idle) {
    DoConnect();
  }
}

void OnlineMgr::CloseSessions() {
  std::shared_ptr<Net::Session> open, pending;
  {
    std::lock_guard<std::recursive_mutex> lock(sessionMutex);
    open = session;
    pending = connecting;
  }
  if (open) Net::Manager::Close(*open);
  if (pending) Net::Manager::Close(*pending);
}

void OnlineMgr::Close() {
  CloseSessions();
}

void OnlineMgr::SetServer(const std::string& host, int port) {
  serverHost = host;
  serverPort = port;
}

std::shared_ptr<Net::Session> OnlineMgr::CurrentSession() {
  std::lock_guard<std::recursive_mutex> lock(sessionMutex);
  return session;
}

void OnlineMgr::Send(const Net::Message& msg, bool delayWaitting,
                     const std::set<std::int32_t>& ids) {
  if (!ids.empty()) waittingMsgIds = std::make_shared<std::set<std::int32_t>>(ids);
  std::shared_ptr<Net::Session> s = CurrentSession();
  if (s) {
    if (isDebug && msg.getType() != keepAliveMsgId) {
      engine::Log::Info("[online]send " + msg.className());
    }
    SendOn(*s, msg);
    if (!ids.empty()) {
      waitStartTime = engine::Clock::RealTime() - (delayWaitting ? 0.0 : WaittingDelayTime);
    }
    return;
  }
  if (!ids.empty()) {
    if (msg.carriesSecret()) {
      // A secret is never kept in memory to be sent again on its own after a relogin: the
      // request is dropped, and so is the one kept before it (which it replaces); the player
      // hears that it was not sent instead of waiting for a reply that cannot come.
      lastSendMsg.reset();
      waittingMsgIds = std::make_shared<std::set<std::int32_t>>();  // no reply can come
      engine::Log::Error("[OnlineMgr.Send] no connection: " + msg.className() +
                         " carries a secret and is not kept for a resend");
      if (TTSController* tts = ProjectUtils::GetTTSController())
        tts->Synthesis(Utils::GetTTSText(TTS_CONNECTION_LOST), engine::SpeechPriority::Most);
    } else {
      lastSendMsg = msg.clone();
    }
    if (onlineStatus.load() == OnlineStatus::Idle) DoConnect();
  }
}

void OnlineMgr::SendMessage(std::int32_t type, const Share::Octets* body,
                            std::int32_t waitingMsgTypeId) {
  if (body == nullptr) return;
  std::shared_ptr<Net::Message> msg = CreateMessage(type);
  if (!msg) return;
  try {
    Share::Octets copy(*body);
    msg->unmarshal(copy);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[OnlineMgr.SendMessage] body of ") + std::to_string(type) +
                       " does not decode: " + e.what());
    return;
  }
  std::set<std::int32_t> ids;
  if (auto waiting = CreateMessage(waitingMsgTypeId)) ids.insert(waiting->getType());
  Send(*msg, true, ids);
}

void OnlineMgr::LogoutAccount() {
  Send<online::msg::SLogoutAccount>(online::msg::CLogoutAccount());
}

// ---- Socket threads -------------------------------------------------------------------------

void OnlineMgr::OnAddSession(const std::shared_ptr<Net::Session>& s) {
  std::shared_ptr<Net::Message> login;
  {
    std::lock_guard<std::recursive_mutex> lock(sessionMutex);
    if (s != connecting) {
      // A connect that completed after a logout or a newer connect: not ours any more.
      login.reset();
    } else {
      session = s;
      connecting.reset();
      onlineStatus.store(OnlineStatus::Logining);
      login = loginMessage;
    }
  }
  if (!login) {
    Net::Manager::Close(*s);
    return;
  }
  if (isDebug) engine::Log::Info("[online]send " + login->className());
  SendOn(*s, *login);
}

void OnlineMgr::OnDelSession(const std::shared_ptr<Net::Session>& s) {
  Net::Manager::Close(*s);
  {
    // Forgotten before the disconnect handling is posted, so that the main thread never sees
    // the handling done while the closed session still counts as current.
    std::lock_guard<std::recursive_mutex> lock(sessionMutex);
    if (session == s) session.reset();
    if (connecting == s) connecting.reset();
  }
  std::uint64_t serial = gLiveSerial.load();
  std::int64_t id = IdOf(*s);
  MainThreadChanger::Ins().AddMainThreadFunc([serial, id] {
    if (OnlineMgr* m = Live(serial)) m->HandleDisconnect(id);
  });
}

void OnlineMgr::dispatchMessage(const std::shared_ptr<Net::Session>& s,
                                const std::shared_ptr<Net::Message>& msg) {
  std::int32_t keepAliveType = keepAliveMsgId.load();
  if (keepAliveType != 0 && msg->getType() == keepAliveType) {
    std::uint64_t serial = gLiveSerial.load();
    MainThreadChanger::Ins().AddMainThreadFunc([serial] {
      if (OnlineMgr* m = Live(serial)) m->lastReceiveTime = engine::Clock::RealTime();
    });
    if (s) SendOn(*s, online::msg::KeepAlive());
    return;
  }
  if (isDebug) engine::Log::Info("[online]recv " + msg->className());
  queue.Enqueue(msg);
}

void OnlineMgr::onUnknownMessage(const std::shared_ptr<Net::Session>&, std::int32_t,
                                 std::int32_t size, Share::Octets& buffer) {
  buffer.pop_count(size);
}

// ---- Main thread ----------------------------------------------------------------------------

void OnlineMgr::HandleDisconnect(std::int64_t sessionId) {
  if (sessionId != currentSessionId.load()) {
    // An earlier session: a newer connect has begun since, and its state is left alone.
    engine::Log::Info("[online]OnDelSession of an earlier session " + std::to_string(sessionId));
    return;
  }
  ++loginGeneration;
  LoginMgr::Instance().StopAudioConnecting();
  engine::Log::Error("[online]OnDelSession");
  waitStartTime.reset();
  onlineStatus.store(OnlineStatus::Idle);
  HidePanel(kWaitingPanel);
  if (hasLogined) ShowPanel(kReconnectPanel);
  OnlineEvent::OnConnectionLost.Raise();
}

void OnlineMgr::Update() {
  while (std::shared_ptr<Net::Message> msg = queue.Dequeue()) {
    // A message of a session that has ended (a logout, a handler earlier in this frame or the
    // network closed it) belongs to a connection that is gone: nothing it asks for, a login or
    // a panel, may outlive that connection.
    const std::shared_ptr<Net::Session>& from = msg->getSession();
    if (from && IsClosed(*from)) {
      if (isDebug) {
        engine::Log::Info("[online]drop " + msg->className() + " of closed session " +
                          std::to_string(IdOf(*from)));
      }
      continue;
    }
    if (waittingMsgIds->count(msg->getType()) != 0) {
      waittingMsgIds = std::make_shared<std::set<std::int32_t>>();
      HidePanel(kWaitingPanel);
    }
    try {
      msg->handle();
    } catch (const std::exception& e) {
      engine::Log::Exception(e, "[OnlineMgr.Update]");
    } catch (...) {
      engine::Log::Exception("[OnlineMgr.Update] unknown exception");
    }
  }
  CheckWaitingMessage();
  CheckKeepAlive();
  CheckTimeout();
}

void OnlineMgr::CheckWaitingMessage() {
  if (!waitStartTime) return;
  if (waittingMsgIds->empty()) {
    HideIfShown(kWaitingPanel);
    waitStartTime.reset();
    return;
  }
  // A hair of slack so that a clock reading exactly 0.1 s later counts as 0.1 s.
  double elapsed = engine::Clock::RealTime() - *waitStartTime + kClockSlack;
  if (elapsed >= WaittingDelayTime + CloseWaittingDelayTime) {
    HideIfShown(kWaitingPanel);
    std::string ids;
    for (std::int32_t id : *waittingMsgIds) ids += std::to_string(id) + ",";
    engine::Log::Error("[OnlineMgr.CheckWaitingMessage]No msg reply, " + ids);
    const auto gaveUp = waittingMsgIds;
    waittingMsgIds = std::make_shared<std::set<std::int32_t>>();
    OnlineEvent::OnReplyWaitGaveUp.Raise(*gaveUp);
    // A role creation the server never answered: closing the panels would leave the player in
    // the creation state with no panel and nothing said, so the login starts again instead.
    if (onlineStatus.load() == OnlineStatus::Creating && !roleLoginSent) {
      engine::Log::Error(
          "[OnlineMgr.CheckWaitingMessage] the role creation got no reply, log out.");
      DoLogout();
      return;
    }
    ProjectUtils::CloseAllPanel(nullptr, false, false);
  } else if (elapsed >= WaittingDelayTime) {
    if (!IsShown(kWaitingPanel)) ShowModal(kWaitingPanel);
  }
}

void OnlineMgr::CheckKeepAlive() {
  if (isDebug || onlineStatus.load() != OnlineStatus::Online) return;
  if (engine::Clock::RealTime() - lastReceiveTime + kClockSlack >= KeepAliveTimeout) {
    engine::Log::Error("[online]check keep alive error, close connection.");
    CloseSessions();
    onlineStatus.store(OnlineStatus::Idle);
  }
}

void OnlineMgr::CheckTimeout() {
  if (timeoutTime <= 0 || engine::Clock::Time() + kClockSlack < timeoutTime) return;
  timeoutTime = 0;
  OnlineStatus status = onlineStatus.load();
  // In Creating only the login of a role just created is timed out: a player still in the
  // role creation panel is never.
  if (status == OnlineStatus::Connecting || status == OnlineStatus::Logining ||
      (status == OnlineStatus::Creating && roleLoginSent)) {
    engine::Log::Error(std::string("[online]no login within ") +
                       std::to_string(static_cast<int>(TimeoutTime)) + " s on status " +
                       StatusName(status) + ", log out.");
    DoLogout();
  }
}

void OnlineMgr::ShowModal(const std::string& panel) {
  ShowPanel(panel, {}, true);
}

void OnlineMgr::HideIfShown(const std::string& panel) {
  if (IsShown(panel)) HidePanel(panel);
}

// ---- Handlers -------------------------------------------------------------------------------

void OnlineMgr::OnSLogin(online::msg::SLogin& msg) {
  userId = msg.userId;
  serverId = msg.serverId;
  if (msg.code == 0) {
    loginType = msg.loginType;
    haveBind = msg.haveBind;
    PlatformMgr::Instance().OnLoginSuccess(msg.userId);
    online::msg::CLoginRole req;
    req.roleId = msg.roleId;
    Send(req);
    ShowModal(kWaitingPanel);
  } else if (msg.code == 1) {
    onlineStatus.store(OnlineStatus::Creating);
    roleLoginSent = false;
    HidePanel(kWaitingPanel);
    HidePanel(kLoginPanel);
    ShowPanel(kCreateRolePanel, std::any(msg.selectRoleType));
    PlatformMgr::Instance().OnRegisterSuccess(userId);
    PlatformMgr::Instance().OnLoginSuccess(userId);
  } else {
    int code = msg.code;
    engine::Log::Error("[online]login error. code=" + std::to_string(code));
    if (msg.tips.empty()) {
      DoLogoutNew(code);
    } else {
      std::uint64_t serial = gLiveSerial.load();
      std::uint64_t generation = loginGeneration;
      // The speech engine reads the server's tip itself: its pinyin form is not needed.
      SpeakThen(
          msg.tips, engine::SpeechPriority::Normal,
          [serial, generation, code] {
            OnlineMgr* m = Live(serial);
            // Not after the player or a time-out already left this login.
            if (m && m->loginGeneration == generation) m->DoLogoutNew(code);
          },
          "OnlineMgr.OnSLogin");
    }
  }
}

void OnlineMgr::OnCreateRoleSuccess(std::int64_t roleId) {
  isNewUser = true;
  online::msg::CLoginRole req;
  req.roleId = roleId;
  Send<online::msg::SLoginFinished>(req);
  DestroyPanel(kLoginPanel);
  // The login of the new role gets the connect/login deadline of its own: a server that never
  // finishes it would leave the connection in Creating for good.
  roleLoginSent = true;
  timeoutTime = engine::Clock::Time() + TimeoutTime;
}

void OnlineMgr::OnSLoginRole(online::msg::SLoginRole& msg) {
  DestroyPanel(kLoginPanel);
  LoginMgr::Instance().StopLoginMusic();
  logoutState = msg.logout_state;
}

void OnlineMgr::OnSLoginFinished(online::msg::SLoginFinished& msg) {
  bool isInBattle = msg.isInBattle;
  std::uint64_t generation = loginGeneration;
  LoginMgr::Instance().StopAudioConnecting();
  if (!hasLogined) {
    FinishLogin(isInBattle, generation);
    return;
  }
  // A login after a lost connection: announce it with the role held still.
  if (TTSController* tts = ProjectUtils::GetTTSController()) tts->StopSynthesis();
  OnlineEvent::OnRoleControl.Raise(false);
  std::uint64_t serial = gLiveSerial.load();
  SpeakThen(
      Utils::GetTTSText(TTS_RELOGIN_SUCCEED), engine::SpeechPriority::Most,
      [serial, isInBattle, generation] {
        OnlineEvent::OnRoleControl.Raise(true);
        if (OnlineMgr* m = Live(serial)) m->FinishLogin(isInBattle, generation);
      },
      "OnlineMgr.OnSLoginFinished");
}

void OnlineMgr::FinishLogin(bool isInBattle, std::uint64_t generation) {
  if (generation != loginGeneration) {
    engine::Log::Info("[OnlineMgr.FinishLogin] the login was left before it finished");
    return;
  }
  hasLogined = true;
  onlineStatus.store(OnlineStatus::Online);
  lastReceiveTime = engine::Clock::RealTime();
  DestroyPanel(kLoginPanel);
  HidePanel(kWaitingPanel);
  DestroyPanel(kReconnectPanel);
  OnlineEvent::OnLoginFinished.Raise(isInBattle);
}

void OnlineMgr::OnSDayChanged(online::msg::SDayChanged&) {
  OnlineEvent::OnDayChanged.Raise();
}

void OnlineMgr::OnSBackToLogin(online::msg::SBackToLogin&) {
  HidePanel(kReconnectPanel);
  std::uint64_t serial = gLiveSerial.load();
  MessageBox::ShowConfirm(Utils::GetString(TXT_DISCONNECT_TIP), [serial] {
    if (OnlineMgr* m = Live(serial)) m->DoLogout();
  });
  if (ConfirmBoxLoading()) {
    // The box's layout is still loading: a load that fails must not leave the question unasked.
    engine::Routines::Start(LogoutIfNoConfirmBox(serial, loginGeneration),
                            "OnlineMgr.LogoutIfNoConfirmBox");
  } else if (!ConfirmBoxShown()) {
    NoConfirmBox();
  }
}

void OnlineMgr::NoConfirmBox() {
  // The question could not be put: the server ended the login all the same, and the player
  // must not be left on a connection that leads nowhere.
  engine::Log::Warning("[OnlineMgr.OnSBackToLogin] no confirm box, logging out");
  DoLogout();
}

engine::Routine OnlineMgr::LogoutIfNoConfirmBox(std::uint64_t serial, std::uint64_t generation) {
  if (!co_await engine::UntilOr([] { return !ConfirmBoxLoading(); }, kConfirmBoxWaitSeconds)) {
    engine::Log::Error("[OnlineMgr.OnSBackToLogin] the confirm box did not load within " +
                       std::to_string(static_cast<int>(kConfirmBoxWaitSeconds)) + " s");
  }
  OnlineMgr* m = Live(serial);
  // Not after the player or a time-out already left this login.
  if (m == nullptr || m->loginGeneration != generation || ConfirmBoxShown()) co_return;
  m->NoConfirmBox();
}

void OnlineMgr::OnSReloginFailed(online::msg::SReloginFailed&) {
  online::msg::SBackToLogin same;
  OnSBackToLogin(same);
}

void OnlineMgr::onSReloginFinished(online::msg::SReloginFinished&) {
  isNewUser = false;
  onlineStatus.store(OnlineStatus::Online);
  lastReceiveTime = engine::Clock::RealTime();
  HidePanel(kWaitingPanel);
  if (lastSendMsg) {
    std::shared_ptr<Net::Message> kept = std::move(lastSendMsg);
    lastSendMsg.reset();
    std::set<std::int32_t> ids = *waittingMsgIds;
    Send(*kept, true, ids);
  }
  OnlineEvent::onReloginFinished.Raise();
}

void OnlineMgr::OnSClearLogin(online::msg::SClearLogin&) {
  Settings::Instance().ClearLogin();
  DoLogoutAndClearLogin();
}

void OnlineMgr::OnSLogoutAccount(online::msg::SLogoutAccount& msg) {
  logoutState = msg.logout_state;
  OnlineEvent::OnLogoutAccount.Raise();
}

// ---- Logouts --------------------------------------------------------------------------------

void OnlineMgr::LogoutCommon() {
  ++loginGeneration;
  AuthMgr::Ins().CancelAuth();
  // The login this was for is over: the next account acceptance waits for the player's own
  // login instead of connecting again by itself.
  AuthMgr::Ins().AutoLoginOnAuthed = false;
  HideIfShown(kWaitingPanel);
  hasLogined = false;
  OnlineEvent::OnCloseSession.Raise();
  // The token and the password held in memory go with every logout, also when the stored
  // login is kept.
  Settings::Instance().ForgetSecrets();
  // Also the session still connecting: a connect that completes after the logout must not
  // log in.
  CloseSessions();
  // What the closed sessions left in the queue is of no use any more (Update also drops what
  // their receive threads still add).
  queue.Clear();
  onlineStatus.store(OnlineStatus::Idle);
  waitStartTime.reset();
  lastSendMsg.reset();
}

void OnlineMgr::DoLogout() {
  LogoutCommon();
  ProjectUtils::DestroyAllPanel();
  ShowPanel(kLoginPanel, std::any(true));
}

void OnlineMgr::DoLogoutNew(int code) {
  LogoutCommon();
  ProjectUtils::DestroyAllPanel();
  if (code == kCodeBackToLoginPanel || PlatformMgr::Instance().IsTest()) {
    ShowPanel(kLoginPanel, std::any(true));
  } else {
    ShowPanel(kPreloginPanel);
  }
}

void OnlineMgr::DoLogoutAndClearLogin() {
  LogoutCommon();
  OnlineEvent::OnWorldTeardown.Raise();
  ProjectUtils::DestroyAllPanel();
  engine::Routines::Start(ShowPreloginAfterEmptyScene(gLiveSerial.load(), connectCount));
}

engine::Routine OnlineMgr::ShowPreloginAfterEmptyScene(std::uint64_t serial,
                                                       std::uint64_t connects) {
  co_await LoadEmptyScene("OnlineMgr.DoLogoutAndClearLogin");
  // Whether the scene loaded or not, the player gets the pre-login panel; unless a new connect
  // has begun meanwhile.
  OnlineMgr* m = Live(serial);
  if (m == nullptr || m->connectCount != connects) co_return;
  ShowPanel(kPreloginPanel, std::any(1));
}
