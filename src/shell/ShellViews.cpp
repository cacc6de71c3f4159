#include "shell/ShellViews.h"

#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "shell/BackKeyPanel.h"
#include "shell/HintPanel.h"
#include "shell/MessageBox.h"
#include "shell/SimpleRewardPanel.h"
#include "ui/TTSTipPanel.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"
#include "ui/WaitingPanel.h"

namespace shell {

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<MessageBox>();
  registry.AddView<AlertBox>();
  registry.AddView<BackKeyPanel>();
  registry.AddView<ui::WaitingPanel>();
  registry.AddView<ui::TTSTipPanel>();
  // The pop-ups every feature shares: the pending hints and the simple reward.
  registry.AddView<HintPanel>();
  registry.AddView<SimpleRewardPanel>();
  // The speech tip shows what is spoken. Joined on every registration, once (as below).
  static engine::Event<const std::string&>::Token spoken = 0;
  TTSController::OnSpokenText.Remove(spoken);
  spoken = TTSController::OnSpokenText.Add(
      [](const std::string& text) { ui::TTSTipMgr::Instance().SetTipText(text); });
  // The caption comes up with the login panels when the constants switch it on. Joined on every
  // registration, once: the tests' resets empty the list between two registrations.
  static engine::Event<ui::ViewType>::Token loginShown = 0;
  ViewManager::OnViewShown.Remove(loginShown);
  loginShown = ViewManager::OnViewShown.Add([](ui::ViewType type) {
    if (ui::NameOf(type) != "LoginPanel" || !cfg::Consts::IS_TTS_SHOW_INFO) return;
    ViewManager& vm = ViewManager::GetInstance();
    if (!vm.IsShow<ui::TTSTipPanel>()) vm.ShowView<ui::TTSTipPanel>();
  });
}

}  // namespace shell
