/*
 * Drives the achievement panel as a walk through four stages: the choice of finished or
 * unfinished, the paged list, the entries for one achievement, and the wait for a claimed reward.
 * A double tap goes forward, OnStepBack goes back, and each change sets the stage and its indexes,
 * fills the menu or list and then calls tips, which speaks from that state. A claim is sent
 * through AchieveMgr, whose OnGetReward event brings the panel back from the last stage. The order
 * matters: tips reads what the filling methods have just written.
 */
#include "features/growth/AchievePanel.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace growth {

using namespace achieve::msg;

namespace {

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// A table text filled with its arguments; a text that does not fit them is logged and spoken
// as it stands, so a broken row never stops the panel.
std::string Format(const std::string& text, const std::string& pinyin,
                   const Utils::TextArgs& args) {
  // The formatting call may throw when the placeholders and arguments differ; catching it here
  // keeps the exception out of tips and the gesture handlers.
  try {
    return Utils::GetTTSText(text, pinyin, args);
  } catch (const std::exception& e) {
    engine::Log::Error("[AchievePanel.Format] the status text does not take its arguments: " +
                       std::string(e.what()));
    return text;
  }
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void AchievePanel::OnCreated() {
  View::OnCreated();
  m_desc = Owner().Find("m_desc");
  txt_desc = Owner().Find("m_desc/desc/txt_desc");
  BindMenuAndList("AchievePanel");
  ViewManager::GetInstance().addView(this);
}

void AchievePanel::onInit() {
  InitMenuAndList();
}

void AchievePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  JoinList([this](int idx) { OnTouchSelect(idx); });
  // Drops tokens left from an earlier show, so that one swipe never turns two pages.
  leavePaging();
  // The two swipe events are static and may outlast the panel, so each callback tests this handle
  // before it touches any member.
  engine::Handle<SpokenPanel> self(this);
  mNextPageToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [self, this] { return self ? OnListSwipeLeft2Fingers() : false; });
  mPrevPageToken = ui::TouchList::OnSwipeRight2Fingers.Add([self, this](bool twoFingers) {
    return self ? OnListSwipeRight2Fingers(twoFingers) : false;
  });
  Join(AchieveEvent::OnGetReward, [this](const SAchieveGetReward& m) { OnGetReward(m); });
  HoldRoleControl();
  if (HintController* hint = HintController::Instance())
    hint->SwitchOff(HintController::HintType::Achievement);

  // EnterClassify resets only its own index, so the page and both list positions are cleared here
  // and nothing carries over from the last show.
  mClassifyMenuIndex = mCurAchieveIndex = mPage = mAchieveIndex = 0;
  EnterClassify();
}

void AchievePanel::onHide(ui::ViewType) {
  leavePaging();
  StopAllRoutines();
}

void AchievePanel::OnDestroyed() {
  // Covers destruction without a hide before it. After a hide the tokens are already 0 and this
  // does nothing.
  leavePaging();
  SpokenPanel::OnDestroyed();
}

void AchievePanel::leavePaging() {
  // A token of 0 means not joined. Both are zeroed afterwards, which makes repeated calls
  // harmless.
  if (mNextPageToken != 0) ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextPageToken);
  if (mPrevPageToken != 0) ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevPageToken);
  mNextPageToken = 0;
  mPrevPageToken = 0;
}

void AchievePanel::ShowWidgets(bool grid, bool list, bool desc) {
  ShowMenuAndList(grid, list);
  if (m_desc) m_desc->SetActive(desc);
}

// --- Pages -----------------------------------------------------------------------------------

void AchievePanel::EnterClassify() {
  mStage = Stage::Classify;
  mClassifyMenuIndex = 0;
  // The flags choose how much tips says: mFirstTime adds the introduction, mFirstInPage only the
  // page number. They are set before tips runs.
  mFirstTime = true;
  mFirstInPage = false;
  ShowWidgets(true, false, false);
  initClassifyMenu();
  tips();
}

