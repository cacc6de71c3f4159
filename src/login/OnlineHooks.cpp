/*
 * Supplies the fallback behaviour for each hook: the call is reported by name through
 * engine::NotAvailable, then a neutral value is returned or nothing further happens. No state is
 * kept between calls, so an implementation can override the virtual methods one at a time and
 * leave the rest to these.
 */
#include "login/OnlineHooks.h"

#include "engine/NotAvailable.h"

std::shared_ptr<OnlineHooks::Answer> OnlineHooks::ShowConfirm(const std::string&,
                                                              std::function<void()>) {
  engine::NotAvailable("MessageBox.ShowConfirm");
  auto answer = std::make_shared<Answer>();
  // Set before the answer is handed out, so a caller polling it stops waiting at once; success
  // keeps its initial false.
  answer->finished = true;
  return answer;
}
bool OnlineHooks::IsAuth() {
  engine::NotAvailable("AuthMgr.IsAuth");
  return false;
}
std::string OnlineHooks::UserId() {
  engine::NotAvailable("AuthMgr.UserId");
  return std::string();
}
std::string OnlineHooks::SessionKey() {
  engine::NotAvailable("AuthMgr.SessionKey");
  return std::string();
}
std::string OnlineHooks::AuthDeviceModel() {
  engine::NotAvailable("AuthMgr.DeviceModel");
  return std::string();
}
std::string OnlineHooks::PermitTicket() {
  engine::NotAvailable("AuthMgr.PermitTicket");
  return std::string();
}
void OnlineHooks::CancelAuth() {
  engine::NotAvailable("AuthMgr.CancelAuth");
}
void OnlineHooks::SetAutoLoginOnAuthed(bool) {
  engine::NotAvailable("AuthMgr.AutoLoginOnAuthed");
}
bool OnlineHooks::StartAuth() {
  engine::NotAvailable("AuthMgr.Start");
  return false;
}
void OnlineHooks::ShowPlatformLoginPanel() {
  engine::NotAvailable("PlatformMgr.ShowLoginPanel");
}
std::string OnlineHooks::PlatformChannel() {
  engine::NotAvailable("PlatformMgr.Channel");
  return std::string();
}
int OnlineHooks::PlatformId() {
  engine::NotAvailable("PlatformMgr.PlatformId");
  return 0;
}
// Derived from the virtual PlatformId, so overriding that one changes this answer too: the default
// 0 gives true, 2 gives false.
bool OnlineHooks::PlatformIsTest() {
  return PlatformId() == 0;
}
void OnlineHooks::OnLoginSuccess(const std::string&) {
  engine::NotAvailable("PlatformMgr.OnLoginSuccess");
}
void OnlineHooks::OnRegisterSuccess(const std::string&) {
  engine::NotAvailable("PlatformMgr.OnRegisterSuccess");
}
void OnlineHooks::PlayAudioConnecting() {
  engine::NotAvailable("LoginMgr.PlayAudioConnecting");
}
void OnlineHooks::StopAudioConnecting() {
  engine::NotAvailable("LoginMgr.StopAudioConnecting");
}
void OnlineHooks::StopLoginMusic() {
  engine::NotAvailable("LoginMgr.StopLoginMusic");
}
// Host and port are left untouched, so the caller must check the result before using them.
bool OnlineHooks::CurrentServer(std::string&, int&) {
  engine::NotAvailable("ServerMgr.CurrentServer");
  return false;
}
