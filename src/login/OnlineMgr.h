// OnlineMgr: the client's one connection to the game server.
//
// A Net::Manager that owns at most one session at a time and makes it a game connection: the
// connection states (Idle, Connecting, Creating, Logining, Online), the login handshake after
// every connect, requests that await a reply behind the waiting panel, the queue through which
// received messages reach the main thread once per frame, the immediate answer to the server's
// keep-alive, the connect/login time-out, the lost-connection road (reconnect panel) and the
// three logouts, plus the handlers of the server's online.msg connection messages.
//
// The connect/login deadline (12 s on the frame clock) covers the connect, the login and the
// role login up to Online, and the login of a role created on the connection; time spent in
// the role creation panel is not limited. Queued messages of a session that has ended are
// dropped unhandled.
//
// Threads: every public operation, Update and the handlers run on the main thread. Socket
// threads run OnAddSession (sends the login message prepared by Connect), dispatchMessage
// (answers keep-alives, queues everything else), onUnknownMessage, and OnDelSession (posts the
// disconnect handling to the main thread). The state they share with the main thread is atomic
// or locked. A session that closes after a newer connect began never resets the newer one.
//
// Clocks: the connect/login time-out runs on the frame clock, the awaited-reply wait and the
// keep-alive check on the real-time clock (engine::Clock).
//
// Panels are opened, hidden and destroyed by class name through the view manager, texts come
// from the strings table, speech from the speech controller, the stored login from the user
// settings. The rest of the login road is this library's own and is called directly: the
// account service (AuthMgr), the platform layer (PlatformMgr), the server list (ServerMgr),
// the login sounds (LoginMgr) and the confirm box (MessageBox). What lies above (the role, the
// world) joins the manager's events (OnlineEvent). Every wait for a speech or a load gives up
// after a time-out with a log line, and the road goes on.
//
// The header names the socket layer's session only: the connection manager's users do not
// compile the socket library.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "net/Manager.h"
#include "net/MessageQueue.h"

namespace online::msg {
struct SLogin;
struct SLoginRole;
struct SLoginFinished;
struct SDayChanged;
struct SBackToLogin;
struct SReloginFailed;
struct SReloginFinished;
struct SClearLogin;
struct SLogoutAccount;
}  // namespace online::msg

class OnlineMgr : public Net::Manager {
 public:
  enum class OnlineStatus { Idle, Connecting, Creating, Logining, Online };

  static constexpr int TXT_DISCONNECT_TIP = 7;
  static constexpr int TTS_RELOGIN_SUCCEED = 64;
  // Said when a request that carries a secret finds no connection and is dropped.
  static constexpr int TTS_CONNECTION_LOST = 83;
  static constexpr double WaittingDelayTime = 0.1;
  static constexpr double CloseWaittingDelayTime = 12;
  static constexpr double TimeoutTime = 12;
  // Real-time seconds without a keep-alive after which an online connection is closed.
  static constexpr double KeepAliveTimeout = 60;
  // Stored login method of the web permit login (auth.msg.client.LoginType.Permit).
  static constexpr int kLoginTypePermit = 3;
  static constexpr int kCodeBackToLoginPanel = 13;
  // Frame-clock seconds a speech may run past its estimated length before its wait gives up.
  static constexpr double kSpeechSlackSeconds = 10;
  // Frame-clock seconds the empty scene may take to load.
  static constexpr double kEmptySceneWaitSeconds = 30;
  // Frame-clock seconds the confirm box's layout may take to load.
  static constexpr double kConfirmBoxWaitSeconds = 30;

  static OnlineMgr& Ins();
  // Destroys the instance (closing its session and its thread pool): the next Ins() starts
  // from the initial state. Tests only.
  static void Reset();
  static const char* StatusName(OnlineStatus status);
  // Loads the empty scene (cfg::Consts::EMPTY_SCENE_NAME) through the loader and ends when the
  // load has finished, failed or timed out (logged under `caller`).
  static engine::Routine LoadEmptyScene(std::string caller);

  ~OnlineMgr() override;

  // Set before a logout the role makes itself (leaving the role creation, a map it cannot
  // enter); the login panel then keeps quiet about the closed connection. The next connect
  // clears it.
  bool DisconnectByRole = false;

  void Init();
  void DoLogin();
  void Connect(const std::string& host, int port);
  void DoConnect();
  void DoReconnect();
  void Close();
  void SetServer(const std::string& host, int port);
  OnlineStatus GetOnlineStatus() const { return onlineStatus.load(); }

  // Sends with nothing awaited. Without a session a request that awaits a reply is kept (one at
  // a time) and sent again after a relogin, unless it carries a secret (carriesSecret): that
  // one is dropped and the player hears so (TTS_CONNECTION_LOST).
  void Send(const Net::Message& msg) { Send(msg, true, std::set<std::int32_t>{}); }
  // Sends awaiting a reply of class Reply (the waiting panel shows after 0.1 s, or at the next
  // check when delayWaitting is false).
  template <class Reply>
  void Send(const Net::Message& msg, bool delayWaitting = true) {
    Send(msg, delayWaitting, std::set<std::int32_t>{Reply::TYPE});
  }
  // The core send: a non-empty set replaces the awaited set.
  void Send(const Net::Message& msg, bool delayWaitting,
            const std::set<std::int32_t>& waittingMsgIds);
  // Sends a message given as a type id and an encoded body, awaiting `waitingMsgTypeId` when it
  // is a known type. Nothing happens for a missing body, an unknown type or a body that does
  // not decode.
  void SendMessage(std::int32_t type, const Share::Octets* body, std::int32_t waitingMsgTypeId);
  void LogoutAccount();
  void DoLogout();
  void DoLogoutNew(int code);
  void DoLogoutAndClearLogin();
  // Once per frame on the main thread, after the main-thread queue was drained.
  void Update();

