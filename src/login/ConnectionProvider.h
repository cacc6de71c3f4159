#pragma once
// ConnectionProvider: the connection manager's answers to the hub's connection questions, read
// from OnlineMgr at each call.

#include "hub/IConnection.h"

namespace login {

class ConnectionProvider : public hub::IConnection {
 public:
  bool IsOnline() override;
  std::string OnlineStatusName() override;
  std::string UserId() override;
  int LoginType() override;
  bool HaveBind() override;
  bool LogoutState() override;
  void LogoutAccount() override;
  void DoLogoutAndClearLogin() override;
  void Send(const Net::Message& msg) override;
  bool AwaitsAnswer() override;
};

}  // namespace login
