/*
 * Speaks the held notices one at a time and lets the player page through, like and discard them.
 * The selection is an index into NoticeManager's list, which can shrink between two calls, so tips
 * and OnDoubleTap pull it back inside with KeepInside before they read an entry. tips records what
 * was spoken in hasReaded, OnDoubleTap records likes in hasReward, and DropHeard hands the heard
 * ids to the manager on a leaving swipe. The answer to a like arrives later through
 * NoticeEvents::OnReward.
 */
#include "features/recharge/notice/NoticePanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Text.h"
#include "features/recharge/notice/NoticeManager.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace {

constexpr int kPer = NoticePanel::LIST_NUM_PER_PAGE;

// This is the manager's live list, not a copy: an index or element taken from it may be stale
// after a notice is added or removed.
const std::vector<NoticeManager::Notice>& Notices() {
  return NoticeManager::Instance().noticeList();
}

std::string Plain(int n) {
  return Utils::GetNumberTTSText(n, true);
}

}  // namespace

int NoticePanel::Count() {
  return static_cast<int>(Notices().size());
}

// Needed after every step here that can leave the list empty, so that the reminder does not
// outlive its notices.
void NoticePanel::FreezeIfEmpty() {
  if (Count() != 0) return;
  if (HintController* hints = HintController::Instance())
    hints->FreezeHint(HintController::HintType::Notice);
}

void NoticePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void NoticePanel::onInit() {
  InitMenuAndList();
}

void NoticePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Starts each visit with nothing heard, since DropHeard removes exactly the ids collected here.
  hasReaded.clear();
  ttsPageInfo = false;
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  Join(NoticeEvents::OnReward, [this](const drop::msg::DropInfo& d) { OnReward(d); });
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  if (Count() == 0) {
    FreezeIfEmpty();
    Hide();
    return;
  }
  HoldRoleControl();
  mlistIndex = 0;
  mFirstTime = true;
  fill();
  tips();
}

void NoticePanel::onHide(ui::ViewType) {
  LeaveAll();
  // Expired notices go before the check below, because their removal may be what empties the list.
  NoticeManager::Instance().removeOutOfTime();
  FreezeIfEmpty();
}

bool NoticePanel::KeepInside() {
  const int count = Count();
  if (count == 0) return false;
  // With 5 notices left, an index of 7 becomes 4, the last one.
  mlistIndex = std::clamp(mlistIndex, 0, count - 1);
  return true;
}

void NoticePanel::fill() {
  ShowBar();
  if (!KeepInside() || mTouchList == nullptr) return;
  const int count = Count();
  // Integer division finds the page's first entry: with 25 notices and index 23, first is 20, size
  // is 5 and row 3 is selected.
  const int first = count > kPer ? mlistIndex / kPer * kPer : 0;
  const int size = std::min(kPer, count - first);
  mTouchList->Init(size, mlistIndex - first, true, false);
  for (int i = 0; i < size; ++i)
    mTouchList->SetLabel(i, Notices()[static_cast<std::size_t>(first + i)].content);
}

// Restores the opening form of the tip, with the introduction and the page count.
void NoticePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void NoticePanel::tips() {
  if (!KeepInside()) {
    SpeakTip(Utils::GetTTSText(NO_NOTICE));
    return;
  }
  const shell::Pager pager(Count(), kPer);
  std::string text;
  const int pageNum = pager.Pages();
  const int page = pager.PageOf(mlistIndex) + 1;
  // The introduction already names the page, so the shorter page text is only for later tips; each
  // flag is cleared once spoken, and a plain move within a page speaks the notice alone.
  if (mFirstTime) {
    mFirstTime = false;
    text = Utils::GetTTSText(TTS_INTRO) + "," +
           Utils::GetTTSText(TTS_PAGE_COUNT, {Plain(pageNum), Plain(page)}) + ",";
  } else if (ttsPageInfo) {
    ttsPageInfo = false;
    text = Utils::GetTTSText(TTS_PAGE, {Plain(page)}) + ",";
  }
  const NoticeManager::Notice& n = Notices()[static_cast<std::size_t>(mlistIndex)];
  // A notice counts as heard as soon as its tip is built, even if the speech is cut short.
  hasReaded.insert(n.id);
  // Sound markers inside the notice text are neutralised so that they do not play.
  text += engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(n.content, n.pinyin)) + ",";
  text += Utils::GetTTSText(hasReward.count(n.id) != 0 ? HAS_REWAED : REWAED);
  SpeakTip(text);
}

void NoticePanel::OnSelect(int index) {
  const shell::Pager pager(Count(), kPer);
  // index is a row of the shown page; the pager turns it into a position in the whole list.
  const int next = pager.EntryOf(pager.PageOf(mlistIndex), index);
  if (pager.PageOf(next) != pager.PageOf(mlistIndex)) ttsPageInfo = true;
  mlistIndex = next;
  tips();
}

bool NoticePanel::OnSwipeLeft2Fingers() {
  // Set before the turn so that the tip spoken for the new page names it.
  ttsPageInfo = true;
  if (!KeepInside()) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  const shell::Pager pager(Count(), kPer);
  const std::optional<int> next = shell::TurnPage(pager.PageOf(mlistIndex), +1, pager.Pages());
  if (!next) return false;
  mlistIndex = pager.First(*next);
  fill();
  tips();
  return true;
}

bool NoticePanel::OnSwipeRight2Fingers(bool twoFingers) {
  ttsPageInfo = true;
  KeepInside();
  const shell::Pager pager(Count(), kPer);
  const std::optional<int> prev = shell::TurnPage(pager.PageOf(mlistIndex), -1, pager.Pages());
  if (!prev) return false;
  mlistIndex = pager.First(*prev);
  fill();
  // Without two fingers the page turns silently, and ttsPageInfo stays set for the next tip.
  if (twoFingers) tips();
  return true;
}

void NoticePanel::OnDoubleTap() {
  if (!KeepInside()) return;
  const int id = Notices()[static_cast<std::size_t>(mlistIndex)].id;
  if (hasReward.count(id) != 0) {
    SpeakTip(Utils::GetTTSText(HAS_REWAED));
    return;
  }
  // No chance left: said, and the notice stays unliked so that a later chance can take it.
  if (NoticeManager::Instance().getLeftRewardTimes() < 1) {
    SpeakTip(Utils::GetTTSText(TTS_NO_CHANCE));
    return;
  }
  hasReaded.insert(id);
  // Marked when the request is made, not when the reward arrives, so a second double tap cannot
  // ask again for the same notice.
  hasReward.insert(id);
  ProjectUtils::PlayAudio(AUDIO_LIKE, 1, 0, "");
  NoticeManager::Instance().reward();
}

void NoticePanel::OnReward(const drop::msg::DropInfo& dropInfo) {
  const int chances = NoticeManager::Instance().getLeftRewardTimes();
  std::string text = Utils::GetDropInfo(dropInfo, true, true, false) + ",";
  text += chances >= 1 ? Utils::GetTTSText(LEFT_REWAED, {Utils::GetNumberTTSText(chances)})
                       : Utils::GetTTSText(TTS_NO_CHANCE);
  SpeakTip(text);
}

void NoticePanel::DropHeard() {
  // The manager needs the ids, so the sets are cleared only after this call.
  NoticeManager::Instance().removeNotice(hasReaded);
  hasReaded.clear();
  hasReward.clear();
  FreezeIfEmpty();
}

void NoticePanel::OnSwipeDown() {
  DropHeard();
  SpokenPanel::OnSwipeDown();
}

void NoticePanel::OnStepBack() {
  DropHeard();
  Hide();
}
