/*
 * Shows where the running navigation leads and speaks about it when the player makes a gesture.
 * onShow stores the target, joins gestures and map events and speaks the opening line. After that
 * AnswerKey picks the line to say from mStage and mArrived, while an upward swipe cancels. The
 * controller's end event hides the panel.
 */
#include "features/navigation/NavigationPanel.h"

#include "app/Utils.h"
#include "audio/TTSInfo.h"
#include "config/MapTables.h"
#include "engine/SceneObject.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "ui/ViewManager.h"

namespace navigation {

void NavigationPanel::OnCreated() {
  View::OnCreated();
  m_nav = Owner().Find("m_nav");
  txt_target_map_name = Owner().Find("m_nav/txt_target_map_name");
  txt_target_npc_name = Owner().Find("m_nav/txt_target_npc_name");
  ViewManager::GetInstance().addView(this);
}

void NavigationPanel::HideSelf() {
  // Hidden only while it is showing, so a second call after the end event does nothing.
  if (ui::ViewType self = ViewManager::Name2Type(kName);
      self && ViewManager::GetInstance().IsShow(self))
    ViewManager::GetInstance().HideView(self);
}

void NavigationPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
  // and the panel then closes again.
  const auto* data = std::any_cast<hub::NavData>(&param);
  if (data == nullptr) {
    HideSelf();
    return;
  }
  mNavData = *data;
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  for (engine::GestureKind kind :
       {engine::GestureKind::TwoFingerSwipeEnd, engine::GestureKind::SimpleTap})
    JoinGesture(kind, [this](const engine::Gesture&) { AnswerKey(); });
  // The world's door (its menus, the character or spot in reach) is shut while a panel holds
  // the role; otherwise it takes these.
  for (engine::GestureKind kind : {engine::GestureKind::LongTap, engine::GestureKind::DoubleTap})
    JoinGesture(kind, [this](const engine::Gesture&) {
      if (!hub::Role().IsRoleControllable()) AnswerKey();
    });
  Join(MapEvent::OnNavigationFinishedStart, [this] {
    mArrived = true;
    RestartTipCount();
  });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { HideSelf(); });
  const cfg::MapCfg* map = cfg::MapCfg::Get(mNavData.mapCfgId);
  SetLabelText(txt_target_map_name, map != nullptr ? map->name : std::string());
  SetLabelText(txt_target_npc_name, mNavData.targetName);
  if (m_nav) m_nav->SetActive(true);
  // True only for the tips call below, which therefore speaks the starting line; later calls speak
  // the one for a navigation under way. The other two fields are reset because an earlier show may
  // have left them changed.
  mFirstTime = true;
  mArrived = false;
  mStage = Stage::Navigation;
  tips();
  mFirstTime = false;
}

void NavigationPanel::AnswerKey() {
  // Tested first, so a cancelled navigation answers as cancelled even if the role had already
  // arrived.
  if (mStage == Stage::CancelNavigation) {
    Say(Utils::GetTTSText(TTS_CANCEL_NAV));
  } else if (mArrived) {
    // At the rank of the closing line it says again.
    Say(Utils::GetTTSText(TTS_NAV_FINISHED_TIP), engine::SpeechPriority::More);
  } else {
    tips();
  }
}

void NavigationPanel::tips() {
  if (mStage == Stage::CancelNavigation) return;
  std::string text = Utils::GetTTSText(mFirstTime ? TTS_START_NAV : TTS_DURING_NAV);
  // Only this type adds map and NPC to the sentence; a missing table row leaves its place empty.
  if (mNavData.navType == 1) {
    const cfg::MapCfg* map = cfg::MapCfg::Get(mNavData.mapCfgId);
    const cfg::NpcCfg* npc = cfg::NpcCfg::Get(mNavData.npcCfgId);
    text += Utils::GetTTSText(
        TTS_NAV_TIP, {map != nullptr ? Utils::GetTTSText(map->name, map->pinyin) : std::string(),
                      npc != nullptr ? Utils::GetTTSText(npc->name, npc->pinyin) : std::string()});
  }
  if (!text.empty()) SpeakTip(text);
}

void NavigationPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // Every other swipe is just a key. Once cancelling, an upward swipe is one too, so Stop is not
  // called a second time from here.
  if (gesture.swipe != engine::SwipeDirection::Up || mStage == Stage::CancelNavigation) {
    if (!SlowSwipe(gesture)) AnswerKey();
    return;
  }
  TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_CANCEL_NAV), engine::SpeechPriority::More);
  // Set before Stop is called, so that any gesture from now on is answered as a cancelled
  // navigation.
  mStage = Stage::CancelNavigation;
  if (m_nav) m_nav->SetActive(false);
  if (!MapEvent::OnNavigationCancelStart.Empty()) MapEvent::OnNavigationCancelStart.Raise();
  hub::Navigation().Stop();
  // The cancel's end outlives the panel's show: the stop has normally hidden it already.
  Utils::StartConroutine(AfterSpoken(
      info,
      [] {
        // The callback captures nothing and finds the view by name, so it does not rely on the
        // panel object still being there.
        if (ui::ViewType self = ViewManager::Name2Type(kName);
            self && ViewManager::GetInstance().IsShow(self))
          ViewManager::GetInstance().HideView(self);
        if (!MapEvent::OnNavigationCancelEnd.Empty()) MapEvent::OnNavigationCancelEnd.Raise();
      },
      "NavigationPanel.OnSwipeEnd"));
}

}  // namespace navigation
