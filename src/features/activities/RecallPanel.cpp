/*
 * Runs the spoken, paged list of recall stages and the way from a chosen stage to its battle.
 * onShow copies the opened ids from RecallMgr, and the page and bar together index that copy for
 * the labels, the info block and the tips. A double tap moves mMenu from Menu to RecallInfo and
 * sends the start; entering the stage's map moves it to PlayTree, and the end of that tree sends
 * the ready request. The handlers joined in onShow serve until onHide leaves them all.
 */
#include "features/activities/RecallPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/activities/ActivityManager.h"
#include "hub/IDialogues.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/LogicTreeEvent.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace activities {

namespace {

// An id without a table row gives an empty name, so a selection outside the list shows a blank
// label and does not fail.
std::string StageName(int id, bool tts) {
  const cfg::RecallCfg* row = cfg::RecallCfg::Get(id);
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

void StopSpeaking() {
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
}

}  // namespace

void RecallPanel::OnCreated() {
  // Later code tests each of these looked-up objects before use, so a layout without one of them
  // loses that label only.
  View::OnCreated();
  m_recall_info = Owner().Find("m_recall_info");
  txt_name = Owner().Find("m_recall_info/txt_name");
  txt_state = Owner().Find("m_recall_info/txt_state");
  txt_times = Owner().Find("m_recall_info/m_recall_times/txt_times");
  BindMenuAndList(kName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void RecallPanel::onInit() {
  InitMenuAndList();
}

void RecallPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mFirstTimeInRecall = true;
  mFirstInPage = false;
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  // Only the list and its block go away here. Hide is not called, so the map and tree handlers
  // below stay joined for the rest of the recall.
  Join(RecallEvent::OnRecallStarted, [this](int) {
    StopSpeaking();
    StopTips();
    HideBoth();
    if (m_recall_info) m_recall_info->SetActive(false);
  });
  Join(RecallEvent::OnRecallLeftTimesChanged, [this](int left) {
    if (txt_times) SetLabelText(txt_times, std::to_string(left));
  });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });
  Join(LogicTreeEvent::OnLogicTreeFinish, [this](int id) { OnLogicTreeFinish(id); });
  Join(LogicTreeEvent::OnReadFinishContent,
       [](int rootId, int) { hub::Dialogues().ReadFinishContentFinished(rootId); });
  HoldRoleControl();
  const auto opened = RecallMgr::Instance().OpenedRecallCfgIdList();
  mRecallMenuList.assign(opened->begin(), opened->end());
  const int n = static_cast<int>(mRecallMenuList.size());
  // Page and bar are worked out before the locked stage is appended, so the last opened stage is
  // selected and not the locked one. With 12 opened stages the bar is 11 % 10 = 1, on the second
  // page.
  mPage = shell::Pager(n, kBarsPerPage).PageOf(n - 1);
  mRecallMenuIndex = n > 0 ? (n - 1) % kBarsPerPage : 0;
  // At most one locked stage is added, and only behind an opened one, because back() needs a list
  // that is not empty. A next id of 0 or less ends the chain.
  if (n > 0)
    if (const cfg::RecallCfg* last = cfg::RecallCfg::Get(mRecallMenuList.back());
        last != nullptr && last->nextRecallCfgId > 0)
      mRecallMenuList.push_back(last->nextRecallCfgId);
  ShowBar();
  if (m_recall_info) m_recall_info->SetActive(false);
  // A panel shown again may still hold PlayTree from the last recall; tips() says nothing unless
  // the state is Menu.
  mMenu = Menu::Menu;
  // This comes before tips(), which reads the page count set here.
  fillList();
  fillInfo();
  tips();
}

void RecallPanel::onHide(ui::ViewType) {
  StopSpeaking();
  LeaveAll();
}

