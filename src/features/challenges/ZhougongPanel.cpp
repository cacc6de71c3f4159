/*
 * Turns the masters held by DreamManager into shown and spoken texts, pages them as a list and
 * sends the raise of the selected one. build() fills the id, shown and spoken lists in the same
 * order, so one position from pos() fits all three; fill() then draws the page and tips() speaks
 * the selected entry, so they run in that order. mCanDouble is the gate between request and
 * answer: sending a raise closes it, and the end of the answer's speech, the time-out or a new
 * show opens it.
 */
#include "features/challenges/ZhougongPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/RoleTables.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "hub/DreamEvent.h"
#include "login/OnlineMgr.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace {

using P = ZhougongPanel;

std::string Num(int value, bool tts) {
  return tts ? Utils::GetNumberTTSText(value) : std::to_string(value);
}

std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// An unknown property type gives an empty name, so the caller's line still carries the colon and
// the value.
std::string PropName(int propType, bool tts) {
  const cfg::PropTypeCfg* row = cfg::PropTypeCfg::Get(propType);
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

// The bonuses of a master's level row: its initial properties, its raised property and its
// named addition, each "name:value,"; a row of level 0 has none.
std::string Bonus(const cfg::ZhouGongLevelCfg* row, bool tts) {
  // A missing row gives an empty text, while a row of level 0 gives the spoken or shown "no
  // addition" text.
  if (row == nullptr) return {};
  if (row->level == 0) return Text(P::TTS_NO_ADDITION, tts);
  std::string out = Text(P::TTS_ADD_INIT_PROP, tts);
  for (const cfg::DreamProp& p : row->propList)
    if (p.propType >= 1) out += PropName(p.propType, tts) + ":" + Num(p.initNum, tts) + ",";
  if (row->propType != 0) {
    const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(row->propType);
    // Percent amounts are held in ten-thousandths: 250 becomes 0.025 before GetPercent. The
    // divisor is a double, as an integer division would cut 250 to 0. Without a property row the
    // amount is told as a plain number.
    const std::string amount = type != nullptr && type->isPercent
                                   ? Utils::GetPercent(row->addPercent / 10000.0, tts)
                                   : Num(row->addPercent, tts);
    out += PropName(row->propType, tts) + ":" + amount + ",";
  }
  if (row->additionType != 0) {
    const std::string value =
        row->isPercent ? Utils::GetPercent(row->value / 10000.0, tts) : Num(row->value, tts);
    out += (tts ? Utils::GetTTSText(row->additionName, row->additionPinyin) : row->additionName) +
           ":" + value + ",";
  }
  return out;
}

}  // namespace

void ZhougongPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void ZhougongPanel::onInit() {
  InitMenuAndList();
}

void ZhougongPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); }, [this](bool) { return OnPrevPage(); });
  Join(DreamEvent::OnZhougongUpLevel, [this](int result) { OnZhougongUpLevel(result); });
  // A wait left from an earlier show must not fire into this one, so it is cancelled before the
  // gate is opened.
  CancelDelay(mWaitCall);
  mCanDouble = true;
  mPage = 0;
  mFirstInPage = true;
  mZhougongIndex = 0;
  ShowBar();
  build();
  fill();
  tips();
}

void ZhougongPanel::onHide(ui::ViewType) {
  CancelDelay(mWaitCall);
  LeaveAll();
}

// Position in the whole list, not on the page: with ten bars to a page, index 3 on page 2 (counted
// from 0) gives 23. The result can lie past the end, so callers check it against the list's size.
int ZhougongPanel::pos() const {
  return mZhougongIndex + mPage * ListCol();
}

