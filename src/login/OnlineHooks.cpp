#include "login/OnlineHooks.h"

#include "engine/Log.h"

namespace {
void Unhooked(const char* what) {
  engine::Log::Warning(std::string("[OnlineHooks.") + what + "] not installed");
}
}  // namespace

void OnlineHooks::ShowView(const std::string& panel, const std::any&, bool) {
  engine::Log::Warning("[OnlineHooks.ShowView] not installed: " + panel);
}
void OnlineHooks::HideView(const std::string& panel) {
  engine::Log::Warning("[OnlineHooks.HideView] not installed: " + panel);
}
bool OnlineHooks::IsShow(const std::string&) {
  return false;
}
void OnlineHooks::DestroyView(const std::string& panel) {
  engine::Log::Warning("[OnlineHooks.DestroyView] not installed: " + panel);
}
void OnlineHooks::ShowConfirm(const std::string&, std::function<void()>) {
  Unhooked("ShowConfirm");
}
void OnlineHooks::CloseAllPanel(bool) {
  Unhooked("CloseAllPanel");
}
void OnlineHooks::DestroyAllPanel() {
  Unhooked("DestroyAllPanel");
}
std::string OnlineHooks::GetText(int id) {
  return std::to_string(id);
}
void OnlineHooks::Speak(const std::string&, const std::string&, engine::SpeechPriority,
                        std::function<void()> onFinish) {
  Unhooked("Speak");
  if (onFinish) onFinish();
}
void OnlineHooks::StopSynthesis() {}
bool OnlineHooks::IsAuth() {
  return false;
}
std::string OnlineHooks::UserId() {
  return std::string();
}
std::string OnlineHooks::SessionKey() {
  return std::string();
}
std::string OnlineHooks::AuthDeviceModel() {
  return std::string();
}
std::string OnlineHooks::PermitTicket() {
  return std::string();
}
void OnlineHooks::CancelAuth() {}
void OnlineHooks::SetAutoLoginOnAuthed(bool) {}
void OnlineHooks::ShowPlatformLoginPanel() {
  Unhooked("ShowPlatformLoginPanel");
}
std::string OnlineHooks::PlatformChannel() {
  return std::string();
}
int OnlineHooks::PlatformId() {
  return 0;
}
bool OnlineHooks::PlatformIsTest() {
  return PlatformId() == 0;
}
void OnlineHooks::OnLoginSuccess(const std::string&) {}
void OnlineHooks::OnRegisterSuccess(const std::string&) {}
void OnlineHooks::PlayAudioConnecting() {}
void OnlineHooks::StopAudioConnecting() {}
void OnlineHooks::StopLoginMusic() {}
bool OnlineHooks::CurrentServer(std::string&, int&) {
  return false;
}
int OnlineHooks::StoredLoginType() {
  return 0;
}
void OnlineHooks::ClearLogin() {
  Unhooked("ClearLogin");
}
void OnlineHooks::LoadEmptyScene(std::function<void()> onLoaded) {
  Unhooked("LoadEmptyScene");
  if (onLoaded) onLoaded();
}
