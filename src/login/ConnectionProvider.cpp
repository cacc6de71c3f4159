/*
 * Passes each question or command straight to the OnlineMgr singleton, keeping no state of its own
 * that could go stale.
 */
#include "login/ConnectionProvider.h"

#include "login/OnlineMgr.h"

namespace login {

// The Online status alone counts; whatever else OnlineMgr reports is answered as false.
bool ConnectionProvider::IsOnline() {
  return OnlineMgr::Ins().GetOnlineStatus() == OnlineMgr::OnlineStatus::Online;
}
std::string ConnectionProvider::OnlineStatusName() {
  return OnlineMgr::StatusName(OnlineMgr::Ins().GetOnlineStatus());
}
std::string ConnectionProvider::UserId() {
  return OnlineMgr::Ins().UserId();
}
int ConnectionProvider::LoginType() {
  return OnlineMgr::Ins().LoginType();
}
bool ConnectionProvider::HaveBind() {
  return OnlineMgr::Ins().HaveBind();
}
bool ConnectionProvider::LogoutState() {
  return OnlineMgr::Ins().LogoutState();
}
void ConnectionProvider::LogoutAccount() {
  OnlineMgr::Ins().LogoutAccount();
}
void ConnectionProvider::DoLogoutAndClearLogin() {
  OnlineMgr::Ins().DoLogoutAndClearLogin();
}
// Takes the Send without a reply class, so no awaited reply is named here.
void ConnectionProvider::Send(const Net::Message& msg) {
  OnlineMgr::Ins().Send(msg);
}

bool ConnectionProvider::AwaitsAnswer() {
  return OnlineMgr::Ins().IsWaiting();
}

}  // namespace login
