/*
 * Runs a small state machine over two choices, a level-up's offer and a resurrection. The offer
 * can step into a gold confirmation, and the resurrection into a silent wait for its result. Data
 * comes from DreamManager and the config tables, is built into matching shown and spoken lists,
 * and goes to the grid and the speech by the same index. mCanDouble is the shared gate: it closes
 * before a request goes out, and going back to a choice opens it again.
 */
#include "features/challenges/DreamLevelPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamPlayEvent.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace dream::msg;

namespace {

// The tts flag picks the spoken or the written form here and in the helpers below, so one loop
// over {false, true} can build both lists from the same code.
std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

std::string Num(int value, bool tts) {
  return tts ? Utils::GetNumberTTSText(value) : std::to_string(value);
}

// The tables give shares in ten-thousandths: 2500 becomes 0.25 before it is formatted as a
// percentage.
std::string Percent(int tenThousandths, bool tts) {
  return Utils::GetPercent(tenThousandths / 10000.0, tts);
}

std::string SkillName(int id, bool tts) {
  const cfg::DreamTrickCfg* row = cfg::DreamTrickCfg::Get(id);
  // An id without a row is named by its digits, so the entry is still there to select.
  if (row == nullptr) return std::to_string(id);
  return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

std::string ItemName(int id, bool tts) {
  const cfg::DreamItemCfg* row = cfg::DreamItemCfg::Get(id);
  if (row == nullptr) return std::to_string(id);
  return tts ? Utils::GetTTSText(row->itemName, row->itemNamePinyin) : row->itemName;
}

}  // namespace

void DreamLevelPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void DreamLevelPanel::onInit() {
  InitMenuAndList();
}

void DreamLevelPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(DreamPlayEvent::OnSelectFresh, [this](const SSelectFresh& m) { OnSelectFresh(m); });
  Join(DreamPlayEvent::OnAgainFresh, [this](const SAgainFresh& m) { OnAgainFresh(m); });
  Join(DreamPlayEvent::OnDreamResurgence, [this](int result) { OnDreamResurgence(result); });
  mCanDouble = true;
  if (const int* kind = std::any_cast<int>(&param)) {
    isSkill = *kind == DreamManager::kSkillChoice;
    // Set again for each showing, so the introduction is spoken once per offer and not repeated
    // after a step back or a refusal.
    mFirstUpLevel = true;
    toOffer(0);
  } else {
    mFirstResurgence = true;
    mResurgenceIndex = 0;
    toResurgence();
  }
}

void DreamLevelPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// The confirmation and the last entry of the offer both read the price here, so they name the same
// amount. It is 0 without the constants row.
int DreamLevelPanel::refreshGold() const {
  const cfg::DreamConstCfg* c = DreamManager::Instance().GetDreamConstCfg();
  if (c == nullptr) return 0;
  return isSkill ? c->skillRefreshGold : c->itemRefreshGold;
}

