#pragma once
// IConnection: what the connection manager of the login road answers: whether the client is
// online, the account's login and its bindings, the account's logouts, and the message pipe to
// the game server for a subsystem that has no manager of its own to send through.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace Net {
class Message;
}

namespace hub {

class IConnection {
 public:
  static constexpr const char* kProvider = "Connection";
  static constexpr const char* kAnsweredBy = "login";
  virtual ~IConnection();  // defined in Hub.cpp, with the vtable and the defaults

  // The connection's state is Online (logged in to the game server).
  virtual bool IsOnline() { return false; }
  // The name of the connection's state (OnlineMgr.onlineStatus), for developer reports.
  virtual std::string OnlineStatusName() { return {}; }
  // The account's user id ("" before the account login).
  virtual std::string UserId() { return {}; }
  // The stored login method (1 SMS, 2 WeChat, 3 permit) and whether another login type is bound.
  virtual int LoginType() { return 0; }
  virtual bool HaveBind() { return false; }
  // An account cancellation is pending, the request for it, and the logout that also forgets
  // the stored login.
  virtual bool LogoutState() { return false; }
  virtual void LogoutAccount() { engine::NotAvailable("OnlineMgr.LogoutAccount"); }
  virtual void DoLogoutAndClearLogin() { engine::NotAvailable("OnlineMgr.DoLogoutAndClearLogin"); }
  // Sends with nothing awaited.
  virtual void Send(const Net::Message& /*msg*/) { engine::NotAvailable("OnlineMgr.Send"); }
  // A request the player's key sent awaits its answer (which ends on the answer or its time-out):
  // a line he did not ask for waits for that answer rather than being cut by it.
  virtual bool AwaitsAnswer() { return false; }
};

// The installed provider, or the defaults above.
IConnection& Connection();

}  // namespace hub
