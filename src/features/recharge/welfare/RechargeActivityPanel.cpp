/*
 * Turns the manager's grade states into list entries and the player's double taps into claims.
 * onShow settles the kind and joins the manager's events; Initialize then sorts the grades and
 * presents them, and runs again after a reward, a renewed activity or a lost reply. The listed
 * grades are kept between these calls, so that an entry's position leads OnConfirm back to its
 * grade. SorkGifts holds just the kind sorted last, so SortGifts has to run for this panel's kind
 * before the states are read.
 */
#include "features/recharge/welfare/RechargeActivityPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "ui/ViewManager.h"

namespace {

using recharge::RechargeActivityEvents;
using recharge::RechargeActivityManager;
using State = RechargeActivityManager::GiftState;
using Kind = RechargeActivityPanel::Kind;

constexpr const char* kRechargePanel = "RechargePanel";

RechargeActivityManager& Mgr() {
  return RechargeActivityManager::Instance();
}

// The kind a show asks for: the boxed kind or its number; false for anything else.
bool KindOf(const std::any& param, Kind* kind) {
  // Stays -1 when the box is empty or holds another type, so the range check refuses these too.
  // any_cast matches the exact type: a boxed Kind is not found as an int and needs its own branch.
  int value = -1;
  if (const int* n = std::any_cast<int>(&param))
    value = *n;
  else if (const Kind* k = std::any_cast<Kind>(&param))
    value = static_cast<int>(*k);
  if (value < 0 || value > 2) return false;
  *kind = static_cast<Kind>(value);
  return true;
}

}  // namespace

std::string RechargeActivityPanel::Amount(std::int64_t hundredths) {
  // The sign is taken off first, since / and % on a negative number would give a negative
  // remainder and wrong digits: -605 is split as 6 and 5 and ends as "-6.05".
  const bool negative = hundredths < 0;
  if (negative) hundredths = -hundredths;
  std::string s = std::to_string(hundredths / 100);
  const int cents = static_cast<int>(hundredths % 100);
  // The tens digit is written even when it is 0, the last digit only when it is not: 605 leaves 5
  // and adds ".05", 650 leaves 50 and adds ".5", 600 adds nothing.
  if (cents != 0) {
    s += '.';
    s += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) s += static_cast<char>('0' + cents % 10);
  }
  return negative ? "-" + s : s;
}

void RechargeActivityPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinListGestures();
  Join(RechargeActivityEvents::OnEverydayRechargeActivityChange,
       [this] { OnActivityChange(Kind::Everyday); });
  Join(RechargeActivityEvents::OnStageRechargeActivityChange,
       [this] { OnActivityChange(Kind::Stage); });
  Join(RechargeActivityEvents::OnGetEverydayRechargeReward,
       [this](const drop::msg::DropInfo& d) { OnGetReward(Kind::Everyday, d); });
  Join(RechargeActivityEvents::OnGetStageRechargeReward,
       [this](const drop::msg::DropInfo& d) { OnGetReward(Kind::Stage, d); });
  Join(RechargeActivityEvents::OnGetPermanentRechargeReward,
       [this](const drop::msg::DropInfo& d) { OnGetReward(Kind::Permanent, d); });
  // Back from the recharge panel it opened, the kind shown stays.
  const bool fromRecharge =
      childView != nullptr && childView == ViewManager::Name2Type(kRechargePanel);
  // On the way back from the recharge panel param is not read, and mKind still holds the kind. Any
  // other show has to bring one; KindOf leaves mKind untouched when it fails.
  if (!fromRecharge) {
    Pause();
    if (!KindOf(param, &mKind)) {
      engine::Log::Error("[RechargeActivityPanel.onShow] shown without a recharge activity kind");
      Hide();
      return;
    }
    Mgr().PanelType = mKind;
  }
  Initialize();
}

void RechargeActivityPanel::onHide(ui::ViewType) {
  EndWait();
  LeaveAll();
}