void AchievePanel::initClassifyMenu() {
  // The two lists run in parallel by position. AfterReward sets the menu index from the value of
  // Classify::Finish, so the enum values have to match these positions.
  mListClassifyMenu = {Classify::Finish, Classify::NotFinish};
  mListSubMenuTTS = {TTS_MENU_CAN_GET_REWARD, TTS_MENU_NOT_FINISHED};
  // The text ids are filled before this exit, so tips can speak the choice even without a menu
  // widget.
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mListSubMenuTTS.size()), mClassifyMenuIndex, MENU_LEVEL);
  for (std::size_t i = 0; i < mListSubMenuTTS.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mListSubMenuTTS[i]));
}

void AchievePanel::fillList() {
  // Fetched anew each time, because a claim or a server message may have changed the set since the
  // last page.
  mListAchieveInfo = AchieveMgr::Instance().GetAvailableAchieveInfos(ChoseFinish());
  const int count = static_cast<int>(mListAchieveInfo.size());
  engine::Log::Info("mListAchieveInfo.Count:" + std::to_string(count));
  const shell::Pager pager(count, P);
  mPageNum = pager.Pages();
  // A list shortened since the page was chosen keeps the page and the bar inside it.
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int bars = pager.Size(mPage);
  // The bar is held inside the page: index 5 on a page of 3 bars becomes 2. The inner max keeps
  // the upper bound at 0 for an empty page, where std::clamp would otherwise get a bound below its
  // lower one.
  mAchieveIndex = std::clamp(mAchieveIndex, 0, std::max(bars - 1, 0));
  if (!mTouchList) return;
  mTouchList->Init(bars, mAchieveIndex, true, true);
  for (int i = 0; i < bars; ++i) {
    const AchieveInfo& info = *mListAchieveInfo[static_cast<std::size_t>(first + i)];
    const cfg::AchieveCfg* row = cfg::AchieveCfg::Get(info.achieveCfgId);
    // A record without its row gets an empty name but keeps its bar, so bar numbers still match
    // list positions.
    const std::string name = row ? row->name : std::string();
    mTouchList->SetLabel(
        i, name + "︵" + Utils::GetString(info.finished ? TTS_CAN_GET_REWARD : TTS_NOT_FINISHED) +
               "︶");
  }
}

void AchievePanel::initSubMenu() {
  mListSubMenu.clear();
  AchieveInfoPtr info = Current();
  // A finished achievement offers the claim and its description, any other its status, description
  // and reward. The list is therefore never empty, which the clamp below relies on.
  if (info && info->finished)
    mListSubMenu = {SubMenu::GetReward, SubMenu::Desc};
  else
    mListSubMenu = {SubMenu::Status, SubMenu::Desc, SubMenu::Reward};
  // Rebuilt entry by entry in the same order, since tips uses one index for both lists.
  mListSubMenuTTS.clear();
  for (SubMenu entry : mListSubMenu) {
    switch (entry) {
      case SubMenu::GetReward:
        mListSubMenuTTS.push_back(TTS_SUB_MENU_GET_REWARD);
        break;
      case SubMenu::Desc:
        mListSubMenuTTS.push_back(TTS_SUB_MENU_DESC);
        break;
      case SubMenu::Status:
        mListSubMenuTTS.push_back(TTS_SUB_MENU_STATUS);
        break;
      case SubMenu::Reward:
        mListSubMenuTTS.push_back(TTS_SUB_MENU_REWARD);
        break;
    }
  }
  // An index kept from a longer menu is pulled in: 2 with two entries becomes 1.
  mSubMenuIndex = std::clamp(mSubMenuIndex, 0, static_cast<int>(mListSubMenu.size()) - 1);
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mListSubMenuTTS.size()), mSubMenuIndex, SUB_MENU_LEVEL);
  for (std::size_t i = 0; i < mListSubMenuTTS.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mListSubMenuTTS[i]));
}