// Page 1 with bar 2 is entry 12 of the list. An empty list gives 0, since entry 0 is already past
// its end.
int RecallPanel::selectedStage() const {
  const int at = mPage * kBarsPerPage + mRecallMenuIndex;
  return at >= 0 && at < static_cast<int>(mRecallMenuList.size())
             ? mRecallMenuList[static_cast<std::size_t>(at)]
             : 0;
}

// The opened list is read live, while the menu list is the copy made in onShow. With 3 opened
// stages and one locked the sizes are 4 and 3, so entry 3 is locked; once the server opens that
// stage both sizes are 4 and nothing is locked any more.
bool RecallPanel::lockedSelected() const {
  const auto& opened = *RecallMgr::Instance().OpenedRecallCfgIdList();
  return mRecallMenuList.size() > opened.size() &&
         mPage * kBarsPerPage + mRecallMenuIndex == static_cast<int>(mRecallMenuList.size()) - 1;
}

void RecallPanel::fillList() {
  const int entries = static_cast<int>(mRecallMenuList.size());
  const shell::Pager pager(entries, kBarsPerPage);
  // Set before the test for the list control, because page turns and tips need the count even
  // without one.
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mRecallMenuIndex, true, true);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, StageName(mRecallMenuList[static_cast<std::size_t>(first + i)], false));
}

void RecallPanel::fillInfo() {
  // The block stands opposite the selected bar: left of the centre line from the sixth bar on,
  // right of it before, at the same distance.
  if (m_recall_info) {
    // Taking the absolute value first makes repeated calls harmless: x = 200 or -200 becomes 200
    // for entry 4 and -200 for entry 5.
    engine::Vector3 pos = m_recall_info->LocalPosition();
    const bool left = mPage * kBarsPerPage + mRecallMenuIndex >= kBarsPerPage / 2;
    pos.x = left ? -std::fabs(pos.x) : std::fabs(pos.x);
    m_recall_info->SetLocalPosition(pos);
  }
  if (txt_name) SetLabelText(txt_name, StageName(selectedStage(), false));
  if (txt_state)
    SetLabelText(txt_state,
                 Utils::GetString(lockedSelected() ? TTS_RECALL_NO_OPEN : TTS_RECALL_OPEN));
  if (txt_times) SetLabelText(txt_times, std::to_string(RecallMgr::Instance().LeftTimes()));
}

// Builds the whole tip as one text. mFirstTimeInRecall goes before mFirstInPage and is not cleared
// here, so the full introduction returns until a bar is selected; the short page tip is spoken
// once for a page turn.
void RecallPanel::tips() {
  if (mMenu != Menu::Menu) return;
  const RecallMgr& mgr = RecallMgr::Instance();
  std::string text;
  if (mFirstTimeInRecall) {
    text += ActivityManager::Instance().getActivityTTSName(RecallMgr::kRecallActivity) +
            ProjectUtils::GetPageTips(mPageNum, mPage) +
            Utils::GetTTSText(TTS_RECALL_TIMES, {Utils::GetNumberTTSText(mgr.LeftTimes())});
  } else if (mFirstInPage) {
    text += ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  const int stage = selectedStage();
  const cfg::RecallCfg* row = cfg::RecallCfg::Get(stage);
  text += "。" + StageName(stage, true) + ",";
  if (row != nullptr && row->recommendCombat > 0)
    text +=
        Utils::GetTTSText(TTS_RECOMMEND_COMBAT, {Utils::GetNumberTTSText(row->recommendCombat)});
  text += "。" + Utils::GetTTSText(TTS_WIN) +
          (row ? Utils::GetDropInfo(row->dropMainCfgId, hub::Role().Level(), true, false, true)
               : std::string()) +
          "。";
  if (lockedSelected()) {
    text += Utils::GetTTSText(TTS_RECALL_NO_OPEN) + "。";
    // The locked stage was appended last, so the entry before it is the stage that leads to it. If
    // that one is already crushed the tip needs no name, otherwise it names the stage.
    const int before = mRecallMenuList[mRecallMenuList.size() - 2];
    text += mgr.IsCrushed(before) ? Utils::GetTTSText(TTS_NEED_TASK)
                                  : Utils::GetTTSText(TTS_NEED_SUPERIOR, {StageName(before, true)});
  }
  SpeakTip(text);
}

void RecallPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // Away from the stage list (a stage starting, its battle asked) the swipes wait.
  if (mMenu != Menu::Menu) return;
  StandardSwipe(gesture);
}