// Rebuilds the whole list from the table row and the manager's present state. A missing row or
// gift name hides the panel before anything is presented, so a partly built list is not shown.
void RechargeActivityPanel::Initialize() {
  RechargeActivityManager& mgr = Mgr();
  std::int32_t activity = 0;
  if (mKind == Kind::Everyday) {
    activity = mgr.CurrentEverydayActivity.Activity;
    const cfg::EverydayRechargeCfg* row = cfg::EverydayRechargeCfg::Get(activity);
    if (row != nullptr) {
      mNameCfgId = row->nameCfgId;
      mDesc = row->desc;
      mDescPinYin = row->descPinYin;
    }
    // -1 marks a missing row for the check that both branches share below.
    activity = row != nullptr ? activity : -1;
  } else {
    // The permanent row is found by the fixed id, not by the one the server reported.
    activity = mKind == Kind::Permanent ? cfg::Consts::PERMANENT_RECHARGE_CFG_ID
                                        : mgr.CurrentStageActivity.Activity;
    const cfg::AccumulateRechargeCfg* row = cfg::AccumulateRechargeCfg::Get(activity);
    if (row != nullptr) {
      mNameCfgId = row->nameCfgId;
      mDesc = row->desc;
      mDescPinYin = row->descPinYin;
    }
    activity = row != nullptr ? activity : -1;
  }
  if (activity < 0) {
    engine::Log::Error("[RechargeActivityPanel.Initialize] error: no table row for the activity of "
                       "kind " + std::to_string(static_cast<int>(mKind)));
    Hide();
    return;
  }
  mgr.SortGifts(mKind);
  mAllGiftList.clear();
  // Counts on SorkGifts running in ascending grade order. With grade 0 taken and 1, 2 and 3 not
  // reached, 1 and 2 are kept and 3 is skipped; reached and taken grades do not raise the count.
  int unreached = 0;
  for (const auto& [grade, state] : mgr.SorkGifts) {
    // The permanent and stage lists name only the next two grades to reach.
    if (mKind != Kind::Everyday && state == State::NoReach && ++unreached > 2) continue;
    mAllGiftList.push_back(grade);
  }
  const auto& states = mgr.SorkGifts;
  // Compares the numeric values of GiftState, so the enum's order is the list's order. Grades 0
  // taken, 1 reached, 2 not reached and 3 reached come out as 1, 3, 2, 0.
  std::stable_sort(mAllGiftList.begin(), mAllGiftList.end(),
                   [&states](std::int32_t x, std::int32_t y) {
                     const State sx = states.at(x), sy = states.at(y);
                     return sx != sy ? sx < sy : x < y;
                   });
  std::vector<Entry> entries;
  for (std::int32_t grade : mAllGiftList) {
    Entry e;
    if (!GradeEntry(grade, &e)) {
      Hide();
      return;
    }
    entries.push_back(std::move(e));
  }
  // Stands after the grades and has no place in mAllGiftList; its position equals that list's
  // size, which is how OnConfirm knows it.
  entries.push_back({Utils::GetString(TTS_ACTIVITY_EXPLAIN) + "|\n" + mDesc,
                     Utils::GetTTSText(TTS_ACTIVITY_EXPLAIN) + "," +
                         Utils::GetTTSText(mDesc, mDescPinYin)});
  Present(std::move(entries));
}

// Expects a grade that the latest SortGifts run for mKind put into SorkGifts: at() throws for any
// other. Shown and spoken text are built side by side, with line breaks in the one and commas in
// the other.
bool RechargeActivityPanel::GradeEntry(std::int32_t grade, Entry* entry) const {
  const cfg::GiftBagNameCfg* names = cfg::GiftBagNameCfg::Get(mNameCfgId);
  if (names == nullptr || grade < 0 || grade >= static_cast<int>(names->nameList.size())) {
    engine::Log::Error("[RechargeActivityPanel.GradeEntry] error: no gift name " +
                       std::to_string(grade) + " in GiftBagNameCfg " + std::to_string(mNameCfgId));
    return false;
  }
  const cfg::GiftBagName& name = names->nameList[static_cast<std::size_t>(grade)];
  RechargeActivityManager& mgr = Mgr();
  const auto grades = mgr.Grades(mKind);
  const RechargeActivityManager::Grade& g = grades[static_cast<std::size_t>(grade)];
  const std::int32_t have = mgr.AmountOf(mKind);
  const State state = mgr.SorkGifts.at(grade);
  const int level = hub::Role().Level();

  // The shop a permanent grade opens (-1: none).
  int shop = -1;
  if (mKind == Kind::Permanent) {
    const auto* row = cfg::AccumulateRechargeCfg::Get(cfg::Consts::PERMANENT_RECHARGE_CFG_ID);
    if (row != nullptr && grade < static_cast<int>(row->whichGrade.size()))
      shop = row->whichGrade[static_cast<std::size_t>(grade)].openShopType;
  }
  // Gives an empty text when no shop is opened, so the lines below can add it without asking;
  // otherwise it brings its own line break or comma.
  auto shopLine = [shop](int id, bool tts) {
    if (shop == -1) return std::string();
    const std::string shopName = hub::Trade().GetShopName(shop, tts);
    return tts ? Utils::GetTTSText(id, {shopName}) + "," : Utils::GetString(id, {shopName}) + "\n";
  };

  std::string& d = entry->shown;
  std::string& s = entry->spoken;
  d = name.hanzi + "|\n";
  s = Utils::GetTTSText(name.hanzi, name.pinyin) + ",";
  if (state == State::NoReach) {
    const int needId = mKind == Kind::Permanent  ? TTS_PERMANENT_NEED_RECHARGE_NUMBER
                       : mKind == Kind::Everyday ? TTS_EVERYDAY_NEED_RECHARGE_NUMBER
                                                 : TTS_STAGE_NEED_RECHARGE_NUMBER;
    const std::string need = Amount(g.rechargeNumber);
    // Widened to 64 bits before subtracting, so the difference cannot overflow. A grade of 3000
    // with 650 recharged is missing 2350, said as "23.5".
    const std::string missing = Amount(static_cast<std::int64_t>(g.rechargeNumber) - have);
    d += Utils::GetString(needId, {need}) + "\n" + shopLine(TTS_OPEN, false) +
         Utils::GetString(TTS_SHORT_NUMBER, {missing}) + "\n" +
         Utils::GetString(TTS_DOUBLE_RECHARGE) + "\n";
    s += Utils::GetTTSText(needId, {Utils::GetNumberTTSText(need)}) + "," +
         shopLine(TTS_OPEN, true) +
         Utils::GetTTSText(TTS_SHORT_NUMBER, {Utils::GetNumberTTSText(missing)}) + "," +
         Utils::GetTTSText(TTS_DOUBLE_RECHARGE) + ",";
  } else {
    const int stateId = state == State::CanGet ? TTS_DOUBLE_GET : TTS_HAD_GET;
    d += shopLine(TTS_ALREADY_OPEN, false) + Utils::GetString(stateId) + "\n";
    s += shopLine(TTS_ALREADY_OPEN, true) + Utils::GetTTSText(stateId) + ",";
  }
  d += Utils::GetString(TTS_REWARD_EXPLAIN) + "\n" +
       Utils::GetDropInfo(g.dropId, level, false, false, true);
  s += Utils::GetTTSText(TTS_REWARD_EXPLAIN) + "," +
       Utils::GetDropInfo(g.dropId, level, true, false, true);
  return true;
}