void ZhougongPanel::build() {
  mZhougongIdList.clear();
  mZhougongTxt.clear();
  mZhougongTts.clear();
  const auto masters = DreamManager::Instance().Zhougongs();
  for (const auto& [id, level] : masters) {
    mZhougongIdList.push_back(id);
    const cfg::ZhouGongCfg* master = cfg::ZhouGongCfg::Get(id);
    const std::string shownName = master ? master->zhougongName : std::to_string(id);
    const std::string spokenName =
        master ? Utils::GetTTSText(master->zhougongName, master->zhougongNamePinyin)
               : Utils::GetNumberTTSText(id);
    // The cost of a raise stands on the row of the present level, not on the next one. A level
    // without a row leaves next null too, so that master is told with the top-level text and an
    // empty bonus, and a double tap on it sends nothing.
    const cfg::ZhouGongLevelCfg* row = cfg::ZhouGongLevelCfg::Find(id, level);
    const cfg::ZhouGongLevelCfg* next = row ? cfg::ZhouGongLevelCfg::NextLevel(*row) : nullptr;
    if (next != nullptr) {
      mZhougongTxt.push_back(Text(TTS_ZHOUGONG_INFO, false,
                                  {shownName, Num(level, false), Bonus(row, false),
                                   Bonus(next, false), Num(row->needDreamPoint, false)}));
      mZhougongTts.push_back(
          Text(TTS_ZHOUGONG_INFO, true,
               {spokenName, Num(level, true), Bonus(row, true), Bonus(next, true),
                Num(row->needDreamPoint, true), Bonus(next, true)}));
    } else {
      mZhougongTxt.push_back(Text(TTS_ZHOUGONG_MAXLEVEL_INFO, false,
                                  {shownName, Num(level, false), Bonus(row, false)}));
      mZhougongTts.push_back(
          Text(TTS_ZHOUGONG_MAXLEVEL_INFO, true, {spokenName, Num(level, true), Bonus(row, true)}));
      mZhougongMaxSet.insert(id);
    }
  }
}

void ZhougongPanel::fill() {
  mPageNum = FillListPage(mZhougongTxt, mPage, mZhougongIndex);
}

void ZhougongPanel::tips() {
  const int p = pos();
  // With no entry at this position nothing is spoken, and mFirstInPage stays set, so the page tip
  // is kept for the next speech.
  if (p >= static_cast<int>(mZhougongTts.size())) return;
  std::string text;
  if (mFirstInPage) {
    text += ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  SpeakTip(text + mZhougongTts[static_cast<std::size_t>(p)]);
}

void ZhougongPanel::OnTouchSelect(int index) {
  // A negative index selects the first bar, which keeps pos() from going below the page's start.
  mZhougongIndex = std::max(0, index);
  tips();
}

void ZhougongPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  const int p = pos();
  if (p >= static_cast<int>(mZhougongIdList.size())) return;
  const int id = mZhougongIdList[static_cast<std::size_t>(p)];
  if (mZhougongMaxSet.contains(id)) {
    SpeakTip(Utils::GetTTSText(TTS_MAXLEVEL));
    return;
  }
  DreamManager::Instance().ZhougongUpLevel(id);
  // From here until the gate opens again further taps return at the top, so one raise is in flight
  // at a time.
  mCanDouble = false;
  // The answer may never come: the panel takes taps again when the network's wait gives up.
  CancelDelay(mWaitCall);
  mWaitCall = DelayCall(static_cast<float>(OnlineMgr::TimeoutTime), [this] {
    // The delay has run out by itself, so its handle is dropped and no later CancelDelay acts on
    // it.
    mWaitCall = 0;
    mCanDouble = true;
  });
}

void ZhougongPanel::OnZhougongUpLevel(int result) {
  // The answer has come, so the time-out is no longer needed. After this the gate is opened by the
  // end of the speech below, not by the timer.
  CancelDelay(mWaitCall);
  int text = 0;
  switch (result) {
    case dream::msg::SZhougongUpLevel::Success:
      text = TTS_SUCCESS;
      break;
    case dream::msg::SZhougongUpLevel::NoDreamPoint:
      text = TTS_NO_DREAMPOINT;
      break;
    case dream::msg::SZhougongUpLevel::MaxLevel:
      text = TTS_MAXLEVEL;
      break;
    case dream::msg::SZhougongUpLevel::ZhougongLevelLimit:
      text = TTS_ZHOUGONG_LEVELLIMIT;
      break;
    // An unknown result leaves text at 0, which speaks an empty string and still rebuilds the
    // list.
    default:
      break;
  }
  // A refused or empty speech ends at once: the panel does not stay waiting.
  WhenSpoken(SpeakTip(text != 0 ? Utils::GetTTSText(text) : std::string()), [this] {
    mCanDouble = true;
    // The page and the selected index are kept, so the speech that follows tells the raised master
    // with its new level and bonuses.
    build();
    fill();
    tips();
  });
}

bool ZhougongPanel::OnNextPage() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  // No page that way: returning false leaves the page, the selection and the page tip as they
  // were.
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  mZhougongIndex = 0;
  fill();
  tips();
  return true;
}

bool ZhougongPanel::OnPrevPage() {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mZhougongIndex = 0;
  fill();
  tips();
  return true;
}

void ZhougongPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!mCanDouble) return;
  StandardSwipe(gesture);
}

// A swipe up closes every panel as a swipe down does.
void ZhougongPanel::OnStepBack() {
  ProjectUtils::CloseAllPanel(this, true, false);
}