void RecallPanel::OnStepBack() {
  mFirstTimeInRecall = true;
  Hide();
}

void RecallPanel::OnTouchSelect(int index) {
  // Outside the list state the touched index is dropped, and tips() keeps silent by itself.
  if (mMenu == Menu::Menu) mRecallMenuIndex = index;
  mFirstTimeInRecall = false;
  fillInfo();
  tips();
}

// Returns false and changes nothing when TurnPage gives no page. After a turn the first bar is
// selected, and the flag is set before tips() so that the new page can be announced.
bool RecallPanel::OnSwipeLeft2Fingers() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  mRecallMenuIndex = 0;
  fillList();
  tips();
  return true;
}

bool RecallPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mRecallMenuIndex = 0;
  fillList();
  // Without two fingers nothing is spoken here, and mFirstInPage stays set for the next tip.
  if (twoFingers) tips();
  return true;
}

void RecallPanel::OnDoubleTap() {
  if (mMenu == Menu::PlayTree) {
    hub::Dialogues().SkipTree();
    return;
  }
  // The start has been asked for and the tree is not playing yet; ignoring the tap keeps a second
  // start from being sent.
  if (mMenu == Menu::RecallInfo) return;
  RecallMgr& mgr = RecallMgr::Instance();
  if (lockedSelected()) {
    SpeakTip(Utils::GetTTSText(TTS_RECALL_FIRST_ON_OPEN, {StageName(selectedStage(), true)}));
    return;
  }
  if (mgr.LeftTimes() < 1) {
    SpeakTip(Utils::GetTTSText(TTS_RECALL_TIMES_ON));
    return;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
    return;
  }
  // The state changes before the request, so swipes, repeated tips and further taps are held off
  // as soon as it is sent.
  mMenu = Menu::RecallInfo;
  const RecallMgr::Refusal refusal = mgr.StartRecall(selectedStage());
  if (refusal == RecallMgr::Refusal::None) return;
  // Refused here: the reason is said and the list is live again.
  mMenu = Menu::Menu;
  switch (refusal) {
    case RecallMgr::Refusal::InTeam:
      SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
      break;
    case RecallMgr::Refusal::NoTimesLeft:
      SpeakTip(Utils::GetTTSText(TTS_RECALL_TIMES_ON));
      break;
    default:
      // tips() can speak here only because the state was set back to Menu above.
      tips();
      break;
  }
}

// Entering a map other than the started stage's changes nothing. The state becomes PlayTree only
// if the tree really began, since a double tap then skips in it.
void RecallPanel::OnEnterMapFinished(int mapCfgId) {
  const cfg::RecallCfg* row = cfg::RecallCfg::Get(RecallMgr::Instance().StartedRecallCfgId());
  if (row == nullptr || row->mapCfgId != mapCfgId) return;
  if (hub::Dialogues().PlayShown(row->logicTreeCfgId)) mMenu = Menu::PlayTree;
}

void RecallPanel::OnLogicTreeFinish(int logicTreeCfgId) {
  const cfg::RecallCfg* row = cfg::RecallCfg::Get(RecallMgr::Instance().StartedRecallCfgId());
  // Other trees may end while the panel listens, so the id must match before the battle is asked
  // for.
  if (row != nullptr && row->logicTreeCfgId == logicTreeCfgId)
    RecallMgr::Instance().ReadyForRecallBattle();
}

}  // namespace activities
