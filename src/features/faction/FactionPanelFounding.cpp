// The faction panel's founding and applying: the founding level's history of random two-part
// names browsed with quick left and right swipes, withdrawing a founding confirmation, the
// founding and application answers, and the admission to a faction told by the server while the
// panel is open outside one.

#include "app/Utils.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"

namespace faction {

namespace {

using Result = msg::FactionResult;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// A uniformly drawn row of a name-part table (null when the table has no rows).
template <class Row>
const Row* DrawPart() {
  const typename Row::List* rows = Row::GetAllList();
  if (rows == nullptr || rows->empty()) return nullptr;
  const auto& row =
      (*rows)[static_cast<std::size_t>(Utils::Random(0, static_cast<int>(rows->size())))];
  return row.get();
}

// A name of a first part followed by a second part, with its pinyin; false without parts.
bool DrawName(std::string& name, std::string& pinyin) {
  const cfg::FactionName1Cfg* a = DrawPart<cfg::FactionName1Cfg>();
  const cfg::FactionName2Cfg* b = DrawPart<cfg::FactionName2Cfg>();
  if (a == nullptr || b == nullptr) {
    engine::Log::Error("[FactionPanel.randomFactionName] a faction name table has no rows");
    return false;
  }
  name = a->content + b->content;
  pinyin = a->pinyin + b->pinyin;
  return true;
}

}  // namespace

void FactionPanel::randomFactionName(int leftOrRight) {
  std::string name, pinyin;
  const auto size = [this] { return static_cast<int>(mNameList.size()); };
  if (leftOrRight == 0) {
    mSecondMenuIndex = 0;
    mNameList.clear();
    mNamePinYinTTSList.clear();
    if (DrawName(name, pinyin)) {
      mNameList.push_back(name);
      mNamePinYinTTSList.push_back(pinyin);
    }
  } else if (leftOrRight == 1) {
    // Past the newest name a new one is drawn; the oldest goes when more than ten are kept.
    ++mSecondMenuIndex;
    if (mSecondMenuIndex >= size()) {
      if (DrawName(name, pinyin)) {
        mNameList.push_back(name);
        mNamePinYinTTSList.push_back(pinyin);
      }
      if (size() > kNameHistory) {
        mNameList.erase(mNameList.begin());
        mNamePinYinTTSList.erase(mNamePinYinTTSList.begin());
      }
      mSecondMenuIndex = size() - 1;
    }
  } else if (leftOrRight == -1) {
    // Before the oldest name a new one is drawn in front; the newest goes beyond ten.
    --mSecondMenuIndex;
    if (mSecondMenuIndex < 0) {
      mSecondMenuIndex = 0;
      if (DrawName(name, pinyin)) {
        mNameList.insert(mNameList.begin(), name);
        mNamePinYinTTSList.insert(mNamePinYinTTSList.begin(), pinyin);
      }
      if (size() > kNameHistory) {
        mNameList.pop_back();
        mNamePinYinTTSList.pop_back();
      }
    }
  }
  if (mSecondMenuIndex >= size()) mSecondMenuIndex = size() > 0 ? size() - 1 : 0;
  // The level's entries are the history, so the selected entry is the name shown for every
  // reader of the selection (the prompt, the double tap, the labels).
  ClearEntries();
  for (int i = 0; i < size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    AddEntry(mNameList[at], Utils::GetTTSText(mNameList[at], mNamePinYinTTSList[at]));
  }
}

void FactionPanel::OnFoundingSwipe(const engine::Gesture& gesture) {
  if (mJoinFaction || menuStage != FactionMenu::SecondMenu ||
      mFirstMenuIndex != static_cast<int>(FactionFirstBMenu::Create) || mCreat || mCreateFaction)
    return;
  if (gesture.swipe == engine::SwipeDirection::Left)
    randomFactionName(-1);
  else if (gesture.swipe == engine::SwipeDirection::Right)
    randomFactionName(1);
  else
    return;
  if (mSecondMenuIndex < static_cast<int>(mListMenuTxt.size()))
    SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(mSecondMenuIndex)]);
  tips();
}

void FactionPanel::CancelFoundingConfirm() {
  mCreat = false;
  SetLabelText(txt_tip, std::string());
  // The confirmation replaced the level's entry: the history comes back at the same name.
  randomFactionName(2);
  mFirstTime = true;
  tips();
}

void FactionPanel::OnCreateFaction(int result) {
  if (result == Result::HasSameName) {
    mCreateFaction = false;
    NoticeThen(TTS_SAME_NAME, [this] { OnCreateFactionTTSFinish(); });
    return;
  }
  // Success is told by the membership change. Any other refusal gives the confirmation back
  // instead of leaving the panel without gestures.
  if (result != Result::Success && mCreateFaction) {
    mCreateFaction = false;
    mCreat = true;
    UnknownAnswer();
  }
}

void FactionPanel::OnCreateFactionTTSFinish() {
  mCreat = true;
  mCanDouble = true;
  resetLabel();
}

void FactionPanel::OnMyInfoChange() {
  // Only a membership counts: a standing without a faction is not an admission.
  if (mJoinFaction || Mgr().FactionId() == 0) return;
  if (mCreateFaction) {
    mCreateFaction = false;
    NoticeThen(TTS_CREATE_FACTION_SUCCEED, [this] { OnJoinFactionTTSFinish(); });
    return;
  }
  HideBoth();
  mCanDouble = false;
  mCreat = true;
  std::string shown = Utils::GetString(TTS_TIP_JOIN_FACTION_SUCCEED);
  std::string spoken = Utils::GetTTSText(TTS_TIP_JOIN_FACTION_SUCCEED);
  if (const FactionInfoTo* faction = Mgr().Faction()) {
    shown += faction->name;
    spoken += SpokenName(faction->name, faction->namePinyin);
  }
  NoticeThen(shown, spoken, [this] { OnJoinFactionTTSFinish(); });
}

void FactionPanel::OnJoinFactionTTSFinish() {
  resetLabel();
  initialize();
}

void FactionPanel::OnApplyFaction(int result) {
  int text = 0;
  switch (result) {
    case Result::Success:
      text = TTS_APPLY_SUCCEED;
      break;
    case Result::ApplicationFull:
      text = TTS_APPLY_FULL;
      break;
    case Result::MemberFull:
      text = TTS_MEMBER_FULL;
      break;
    case Result::NoFaction:
      text = TTS_APPLY_NO_FACTION;
      break;
    default:
      // An answer without a text while the application waits: said, the list comes back.
      if (!mCanDouble) UnknownAnswer();
      return;
  }
  NoticeThen(text, [this] { OnApplyFactionTTSFinish(); });
}

void FactionPanel::OnApplyFactionTTSFinish() {
  mCanDouble = true;
  ShowBar();
}

}  // namespace faction