// Lays the offer out as the ids first, then the recovery of health, then the new offer for gold.
// OnDoubleTap finds the last two by counting from the end, so their order must stay.
void DreamLevelPanel::buildOffer() {
  DreamManager& dm = DreamManager::Instance();
  mIds.clear();
  mDicSkill.clear();
  mSelectTxt.clear();
  mSelectTts.clear();
  if (isSkill) {
    for (const auto& [id, level] : dm.GetSelectSkill()) {
      mIds.push_back(id);
      mDicSkill[id] = level;
    }
  } else {
    mIds = dm.GetSelectItem();
  }
  // Pads a short offer with distinct negative ids: one id 7 becomes 7, -1, -2. An offer of three
  // or more is left as it is.
  for (int filler = -1; mIds.size() < 3; --filler) mIds.push_back(filler);
  const cfg::DreamConstCfg* consts = dm.GetDreamConstCfg();
  const int coins = consts ? consts->currencyNum : 0;
  for (int id : mIds) {
    // Each pass adds one entry to one list, so an index means the same entry in mSelectTxt and
    // mSelectTts.
    for (bool tts : {false, true}) {
      std::string entry;
      if (id < 0) {
        entry = Text(TTS_DREAMCOIN, tts, {Num(coins, tts)});
      } else if (isSkill) {
        const cfg::DreamTrickCfg* row = cfg::DreamTrickCfg::Get(id);
        const std::string desc = row == nullptr ? ""
                                 : tts          ? Utils::GetTTSText(row->desc, row->descPinyin)
                                                : row->desc;
        entry = Text(TTS_SKILL_INFO, tts, {SkillName(id, tts), Num(mDicSkill[id], tts), desc});
      } else {
        entry = Text(
            TTS_WARITEM_INFO, tts,
            {ItemName(id, tts), DreamManager::warItemAddPropTxt(cfg::DreamItemCfg::Get(id), tts)});
      }
      (tts ? mSelectTts : mSelectTxt).push_back(entry);
    }
  }
  const cfg::DreamPlayCfg* play = cfg::DreamPlayCfg::Get(dm.IsPlayingDreamPlayId);
  const int recover = play ? play->freshRecoverHp : 0;
  for (bool tts : {false, true}) {
    (tts ? mSelectTts : mSelectTxt)
        .push_back(Text(TTS_FRESH_RECOVER_HP, tts, {Percent(recover, tts)}) +
                   Text(TTS_CUR_HP, tts, {Num(dm.GetCurHp(), tts)}));
    (tts ? mSelectTts : mSelectTxt)
        .push_back(Text(TTS_REFRESH_GOLD, tts, {Num(refreshGold(), tts)}));
  }
}

// Entry 0 accepts and entry 1 declines; OnDoubleTap tests for index 0, so the two must not be
// swapped.
void DreamLevelPanel::buildResurgence() {
  mResurgenceTxt.clear();
  mResurgenceTts.clear();
  const cfg::DreamPlayCfg* play =
      cfg::DreamPlayCfg::Get(DreamManager::Instance().IsPlayingDreamPlayId);
  const int item = play ? play->resurgenceItem : 0;
  const int percent = play ? play->recoverHpPercent1 : 0;
  for (bool tts : {false, true}) {
    const cfg::ItemCfg* row = cfg::ItemCfg::Get(item);
    const std::string name = row == nullptr ? ""
                             : tts          ? Utils::GetTTSText(row->name, row->namePinyin)
                                            : row->name;
    auto& out = tts ? mResurgenceTts : mResurgenceTxt;
    out.push_back(Text(TTS_YES_RESURGENCE_ITEM, tts, {name, Percent(percent, tts)}));
    out.push_back(Text(TTS_NOT_RESURGENCE, tts));
  }
}

void DreamLevelPanel::fill(const std::vector<std::string>& shown, int index) {
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(shown.size()), index, 2);
  for (std::size_t i = 0; i < shown.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), shown[i]);
}

void DreamLevelPanel::toOffer(int index) {
  mMenu = Menu::Menu;
  mCanDouble = true;
  buildOffer();
  // There are at least three ids and two fixed entries, so the upper bound is never below 4 and
  // the clamp is valid. With five entries an index of 9 becomes 4.
  mSelectIndex = std::clamp(index, 0, static_cast<int>(mSelectTts.size()) - 1);
  fill(mSelectTxt, mSelectIndex);
  tips();
}

// Leaves mResurgenceIndex alone, so after a refusal the player is back on the entry chosen before;
// onShow is what resets it.
void DreamLevelPanel::toResurgence() {
  mMenu = Menu::Resurgence;
  mCanDouble = true;
  buildResurgence();
  fill(mResurgenceTxt, mResurgenceIndex);
  tips();
}

void DreamLevelPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Resurgencing:
      // Nothing is said while the resurrection's result is awaited, so a repeated tip stays silent
      // too.
      return;
    case Menu::Resurgence:
      if (mFirstResurgence) {
        text = Utils::GetTTSText(TTS_RESURGENCE_TIP);
        mFirstResurgence = false;
      }
      if (mResurgenceIndex >= 0 && mResurgenceIndex < static_cast<int>(mResurgenceTts.size()))
        text += mResurgenceTts[static_cast<std::size_t>(mResurgenceIndex)];
      break;
    case Menu::CostGold:
      text = Utils::GetTTSText(TTS_CONFIRM_COSTGOLD, {Utils::GetNumberTTSText(refreshGold())});
      break;
    case Menu::Menu:
      // The introduction goes in front of the selected entry in one speech, and its flag drops as
      // it is used.
      if (mFirstUpLevel) {
        text =
            Utils::GetTTSText(isSkill ? TTS_SKILL_TIP : TTS_WARITEM_TIP,
                              {Utils::GetNumberTTSText(DreamManager::Instance().GetDreamLevel())});
        mFirstUpLevel = false;
      }
      if (mSelectIndex >= 0 && mSelectIndex < static_cast<int>(mSelectTts.size()))
        text += mSelectTts[static_cast<std::size_t>(mSelectIndex)];
      break;
  }
  SpeakTip(text);
}

// Stores the index unchecked: tips tests it before reading a list, and OnDoubleTap before reading
// mIds. In the confirmation a touch changes nothing.
void DreamLevelPanel::OnTouchSelect(int index) {
  if (!mCanDouble) return;
  if (mMenu == Menu::Resurgence)
    mResurgenceIndex = index;
  else if (mMenu == Menu::Menu)
    mSelectIndex = index;
  else
    return;
  tips();
}

void DreamLevelPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  DreamManager& dm = DreamManager::Instance();
  switch (mMenu) {
    case Menu::Resurgence:
      mMenu = Menu::Resurgencing;
      // Closed before either call, so a second tap cannot send another answer.
      mCanDouble = false;
      HideBoth();
      if (mResurgenceIndex == 0)
        dm.DreamResurgence(true);
      else
        StartRoutine("resurgenceAudio", dm.DreamResurgenceAudio());
      return;
    case Menu::CostGold:
      mCanDouble = false;
      dm.AgainFresh(isSkill ? DreamFreshType::Skill : DreamFreshType::Item);
      return;
    case Menu::Resurgencing:
      return;
    case Menu::Menu:
      break;
  }
  // With three ids the count is 5: index 4 asks for a new offer, 3 recovers health, and 0 to 2 are
  // the ids.
  const int count = static_cast<int>(mSelectTts.size());
  if (mSelectIndex == count - 1) {
    mMenu = Menu::CostGold;
    HideBoth();
    tips();
    return;
  }
  if (mSelectIndex == count - 2) {
    // The gate stays open here because nothing is sent; the player can pick another entry at once.
    if (dm.GetDreamLevel() < 2) {
      SpeakTip(Utils::GetTTSText(TTS_NOT_SELECT_HP));
      return;
    }
    mCanDouble = false;
    dm.SelectFresh(DreamFreshType::Hp, -1);
    return;
  }
  if (mSelectIndex < 0 || mSelectIndex >= static_cast<int>(mIds.size())) return;
  const int id = mIds[static_cast<std::size_t>(mSelectIndex)];
  // For a skill offer of 12, -1, -2, index 0 sends a skill with id 12 and index 2 sends dream
  // coins with id -2.
  const int kind = id >= 1 ? (isSkill ? DreamFreshType::Skill : DreamFreshType::Item)
                           : DreamFreshType::DreamCoin;
  HideBoth();
  mCanDouble = false;
  dm.SelectFresh(kind, id);
}

void DreamLevelPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // Once the confirmation is sent the gate is closed, so a swipe can no longer step back while the
  // reply is due.
  if (!mCanDouble || mMenu != Menu::CostGold) return;
  if (gesture.swipe != engine::SwipeDirection::Up && gesture.swipe != engine::SwipeDirection::Down)
    return;
  // A held choice: ten times the usual swipe time still counts.
  if (gesture.deltaTime * 1000.0f > 10.0f * static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // Goes back to the first entry, not to the gold entry that led to the confirmation.
  toOffer(0);
}