void RechargeActivityPanel::OnConfirm(int at) {
  // The explanation: the cue only.
  if (at >= static_cast<int>(mAllGiftList.size())) return;
  const std::int32_t grade = mAllGiftList[static_cast<std::size_t>(at)];
  RechargeActivityManager& mgr = Mgr();
  // Sorted again because the amount or the taken grades may have changed since the list was built.
  // The grade may also be gone from the new states, hence find instead of at.
  mgr.SortGifts(mKind);
  auto found = mgr.SorkGifts.find(grade);
  if (found == mgr.SorkGifts.end()) return;
  switch (found->second) {
    case State::HadGet:
      SpeakTip(Utils::GetTTSText(TTS_TIP_HAD_GET));
      return;
    case State::NoReach:
      ShowChildView(kRechargePanel, -1);
      return;
    case State::CanGet:
      break;
  }
  bool sent = false;
  switch (mKind) {
    case Kind::Stage:
      sent = mgr.GetStageRechargeReward(grade);
      break;
    case Kind::Everyday:
      sent = mgr.GetTodayRechargeReward(grade);
      break;
    case Kind::Permanent:
      sent = mgr.GetPermanentRechargeReward(grade);
      break;
  }
  if (!sent) {
    // Refused before sending (logged by the manager): said, and the list stays.
    SpeakTip(Utils::GetTTSText(TTS_TIP_CANNOT_GET));
    return;
  }
  // Reached only when a claim went out. A reward or a change of this kind ends the wait; without
  // either, OnReplyLost rebuilds the list.
  Wait();
}

// A reward of another kind returns before EndWait, so it does not end the wait for this panel's
// own claim. The rebuild follows the speech and reads the states anew.
void RechargeActivityPanel::OnGetReward(Kind kind, const drop::msg::DropInfo& reward) {
  if (kind != mKind) return;
  EndWait();
  Pause();
  ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_TIP_GET_SUCCEED) +
                          Utils::GetDropInfo(reward, true, true, false)),
                 [this] { Initialize(); });
}

// onShow joins this for the everyday and stage kinds only, so choosing between their two ids is
// enough. The wait ends first, because a claim made on the old state no longer matters to the
// list.
void RechargeActivityPanel::OnActivityChange(Kind kind) {
  if (kind != mKind) return;
  EndWait();
  Pause();
  const RechargeActivityManager& mgr = Mgr();
  const std::int32_t activity = kind == Kind::Everyday ? mgr.CurrentEverydayActivity.Activity
                                                       : mgr.CurrentStageActivity.Activity;
  if (activity < 1) {
    ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_TIP_ACTIVITY_END)), [this] { Hide(); });
    return;
  }
  if (kind == Kind::Everyday) {
    ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_TIP_ACTIVITY_RESET)), [this] { Initialize(); });
    return;
  }
  // A stage change is not announced: the list is rebuilt at once.
  Initialize();
}
