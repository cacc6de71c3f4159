/*
 * Shows and speaks one of three texts, chosen by the stage passed to onShow. FillTexts builds the
 * labels and the spoken line for that stage, and the spoken line is kept in mTts for repeats. The
 * same stage then decides what a double tap does: open the menu, send the rebinding or quit. The
 * notice draws on the account stored by PermitChangeMgr, so it is meant to follow a verification.
 */
#include "login/PermitTipPanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Text.h"
#include "hub/IRole.h"
#include "login/PermitChangeMgr.h"
#include "login/PermitChangePanel.h"
#include "login/ServerMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void PermitTipPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  txt_title = root.Find("txt_title");
  txt_content = root.Find("txt_content");
  if (txt_title == nullptr || txt_content == nullptr)
    engine::Log::Error("[PermitTipPanel.OnCreated] the layout lacks txt_title or txt_content");
  mTitle = txt_title;
  mContent = txt_content;
  ViewManager::GetInstance().addView(this);
}

void PermitTipPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or of
  // another type. The type must be exactly int: a bare Stage::Success would not match and would
  // read as 0, Change, which is why callers cast the stage first.
  const int* p = std::any_cast<int>(&param);
  const int stage = p ? *p : 0;
  // Checked before the cast so that mStage holds only declared stages; the switches on it have no
  // default branch.
  if (stage >= 0 && stage <= 2) mStage = static_cast<Stage>(stage);
  // Must precede SpeakTip, which would otherwise say the text of the previous show.
  FillTexts();
  SpeakTip(mTts);
}

void PermitTipPanel::onHide(ui::ViewType) {
  LeaveAll();
  ReleaseRoleControl();
}

// Takes its values once per show: a repeat says the stored mTts, so a later change of account,
// role or server is not heard until the panel is shown again.
void PermitTipPanel::FillTexts() {
  std::string title, content;
  switch (mStage) {
    case Stage::Change:
      title = Utils::GetString(TTS_PERMITCHANGE_EXPLAIN);
      content = Utils::GetString(TTS_PERMITCHANGE_EXPLAIN_DES) + "\n" +
                Utils::GetString(TTS_PERMITCHANGE_DOUBLE);
      mTts = Utils::GetTTSText(TTS_PERMITCHANGE_EXPLAIN) + "," +
             Utils::GetTTSText(TTS_PERMITCHANGE_EXPLAIN_DES) + "," +
             Utils::GetTTSText(TTS_PERMITCHANGE_DOUBLE);
      break;
    case Stage::Notice: {
      // The target account is what the page sent: spoken as text, never as sound markers.
      const std::string account =
          engine::text::NeutraliseSoundMarkers(PermitChangeMgr::Ins().OtherPermitAccount);
      hub::IRole& role = hub::Role();
      const std::string roleName = role.Name();
      // Without a current server the name and pinyin stay empty and the notice is still built.
      const ServerCfg* server = ServerMgr::Instance().GetCurrentServerCfg();
      const std::string serverName = server ? server->name : std::string();
      const std::string serverPinyin = server ? server->pinyin : std::string();
      title = Utils::GetString(TTS_PERMITCHANGE_NOTICE);
      // The arguments are positional: account, role, server. The spoken version below must keep
      // the same order; it differs in pairing the role and server names with their pinyin.
      content = Utils::GetString(TTS_PERMITCHANGE_NOTICE_DES, {account, roleName, serverName});
      mTts = Utils::GetTTSText(TTS_PERMITCHANGE_NOTICE) + "," +
             Utils::GetTTSText(TTS_PERMITCHANGE_NOTICE_DES,
                               {account, Utils::GetTTSText(roleName, role.NamePinyin()),
                                Utils::GetTTSText(serverName, serverPinyin)});
      break;
    }
    case Stage::Success:
      title = Utils::GetString(TTS_PERMITCHANGE_SUCCESS);
      content = Utils::GetString(TTS_PERMITCHANGE_EXIT);
      mTts = Utils::GetTTSText(TTS_PERMITCHANGE_SUCCESS) + "," +
             Utils::GetTTSText(TTS_PERMITCHANGE_EXIT);
      break;
  }
  SetLabelText(mTitle, title);
  SetLabelText(mContent, content);
}

void PermitTipPanel::OnDoubleTap() {
  engine::PlayerAction::Take();
  switch (mStage) {
    case Stage::Change:
      // Keeps a second double tap from showing the menu again while it is already up.
      if (!ViewManager::GetInstance().IsShow(ui::ViewTypeOf<PermitChangePanel>()))
        ShowChildView<PermitChangePanel>();
      return;
    case Stage::Notice:
      ProjectUtils::PlayAudioDoubleTap();
      // The stage does not change here. The panel waits on the notice until the reply: success
      // replaces it through the manager, while a refusal leaves it ready for another try.
      PermitChangeMgr::Ins().PermitRebinding();
      return;
    case Stage::Success:
      engine::Engine::Quit();
      return;
  }
}

void PermitTipPanel::OnSwipeEnd(const engine::Gesture& g) {
  // With swipes ignored, the finished move cannot be swiped away to go on playing; the double tap
  // that quits remains.
  if (mStage == Stage::Success) return;
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down)
    ProjectUtils::CloseAllPanel(this, true, false);
  else if (g.swipe == engine::SwipeDirection::Up)
    Hide();
}
