/*
 * Answers the connection manager's questions by asking the account, platform and server singletons
 * at the moment of each call, so no answer is cached here. The confirm box and the sounds go on to
 * the next hooks in the chain. Install builds the object and registers it in one step.
 */
#include "login/AccountHooks.h"

#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"

// mNext is never null after construction: without a next, a plain OnlineHooks takes its place, so
// the forwarding methods call it unchecked.
AccountHooks::AccountHooks(std::shared_ptr<OnlineHooks> next)
    : mNext(next ? std::move(next) : std::make_shared<OnlineHooks>()) {}

std::shared_ptr<AccountHooks> AccountHooks::Install(std::shared_ptr<OnlineHooks> next) {
  auto hooks = std::make_shared<AccountHooks>(std::move(next));
  OnlineMgr::SetHooks(hooks);
  return hooks;
}

std::shared_ptr<OnlineHooks::Answer> AccountHooks::ShowConfirm(const std::string& tip,
                                                               std::function<void()> onOk) {
  return mNext->ShowConfirm(tip, std::move(onOk));
}
bool AccountHooks::IsAuth() {
  return AuthMgr::Ins().IsAuth();
}
std::string AccountHooks::UserId() {
  // An absent id becomes an empty string, so the caller cannot tell the two apart; SessionKey does
  // the same.
  return AuthMgr::Ins().UserId().value_or(std::string());
}
std::string AccountHooks::SessionKey() {
  return AuthMgr::Ins().SessionKey().value_or(std::string());
}
std::string AccountHooks::AuthDeviceModel() {
  return AuthMgr::Ins().DeviceModel();
}
std::string AccountHooks::PermitTicket() {
  return AuthMgr::Ins().PermitTicket;
}
void AccountHooks::CancelAuth() {
  AuthMgr::Ins().CancelAuth();
}
void AccountHooks::SetAutoLoginOnAuthed(bool value) {
  AuthMgr::Ins().AutoLoginOnAuthed = value;
}
bool AccountHooks::StartAuth() {
  AuthMgr::Ins().Start();
  // True says only that the start was requested, not that authorisation succeeded; IsAuth tells
  // that.
  return true;
}
void AccountHooks::ShowPlatformLoginPanel() {
  PlatformMgr::Instance().ShowLoginPanel();
}
std::string AccountHooks::PlatformChannel() {
  return PlatformMgr::Instance().Channel();
}
int AccountHooks::PlatformId() {
  return PlatformMgr::Instance().Platform();
}
void AccountHooks::OnLoginSuccess(const std::string& userId) {
  PlatformMgr::Instance().OnLoginSuccess(userId);
}
void AccountHooks::OnRegisterSuccess(const std::string& userId) {
  PlatformMgr::Instance().OnRegisterSuccess(userId);
}
void AccountHooks::PlayAudioConnecting() {
  mNext->PlayAudioConnecting();
}
void AccountHooks::StopAudioConnecting() {
  mNext->StopAudioConnecting();
}
void AccountHooks::StopLoginMusic() {
  mNext->StopLoginMusic();
}
// host and port are written only when a server is selected; on false they keep what the caller had
// in them.
bool AccountHooks::CurrentServer(std::string& host, int& port) {
  const ServerCfg* cfg = ServerMgr::Instance().GetCurrentServerCfg();
  if (cfg == nullptr) return false;
  host = cfg->host;
  port = cfg->port;
  return true;
}
