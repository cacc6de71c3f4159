#include "login/ReconnectPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void ReconnectPanel::OnCreated() {
  View::OnCreated();
  txt_info = Owner().FindChild("txt_info");
  if (txt_info == nullptr)
    engine::Log::Error("[ReconnectPanel.OnCreated] the layout has no txt_info");
  ViewManager::GetInstance().addView(this);
}

void ReconnectPanel::onInit() {
  mLayer = LAYER_ALERT;
}

void ReconnectPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  SetLabelText(txt_info, Utils::GetString(NEETWORK_UNSTABLE_PLZ_RECONNECT));
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });

  // The world goes quiet and empty: the map, the team chat, the guide, the role's controller,
  // the pop-up queue, the battle playback and the plot (their subsystems join the event), then
  // every panel but this one, the mist and the speech tip, without speech.
  OnlineEvent::OnWorldTeardown.Raise();
  ProjectUtils::CloseAllPanel(nullptr, false, true);
  LoginMgr::Instance().StopAudioConnecting();

  mStage = Stage::LoadEmptyScene;
  StartRoutine("EmptyScene", EmptyScene());
}

engine::Routine ReconnectPanel::EmptyScene() {
  co_await OnlineMgr::LoadEmptyScene("ReconnectPanel.EmptyScene");
  // Loaded, failed or timed out (logged): the player may reconnect in any case.
  mStage = Stage::CanReconnect;
  RepeatTip();
}

void ReconnectPanel::RepeatTip() {
  SpeakTip(Utils::GetTTSText(NEETWORK_UNSTABLE_PLZ_RECONNECT), TTSController::Most);
}

void ReconnectPanel::OnDoubleTap() {
  if (mStage != Stage::CanReconnect) return;
  // The panel answers the tap itself (it reconnects, whatever the account step can do): a part
  // of the login road that is not built yet must not answer it "not available".
  engine::PlayerAction::Take();
  engine::Log::Info("[ReconnectPanel.OnDoubleTap] the player reconnects");
  AuthMgr::Ins().AutoLoginOnAuthed = true;
  ViewManager::GetInstance().Destroy("WaitingPanel");
  // The account step ends by connecting to the remembered server.
  AuthMgr::Ins().Start();
  ViewManager::GetInstance().Destroy<ReconnectPanel>();
}

void ReconnectPanel::OnSwipe(const engine::Gesture& gesture) {
  if (gesture.swipe != engine::SwipeDirection::Down) return;
  engine::Log::Info("[ReconnectPanel.OnSwipe] the player quits");
  engine::Engine::Quit();
}
