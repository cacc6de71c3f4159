/*
 * Runs a spot's dialogue tree and turns its end into a battle request. onShow takes the spot id,
 * joins the gestures and events, then starts the tree; OnReadFinishContent speaks the prompt and
 * arms the double tap; finishLogicTree sends the request through SpotMgr, and the event raised for
 * the answer hides the panel. mStage and mReadingContent together decide whether a double tap
 * counts.
 */
#include "features/world/SpotBattlePanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/world/SpotMgr.h"
#include "hub/IDialogues.h"
#include "hub/LogicTreeEvent.h"
#include "hub/SpotEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void SpotBattlePanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

void SpotBattlePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const int* spot = std::any_cast<int>(&param);
  // The pointer form of any_cast gives null for an empty param or one of another type instead of
  // throwing.
  if (spot == nullptr) {
    engine::Log::Warning("[SpotBattlePanel.onShow] shown without a spot: hidden");
    Hide();
    return;
  }
  JoinDoubleTap([this] { OnDoubleTap(); });
  // Joined before PlayShown starts the tree, so its end is heard however soon it comes.
  Join(LogicTreeEvent::OnReadFinishContent,
       [this](int root, int cur) { OnReadFinishContent(root, cur); });
  Join(SpotEvent::OnEnterSpotTreeBattle, [this](int, int, int) { OnEnterSpotTreeBattle(); });
  JoinSwipe([this](const engine::Gesture& g) {
    // deltaTime is in seconds and the limit in milliseconds, hence the factor of 1000.
    if (g.swipe == engine::SwipeDirection::Down &&
        g.deltaTime * 1000.0f <= static_cast<float>(cfg::Consts::TOUCH_MIN_TIME))
      Hide();
  });
  HoldRoleControl();
  if (TTSController* tts = Speech()) tts->StopSynthesis();

  mSpotCfgId = *spot;
  mStage = Stage::None;
  mReadingContent = false;
  mFinishContentTTSId.clear();
  const cfg::SpotCfg* row = cfg::SpotCfg::Get(mSpotCfgId);
  mRootLogicTreeId = row != nullptr ? row->logicTreeCfgId : 0;
  mCurrentLogicTreeId = mRootLogicTreeId;
  const char* fault = row == nullptr ? "the spot has no row"
                      : cfg::LogicTreeCfg::Get(mRootLogicTreeId) == nullptr
                          ? "the spot's dialogue tree has no row"
                          : nullptr;
  // Reached only when both rows exist; the first fault found is the one logged.
  if (fault == nullptr && !hub::Dialogues().PlayShown(mRootLogicTreeId))
    fault = "the dialogue tree cannot be played";
  if (fault != nullptr) {
    // Nothing would ever reach the prompt: the panel would only hold the role.
    engine::Log::Error("[SpotBattlePanel.onShow] spot " + std::to_string(mSpotCfgId) + ": " +
                       fault + ": hidden");
    Hide();
  }
}

void SpotBattlePanel::onHide(ui::ViewType) {
  LeaveAll();
  mStage = Stage::None;
  mReadingContent = false;
  ReleaseRoleControl();
}

void SpotBattlePanel::OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId) {
  if (rootLogicTreeCfgId != mRootLogicTreeId) return;
  mCurrentLogicTreeId = curLogicTreeCfgId;
  mStage = Stage::ReadingFinishContent;
  mReadingContent = true;
  TTSInfoPtr info = Say(Utils::GetTTSText(TTS_ENTER_BATTLE));
  if (!info || (info->finished && !info->succeed)) {
    // Refused: the double tap is taken at once, without the prompt.
    mReadingContent = false;
    mFinishContentTTSId.clear();
    return;
  }
  mFinishContentTTSId = info->id;
  // The id check keeps the late end of an earlier prompt from releasing the double tap while a
  // newer one is still being spoken.
  WhenSpoken(info, [this, id = info->id] {
    if (id == mFinishContentTTSId) mReadingContent = false;
  });
}

void SpotBattlePanel::OnDoubleTap() {
  if (mStage != Stage::ReadingFinishContent || mReadingContent) return;
  ProjectUtils::PlayAudioDoubleTap();
  finishLogicTree();
}

void SpotBattlePanel::finishLogicTree() {
  // Cleared before the request goes out, so a second double tap finds no stage to act on and sends
  // nothing.
  mStage = Stage::None;
  hub::Dialogues().ReadFinishContentFinished(mRootLogicTreeId);
  if (!SpotMgr::Instance().EnterSpotTreeBattle(mSpotCfgId, mRootLogicTreeId, mCurrentLogicTreeId)) {
    // The spot is not known on this map (logged): no answer will come for it.
    Hide();
  }
}

void SpotBattlePanel::OnEnterSpotTreeBattle() {
  Hide();
}