AchieveInfoPtr AchievePanel::Current() const {
  // mCurAchieveIndex counts through the whole list, not the page. Callers must expect null when
  // the list has become shorter than that.
  if (mCurAchieveIndex < 0 || mCurAchieveIndex >= static_cast<int>(mListAchieveInfo.size()))
    return nullptr;
  return mListAchieveInfo[static_cast<std::size_t>(mCurAchieveIndex)];
}

// --- Prompt ----------------------------------------------------------------------------------

std::string AchievePanel::ListEntry() const {
  // Turns page and bar into a list position: bar 2 on page 1 is record P + 2, both counted from 0.
  const int pos = mAchieveIndex + P * mPage;
  if (pos < 0 || pos >= static_cast<int>(mListAchieveInfo.size())) return {};
  const AchieveInfo& info = *mListAchieveInfo[static_cast<std::size_t>(pos)];
  const cfg::AchieveCfg* row = cfg::AchieveCfg::Get(info.achieveCfgId);
  if (row == nullptr) return {};
  return Utils::GetTTSText(row->name, row->namePinyin) + "，" +
         Utils::GetTTSText(info.finished ? TTS_CAN_GET_REWARD : TTS_NOT_FINISHED) + "。";
}

std::string AchievePanel::StatusText(const AchieveInfo& info, const cfg::AchieveCfg& row) const {
  // Finished comes before the type, so the texts below describe only work still to be done.
  if (info.finished) return Utils::GetTTSText(TTS_FINISHED);
  using T = cfg::AchieveType;
  switch (row.type) {
    case T::FinishMainTask:
    case T::JoinFaction:
    case T::CreateTeamTimes:
    case T::JoinTeamTimes:
    case T::FactionLeader:
    case T::RecallStage:
    case T::GemLevel:
      // These texts stand alone and take no numbers.
      return Format(row.status, row.statusPinyin, {});
    case T::EquipComplete:
      // Counts the equipment worn now, taken from the bag, instead of the progress stored in the
      // record.
      return Format(row.status, row.statusPinyin,
                    {N(hub::Bag().EquipedEquipmentNum()), N(cfg::Consts::EQUIPMENT_TYPE_NUM)});
    case T::Suit: {
      std::string missing;
      for (std::int64_t piece : row.listParam) {
        // Names only the pieces not yet gathered: with pieces 11, 12 and 13 and 12 collected, the
        // text gets the names of 11 and 13 with a comma between. A piece without a table row is
        // passed over.
        if (info.collection.count(piece) != 0) continue;
        const cfg::EquipmentCfg* equip = cfg::EquipmentCfg::Get(static_cast<int>(piece));
        if (equip == nullptr) continue;
        if (!missing.empty()) missing += ",";
        missing += Utils::GetTTSText(equip->name, equip->pinyin);
      }
      return Format(row.status, row.statusPinyin, {missing});
    }
    default:
      // Every other type speaks its progress and the total, in that order.
      return Format(row.status, row.statusPinyin, {N(info.progress), N(row.totalProgress)});
  }
}

std::string AchievePanel::SubMenuDetail(SubMenu entry, const AchieveInfo& info,
                                        const cfg::AchieveCfg& row) const {
  switch (entry) {
    case SubMenu::GetReward:
      // The claim entry has no detail to read; a double tap on it sends the request.
      return {};
    case SubMenu::Desc:
      return Utils::GetTTSText(row.desc, row.descPinyin);
    case SubMenu::Status:
      return StatusText(info, row);
    case SubMenu::Reward:
      // The reward is described for the role's present level, so the text can change as the role
      // grows.
      return Utils::GetDropInfo(row.dropMainCfgId, hub::Role().Level(), true, false, true);
  }
  return {};
}