  // A role was created on this connection (the role feature calls it): logs the new role in.
  void OnCreateRoleSuccess(std::int64_t roleId);

  void OnSLogin(online::msg::SLogin& msg);
  void OnSLoginRole(online::msg::SLoginRole& msg);
  void OnSLoginFinished(online::msg::SLoginFinished& msg);
  void OnSDayChanged(online::msg::SDayChanged& msg);
  void OnSBackToLogin(online::msg::SBackToLogin& msg);
  void OnSReloginFailed(online::msg::SReloginFailed& msg);
  void onSReloginFinished(online::msg::SReloginFinished& msg);
  void OnSClearLogin(online::msg::SClearLogin& msg);
  void OnSLogoutAccount(online::msg::SLogoutAccount& msg);

  // Properties.
  int LoginType() const { return loginType; }
  void SetLoginType(int v) { loginType = v; }
  bool HaveBind() const { return haveBind; }
  void SetHaveBind(bool v) { haveBind = v; }
  bool LogoutState() const { return logoutState; }
  void SetLogoutState(bool v) { logoutState = v; }
  bool IsNewUser() const { return isNewUser; }
  void SetIsNewUser(bool v) { isNewUser = v; }
  const std::string& UserId() const { return userId; }
  void SetUserId(const std::string& v) { userId = v; }
  int ServerId() const { return serverId; }
  void SetServerId(int v) { serverId = v; }

  // The "ai" value of the permit login message; a setting whose default is the built-in value.
  void SetPermitAppId(std::string value) { permitAppId = std::move(value); }
  const std::string& PermitAppId() const { return permitAppId; }

  // Makes the sessions of Connect in place of real sockets (none: real sockets). For fuzzers
  // and tools that feed a session by hand (Net::Session::Feed) and complete its connect with
  // AddSession, as the socket layer does.
  using SessionFactory =
      std::function<std::shared_ptr<Net::Session>(const std::string& host, int port)>;
  void SetSessionFactory(SessionFactory factory) { sessionFactory = std::move(factory); }

  // Debug builds log sent and received messages and do not check keep-alives.
  bool IsDebug() const { return isDebug.load(); }
  void SetDebug(bool debug) { isDebug.store(debug); }

  // Read-outs for diagnostics and tests.
  bool HasLogined() const { return hasLogined; }
  double TimeoutDeadline() const { return timeoutTime; }
  bool IsWaiting() const { return waitStartTime.has_value(); }
  const std::set<std::int32_t>& WaittingMsgIds() const { return *waittingMsgIds; }
  const std::shared_ptr<Net::Message>& LastSendMsg() const { return lastSendMsg; }
  std::shared_ptr<Net::Session> CurrentSession();
  const std::string& ServerHost() const { return serverHost; }
  int ServerPort() const { return serverPort; }
  std::size_t QueuedCount() const { return queue.Count(); }

  void dispatchMessage(const std::shared_ptr<Net::Session>& session,
                       const std::shared_ptr<Net::Message>& msg) override;
  void onUnknownMessage(const std::shared_ptr<Net::Session>& session, std::int32_t type,
                        std::int32_t size, Share::Octets& buffer) override;

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>& session) override;
  void OnDelSession(const std::shared_ptr<Net::Session>& session) override;

 private:
  OnlineMgr();
  std::shared_ptr<Net::Message> BuildLoginMessage();
  void HandleDisconnect(std::int64_t sessionId);
  void FinishLogin(bool isInBattle, std::uint64_t generation);
  void CheckWaitingMessage();
  void CheckKeepAlive();
  void CheckTimeout();
  void LogoutCommon();
  void CloseSessions();
  static engine::Routine ShowPreloginAfterEmptyScene(std::uint64_t serial, std::uint64_t connects);
  static engine::Routine LogoutIfNoConfirmBox(std::uint64_t serial, std::uint64_t generation);
  void NoConfirmBox();
  void ShowModal(const std::string& panel);
  void HideIfShown(const std::string& panel);

  // Read on socket threads as well.
  std::atomic<bool> isDebug;
  std::atomic<OnlineStatus> onlineStatus{OnlineStatus::Idle};
  bool hasLogined = false;
  double timeoutTime = 0;
  // A role created on this connection is logging in (its login is under the deadline).
  bool roleLoginSent = false;
  std::string serverHost;
  int serverPort = 0;

  // The established session and the one still connecting; written by socket threads.
  std::recursive_mutex sessionMutex;
  std::shared_ptr<Net::Session> session;
  std::shared_ptr<Net::Session> connecting;
  std::shared_ptr<Net::Message> loginMessage;
  SessionFactory sessionFactory;
  // Id of the session of the latest Connect: a disconnect of any other session is stale.
  std::atomic<std::int64_t> currentSessionId{0};
  // Advanced by every connect, disconnect handling and logout: a login-finished routine that
  // started before one of them does not complete.
  std::uint64_t loginGeneration = 0;
  // Advanced by every connect only.
  std::uint64_t connectCount = 0;

  Share::MessageQueue<std::shared_ptr<Net::Message>> queue;
  std::atomic<std::int32_t> keepAliveMsgId{0};
  double lastReceiveTime = 0;
  std::optional<double> waitStartTime;
  std::shared_ptr<std::set<std::int32_t>> waittingMsgIds;
  std::shared_ptr<Net::Message> lastSendMsg;

  int loginType = 0;
  bool haveBind = false;
  bool logoutState = false;
  bool isNewUser = false;
  std::string userId;
  int serverId = 0;
  std::string permitAppId = "cdooe_mbadjlbe";

  // Handler-list tokens, removed when the instance goes.
  std::vector<std::function<void()>> unsubscribe;
};