// Known outcomes leave the gate closed until the panel hides, so the offer cannot be picked from
// twice while the result is spoken.
void DreamLevelPanel::OnSelectFresh(const SSelectFresh& msg) {
  std::string text;
  switch (msg.freshType) {
    case DreamFreshType::DreamCoin:
      text = Utils::GetTTSText(TTS_DREAMCOIN_SUCCESS, {Utils::GetNumberTTSText(msg.dreamcoin)});
      break;
    case DreamFreshType::Skill:
      text = Utils::GetTTSText(TTS_SKILL_SUCCESS, {SkillName(msg.skillId, true),
                                                   Utils::GetNumberTTSText(msg.skillLevel)});
      break;
    case DreamFreshType::Item:
      text = Utils::GetTTSText(TTS_WARITEM_SUCCESS, {ItemName(msg.itemId, true)});
      break;
    case DreamFreshType::Hp:
      // Hp is read here as a share in ten-thousandths, unlike the current health in the offer,
      // which is spoken as a plain number.
      text = Utils::GetTTSText(TTS_FRESH_RECOVER_HP, {Percent(msg.Hp, true)});
      break;
    default:
      // An outcome this client does not know: the offer comes back so the player can go on.
      engine::Log::Warning("[DreamLevelPanel.OnSelectFresh] unknown freshType " +
                           std::to_string(msg.freshType));
      toOffer(mSelectIndex);
      return;
  }
  // Hide goes before ShowQueuedChoice because a queued item choice uses this same panel; the other
  // order would hide the choice just opened.
  ThenWhileShown(SpeakTip(text), [this] {
    Hide();
    DreamManager::Instance().ShowQueuedChoice();
  });
}

void DreamLevelPanel::OnAgainFresh(const SAgainFresh& msg) {
  mCanDouble = true;
  mMenu = Menu::Menu;
  if (msg.result == SAgainFresh::Success) {
    toOffer(0);
    return;
  }
  // 0 marks a result without a text of its own; the selected entry is then spoken instead.
  const int refusal = msg.result == SAgainFresh::NoTimes  ? TTS_FRESH_NOTIMES
                      : msg.result == SAgainFresh::NoGold ? TTS_FRESH_NOGOLD
                                                          : 0;
  // The offer heard before comes back, at the entry that was selected.
  buildOffer();
  // Does not go through toOffer, since that would speak the entry as well as the refusal. The
  // selection is still the gold entry, so another double tap asks to confirm again.
  fill(mSelectTxt, mSelectIndex);
  if (refusal != 0)
    SpeakTip(Utils::GetTTSText(refusal));
  else
    tips();
}

void DreamLevelPanel::OnDreamResurgence(int result) {
  switch (result) {
    case SDreamResurgence::Success:
      HideWhenSpoken("resurgence", SpeakTip(Utils::GetTTSText(TTS_RESURGENCE_SUCCESS)));
      return;
    case SDreamResurgence::NoResurgence:
      HideWhenSpoken("resurgence", SpeakTip(Utils::GetTTSText(TTS_SELECT_NO_RESURGENCE)));
      return;
    case SDreamResurgence::NoItem:
    case SDreamResurgence::NoTimes:
      // The choice returns only after the refusal is spoken. Until then the stage stays
      // Resurgencing with the gate closed, so taps are ignored.
      ThenWhileShown(
          SpeakTip(Utils::GetTTSText(result == SDreamResurgence::NoItem ? TTS_RESURGENCE_NOITEM
                                                                        : TTS_NO_RESURGENCE_TIMES)),
          [this] { toResurgence(); });
      return;
    default:
      engine::Log::Warning("[DreamLevelPanel.OnDreamResurgence] unknown result " +
                           std::to_string(result));
      // With no text to wait for, the choice comes back at once and opens the gate, so the player
      // is not left without input.
      toResurgence();
      return;
  }
}