void AchievePanel::tips() {
  std::string text;
  switch (mStage) {
    case Stage::Classify:
      if (mFirstTime) text += Utils::GetTTSText(TTS_ACHIEVE_MENU);
      // The index comes from touch events, so it is checked before it is used on the list.
      if (mClassifyMenuIndex >= 0 && mClassifyMenuIndex < static_cast<int>(mListSubMenuTTS.size()))
        text += Utils::GetTTSText(mListSubMenuTTS[static_cast<std::size_t>(mClassifyMenuIndex)]);
      break;
    case Stage::List:
      if (mFirstTime) {
        text += Utils::GetTTSText(TTS_MENU) + ProjectUtils::GetPageTips(mPageNum, mPage);
      } else if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        // Cleared once spoken, so the next bar on the same page is read without the page number.
        mFirstInPage = false;
      }
      text += ListEntry();
      break;
    case Stage::SubMenu: {
      AchieveInfoPtr info = Current();
      const cfg::AchieveCfg* row = info ? cfg::AchieveCfg::Get(info->achieveCfgId) : nullptr;
      if (mSubMenuIndex < 0 || mSubMenuIndex >= static_cast<int>(mListSubMenu.size())) break;
      text += Utils::GetTTSText(mListSubMenuTTS[static_cast<std::size_t>(mSubMenuIndex)]) + ":";
      // The entry's label is still spoken when the row is missing; only the detail and the label
      // on screen are left out.
      if (row == nullptr) break;
      text += SubMenuDetail(mListSubMenu[static_cast<std::size_t>(mSubMenuIndex)], *info, *row);
      // The description is written to the screen for whichever entry is selected, also when the
      // speech is about status or reward.
      SetLabelText(txt_desc, row->desc);
      break;
    }
    // Silent while a claim is pending: OnGetReward speaks the result.
    case Stage::DropInfo:
      break;
  }
  if (!text.empty()) SpeakTip(text);
}

void AchievePanel::RepeatTip() {
  // A repeat counts as a first visit, so the introduction and page count are heard again.
  mFirstTime = true;
  tips();
}

TTSInfoPtr AchievePanel::SayResult(const std::string& text) {
  TTSInfoPtr info = Say(text);
  // The duration is in milliseconds and the clock in seconds: 2500 puts the end of the tip 2.5
  // seconds from now. A refused speech ends it at once.
  SetTipEnd(engine::Clock::RealTime() + (info ? info->duration / 1000.0 : 0.0));
  return info;
}

// --- Gestures --------------------------------------------------------------------------------

void AchievePanel::OnTouchSelect(int idx) {
  switch (mStage) {
    case Stage::Classify:
      mClassifyMenuIndex = idx;
      break;
    case Stage::List:
      // In the list idx is a bar on the current page; the page is added only where a record is
      // looked up.
      mAchieveIndex = idx;
      break;
    case Stage::SubMenu:
      mSubMenuIndex = idx;
      break;
    case Stage::DropInfo:
      break;
  }
  // Moving between entries drops the introduction, so just the entry is read.
  mFirstTime = false;
  tips();
}

void AchievePanel::OnStepBack() {
  switch (mStage) {
    case Stage::Classify:
      Hide();
      return;
    case Stage::List:
      EnterClassify();
      return;
    case Stage::SubMenu:
      mStage = Stage::List;
      mFirstTime = false;
      // Going back keeps page and bar; fillList corrects them if the list has become shorter in
      // the meantime.
      mFirstInPage = true;
      ShowWidgets(false, true, false);
      fillList();
      tips();
      return;
    case Stage::DropInfo:
      // A step back is ignored here, so the panel stays until the reward has been announced.
      return;
  }
}

void AchievePanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Classify: {
      ProjectUtils::PlayAudioDoubleTap();
      // Tested before the stage changes: an empty choice is only spoken, and the menu stays in
      // place.
      if (AchieveMgr::Instance().GetAvailableAchieveInfos(ChoseFinish()).empty()) {
        SpeakTip(Utils::GetTTSText(ChoseFinish() ? TTS_FINISH_NULL : TTS_NOT_FINISH_NULL));
        return;
      }
      mStage = Stage::List;
      mPage = mAchieveIndex = 0;
      ShowWidgets(false, true, false);
      mFirstTime = true;
      mFirstInPage = false;
      // fillList comes before tips because it sets the page count and the records tips speaks
      // about.
      fillList();
      tips();
      return;
    }
    case Stage::List: {
      const int pos = mAchieveIndex + P * mPage;
      if (pos < 0 || pos >= static_cast<int>(mListAchieveInfo.size())) return;
      ProjectUtils::PlayAudioDoubleTap();
      mStage = Stage::SubMenu;
      mSubMenuIndex = 0;
      mFirstTime = true;
      // Stored before initSubMenu, which picks its entries through Current.
      mCurAchieveIndex = pos;
      ShowWidgets(true, false, true);
      initSubMenu();
      tips();
      return;
    }
    case Stage::SubMenu: {
      if (mSubMenuIndex < 0 || mSubMenuIndex >= static_cast<int>(mListSubMenu.size())) return;
      // The other entries have already been read out by tips, so a double tap on them does
      // nothing.
      if (mListSubMenu[static_cast<std::size_t>(mSubMenuIndex)] != SubMenu::GetReward) return;
      AchieveInfoPtr info = Current();
      if (!info) return;
      ProjectUtils::PlayAudioDoubleTap();
      // Changed before the request goes out, so another double tap falls into the last case and
      // cannot send the claim twice.
      mStage = Stage::DropInfo;
      if (m_menus) m_menus->SetActive(false);
      AchieveMgr::Instance().GetReward(info->achieveCfgId);
      return;
    }
    case Stage::DropInfo:
      return;
  }
}

bool AchievePanel::OnListSwipeLeft2Fingers() {
  if (mStage != Stage::List) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  // Without a page in that direction nothing changes and nothing is spoken.
  if (!next) return false;
  mPage = *next;
  // A new page starts at its first bar; this is set before fillList, which passes the index to the
  // list widget.
  mAchieveIndex = 0;
  fillList();
  mFirstInPage = true;
  mFirstTime = false;
  tips();
  return true;
}

bool AchievePanel::OnListSwipeRight2Fingers(bool twoFingers) {
  if (mStage != Stage::List) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mAchieveIndex = 0;
  fillList();
  mFirstInPage = true;
  mFirstTime = false;
  // A one-finger swipe before the first bar: the list's own selection of the new page speaks.
  if (twoFingers) tips();
  return true;
}

// --- Reward ----------------------------------------------------------------------------------

void AchievePanel::OnGetReward(const SAchieveGetReward& msg) {
  // The reward is put on screen first and then spoken, each with its own form of the drop text.
  SetLabelText(txt_desc, Utils::GetDropInfo(msg.dropInfo, false, true, false));
  if (m_desc) m_desc->SetActive(true);
  TTSInfoPtr info = SayResult(Utils::GetDropInfo(msg.dropInfo, true, true, false));
  // Goes on when the speech ends, at once when it was refused.
  AfterSpeech("reward", std::move(info), [this] { AfterReward(); });
}

void AchievePanel::AfterReward() {
  if (m_desc) m_desc->SetActive(false);
  // The manager removed the claimed record before raising the event, so this asks only about
  // rewards that remain.
  if (!AchieveMgr::Instance().GetAvailableAchieveInfos(true).empty()) {
    // The rewards still waiting, on the page in view when it still exists.
    mStage = Stage::List;
    // Set before fillList, which loads the kind ChoseFinish reports. mPage is left alone, and
    // fillList brings it back into range if the last page has gone.
    mClassifyMenuIndex = static_cast<int>(Classify::Finish);
    mAchieveIndex = 0;
    mCurAchieveIndex = 0;
    ShowWidgets(false, true, false);
    mFirstTime = false;
    mFirstInPage = true;
    fillList();
    tips();
  } else {
    TTSInfoPtr info = SayResult(Utils::GetTTSText(TTS_FINISH_NULL));
    AfterSpeech("none", std::move(info), [this] {
      // The stage is checked again when the speech ends, so a panel that has moved on meanwhile is
      // not sent back to the first menu.
      if (mStage == Stage::DropInfo) EnterClassify();
    });
  }
  // Runs in both cases and does not wait for the speech started above.
  hub::Guide().Continue();
}

}  // namespace growth
