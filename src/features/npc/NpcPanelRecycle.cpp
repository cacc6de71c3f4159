// The NPC panel's own lists: recycling (items, then room designs; a quantity and a
// confirmation), the recycling records, the dream plays of one kind and the raidable dream
// plays. They share the item page (mItemPage) and the page rule of the menu.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "features/npc/NpcPanel.h"
#include "hub/IBag.h"
#include "hub/IHome.h"
#include "hub/IChallenges.h"
#include "hub/IWorld.h"
#include "hub/RecycleEvent.h"
#include "shell/ProjectUtils.h"

namespace npc {

namespace {

// The dream plays of a kind (a service code), in file order.
std::vector<int> DreamPlaysOf(int npcType) {
  // A missing table gives an empty list.
  std::vector<int> ids;
  if (const auto* rows = cfg::DreamPlayCfg::GetAllList())
    for (const auto& r : *rows)
      if (r->npcType == npcType) ids.push_back(r->id);
  return ids;
}

// "id,count;id,count": the item cost of a raid; a malformed pair is left out.
std::vector<std::pair<int, std::int64_t>> CostPairs(const std::string& text) {
  // For "101,5;102;103,2" the middle pair has no comma and is dropped, which leaves (101,5) and
  // (103,2).
  std::vector<std::pair<int, std::int64_t>> pairs;
  std::stringstream all(text);
  std::string pair;
  while (std::getline(all, pair, ';')) {
    const auto comma = pair.find(',');
    if (comma == std::string::npos) continue;
    char* end = nullptr;
    const long id = std::strtol(pair.c_str(), &end, 10);
    // The number must end exactly at the comma, so "12a,3" is dropped. An empty id as in ",5"
    // passes this test with the value 0 and is dropped by the range test below.
    if (end != pair.c_str() + comma) continue;
    const char* countText = pair.c_str() + comma + 1;
    const long long count = std::strtoll(countText, &end, 10);
    if (end == countText || id < 1 || count < 0) continue;
    pairs.emplace_back(static_cast<int>(id), static_cast<std::int64_t>(count));
  }
  return pairs;
}

std::string ItemName(int itemCfgId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

}  // namespace

// Returns a reference, so a caller can move the selection of whichever list the stage shows. The
// lists share one page number but keep their own index. The number and confirmation stages fall to
// the default and so keep pointing at the item chosen for recycling.
int& NpcPanel::itemIndex() {
  switch (mStage) {
    case Stage::RecycleRecord:
      return mRecycleRecordIndex;
    case Stage::DreamPlot:
    case Stage::DreamTower:
      return mDreamPlayIndex;
    case Stage::DreamTowerRaiding:
      return mCanRaidingIndex;
    default:
      return mItemIndex;
  }
}

// Redraws the list of the current stage. Stages without an item list do nothing.
void NpcPanel::fillItemStage() {
  switch (mStage) {
    case Stage::Recycle:
      fillRecycleItem();
      return;
    case Stage::RecycleRecord:
      fillRecycleRecord();
      return;
    case Stage::DreamPlot:
    case Stage::DreamTower:
      fillDreamPlays();
      return;
    case Stage::DreamTowerRaiding:
      fillRaiding();
      return;
    default:
      return;
  }
}

// --- Recycling -------------------------------------------------------------------------------

std::int64_t NpcPanel::ownedOf(int id) const {
  // Items and room designs share one list of ids, split by value: ids above kRoomDesignIdMax are
  // bag items, and ids up to and including it are room designs.
  return id > kRoomDesignIdMax ? hub::Bag().GetItemNum(id) : hub::Home().GetRoomDesignNum(id);
}

// Splits the ids at the same limit as ownedOf; the two must agree, or an entry would show one
// thing's name with another's count. An id without a row gives an empty name.
std::string NpcPanel::recycleName(int id, bool tts) const {
  if (id > kRoomDesignIdMax) return ItemName(id, tts);
  const cfg::RoomDesignCfg* design = cfg::RoomDesignCfg::Get(id);
  if (design == nullptr) return {};
  return tts ? Utils::GetTTSText(design->name, design->pinyin) : design->name;
}

// The limit comes from the table's first row. It is at least 1, also without a table, because the
// chosen number starts at 1.
int NpcPanel::recycleMax() const {
  const auto* rows = cfg::RecycleConstantCfg::GetAllList();
  if (rows == nullptr || rows->empty()) return 1;
  return std::max(1, static_cast<int>(rows->front()->ItemMax));
}

void NpcPanel::OnRecycleService() {
  if (hub::Bag().RecycleItemCfgIds().empty() && hub::Home().GetRecycleRomeDesignList().empty()) {
    SayResult(Utils::GetTTSText(TTS_NO_RECYCLE_ITEM));
    return;
  }
  // When the password check takes over, the method leaves before the stage, page or index has
  // changed.
  if (passwordCheck()) return;
  mItemIndex = 0;
  mStage = Stage::Recycle;
  mItemPage = 0;
  fillRecycleItem();
  tips();
}

// Reads the list afresh on each call, so that recycled entries drop out, then draws one page.
// mCanRecycleItemList holds the whole list and is indexed through Selected, while mRecycleItemTxt
// holds the spoken texts of this page and is indexed by the bar position. Mixing the two would
// speak the wrong entry on later pages.
void NpcPanel::fillRecycleItem() {
  mCanRecycleItemList = hub::Bag().RecycleItemCfgIds();
  for (int design : hub::Home().GetRecycleRomeDesignList()) mCanRecycleItemList.push_back(design);
  const int col = Col();
  const int count = static_cast<int>(mCanRecycleItemList.size());
  mItemPageNum = PageCount(count, col);
  mItemPage = std::clamp(mItemPage, 0, std::max(mItemPageNum - 1, 0));
  mRecycleItemTxt.clear();
  std::vector<std::string> labels;
  for (int i = mItemPage * col; i < std::min(count, (mItemPage + 1) * col); ++i) {
    const int id = mCanRecycleItemList[static_cast<std::size_t>(i)];
    const std::int64_t owned = ownedOf(id);
    // Items are described as well; the text for a room design has just a name and a count.
    if (id > kRoomDesignIdMax) {
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(id);
      const std::string desc = item != nullptr ? item->desc : "";
      const std::string descTts =
          item != nullptr ? Utils::GetTTSText(item->desc, item->descPinyin) : "";
      labels.push_back(Utils::GetString(TTS_RECYCLE_ITEM_INFO,
                                        {recycleName(id, false), std::to_string(owned), desc}));
      mRecycleItemTxt.push_back(Utils::GetTTSText(
          TTS_RECYCLE_ITEM_INFO, {recycleName(id, true), Utils::GetNumberTTSText(owned), descTts}));
    } else {
      labels.push_back(Utils::GetString(TTS_RECYCLE_ROOMDESIGN_INFO,
                                        {recycleName(id, false), std::to_string(owned)}));
      mRecycleItemTxt.push_back(Utils::GetTTSText(
          TTS_RECYCLE_ROOMDESIGN_INFO, {recycleName(id, true), Utils::GetNumberTTSText(owned)}));
    }
  }
  // The owned counts change after a recycling: an entry may be gone, the selection stays in
  // the page.
  mItemIndex = fillBars(labels, mItemIndex);
}

std::string NpcPanel::recycleTips() {
  std::string text = pageLeadIn();
  // The texts cover the shown page, so the bar position is used as it is, without the page.
  if (mItemIndex >= 0 && mItemIndex < static_cast<int>(mRecycleItemTxt.size()))
    text += mRecycleItemTxt[static_cast<std::size_t>(mItemIndex)];
  return text;
}

std::string NpcPanel::recycleNumTips() {
  return Utils::GetTTSText(TTS_RECYCLE_NUM, {Utils::GetNumberTTSText(mRecycleNum)});
}

// Moves from the list to choosing a number. The list and the selection stay as they are, since the
// next two steps read the chosen entry from them.
void NpcPanel::OnRecycleDoubleTap() {
  const int i = Selected(mItemPage, mItemIndex);
  if (i < 0 || i >= static_cast<int>(mCanRecycleItemList.size())) return;
  mStage = Stage::SelectRecycleNum;
  HideBoth();
  mRecycleNum = 1;
  tips();
}

// Changes the number by one and speaks it. With a limit of 5 and 3 owned, swiping right stops at 3
// and repeats it; with 8 owned it stops at 5 and the next swipe speaks the limit instead. Swiping
// left stops at 1.
void NpcPanel::OnRecycleSwipe(bool right) {
  if (!right) {
    mRecycleNum = std::max(1, mRecycleNum - 1);
  } else {
    const int max = recycleMax();
    if (mRecycleNum >= max) {
      SayResult(Utils::GetTTSText(TTS_SINGLE_MAX, {Utils::GetNumberTTSText(max)}));
      return;
    }
    const int i = Selected(mItemPage, mItemIndex);
    // The owned count is read again on each swipe. An index outside the list counts as owning
    // none, so the number cannot grow.
    const std::int64_t owned = i >= 0 && i < static_cast<int>(mCanRecycleItemList.size())
                                   ? ownedOf(mCanRecycleItemList[static_cast<std::size_t>(i)])
                                   : 0;
    if (mRecycleNum < owned) ++mRecycleNum;
  }
  tips();
}

// Asks for confirmation and sends nothing yet; the request goes out in OnConfirmRecycleDoubleTap.
void NpcPanel::OnSelectRecycleNumDoubleTap() {
  const int i = Selected(mItemPage, mItemIndex);
  if (i < 0 || i >= static_cast<int>(mCanRecycleItemList.size())) return;
  mStage = Stage::ConfirmRecycle;
  SayResult(Utils::GetTTSText(
      TTS_CONFIRM_RECYCLE, {Utils::GetNumberTTSText(mRecycleNum),
                            recycleName(mCanRecycleItemList[static_cast<std::size_t>(i)], true)}));
}

void NpcPanel::OnConfirmRecycleDoubleTap() {
  // One request at a time: a second confirmation while one is pending (or its result is being
  // spoken) sends nothing.
  if (!canDoulbe) return;
  const int i = Selected(mItemPage, mItemIndex);
  if (i < 0 || i >= static_cast<int>(mCanRecycleItemList.size())) return;
  // The flag is cleared only if the bag reports that the request was taken. After a failed call it
  // stays set, so the player can confirm again.
  if (hub::Bag().RecycleItem(mCanRecycleItemList[static_cast<std::size_t>(i)], mRecycleNum))
    canDoulbe = false;
}

// Returns to the list from a later step. mFirstTime is set again here, while the return after a
// result in OnRecycle leaves it alone.
void NpcPanel::backToRecycle() {
  ShowBar();
  mStage = Stage::Recycle;
  mFirstTime = true;
  fillRecycleItem();
  tips();
}

// Speaks the result of a request and then returns to the list. Confirmations stay blocked until
// the speech has ended.
void NpcPanel::OnRecycle(int result, const std::string& reward) {
  canDoulbe = false;
  std::string text;
  switch (result) {
    case RecycleEvent::MaxTimes:
      text = Utils::GetTTSText(TTS_RECYCLE_DAY_MAXTIMES) + ",";
      break;
    case RecycleEvent::ItemMax:
      text = Utils::GetTTSText(TTS_SINGLE_MAX, {Utils::GetNumberTTSText(recycleMax())}) + ",";
      break;
    case RecycleEvent::ItemLow:
      text = Utils::GetTTSText(TTS_RECYCLE_ITEM_LOW) + ",";
      break;
    case RecycleEvent::Success:
      text = reward.empty() ? Utils::GetTTSText(TTS_RECYCLE_SUCCESS) + ","
                            : Utils::GetTTSText(TTS_RECYCLE_SUCCESS_RETURN) + "," + reward;
      break;
    // An unknown result leaves the text empty. No speech is made, but the step below still runs
    // and lifts the block.
    default:
      break;
  }
  TTSInfoPtr info = text.empty() ? nullptr : SayResult(text);
  // Goes on when the result is not spoken (refused or empty) as when its speech ends.
  WhenSpoken(info, [this] {
    // The block is lifted before the stage is tested. In the other order, a player who left
    // recycling during the speech would find confirmations still blocked on coming back.
    canDoulbe = true;
    if (mStage != Stage::Recycle && mStage != Stage::SelectRecycleNum &&
        mStage != Stage::ConfirmRecycle)
      return;
    mStage = Stage::Recycle;
    // The bar was hidden when the number was being chosen, so it has to be shown again before the
    // list is drawn.
    ShowBar();
    fillRecycleItem();
    tips();
  });
}

// --- Recycling records -----------------------------------------------------------------------

void NpcPanel::OnRecycleRecordService() {
  // Without records the stage does not change, and the panel stays where it was.
  if (hub::Bag().RecycleRecords().empty()) {
    SayResult(Utils::GetTTSText(TTS_NO_RECYCLE_RECORD));
    return;
  }
  mRecycleRecordIndex = 0;
  mStage = Stage::RecycleRecord;
  mItemPage = 0;
  fillRecycleRecord();
  tips();
}

void NpcPanel::fillRecycleRecord() {
  // The records are held in a local copy, so the references taken in the loop stay good for the
  // whole method. The spoken texts again cover the shown page alone.
  const std::vector<hub::IBag::RecycleRecord> records = hub::Bag().RecycleRecords();
  const int col = Col();
  const int count = static_cast<int>(records.size());
  mItemPageNum = PageCount(count, col);
  mItemPage = std::clamp(mItemPage, 0, std::max(mItemPageNum - 1, 0));
  mRecycleRecordTxt.clear();
  std::vector<std::string> labels;
  for (int i = mItemPage * col; i < std::min(count, (mItemPage + 1) * col); ++i) {
    const hub::IBag::RecycleRecord& r = records[static_cast<std::size_t>(i)];
    const std::string time = Utils::GetOneTime(r.recycletime, false, true);
    const std::string timeTts = Utils::GetOneTime(r.recycletime, true, true);
    // A recycling that returned nothing has its own wording, without a list of goods.
    if (r.returnlist.empty()) {
      labels.push_back(Utils::GetString(
          TTS_RECYCLE_NO_RETURN, {time, std::to_string(r.usenum), recycleName(r.useitem, false)}));
      mRecycleRecordTxt.push_back(Utils::GetTTSText(
          TTS_RECYCLE_NO_RETURN,
          {timeTts, Utils::GetNumberTTSText(r.usenum), recycleName(r.useitem, true)}));
      continue;
    }
    std::string goods, goodsTts;
    // Each returned item adds one piece to the text, in the order of the record. Returns of
    // (101,2) and (102,1) make two pieces, joined with nothing added between them.
    for (const auto& [item, num] : r.returnlist) {
      goods += Utils::GetString(TTS_GE, {std::to_string(num), ItemName(item, false)});
      goodsTts += Utils::GetTTSText(TTS_GE, {Utils::GetNumberTTSText(num), ItemName(item, true)});
    }
    labels.push_back(Utils::GetString(TTS_RECYCLE_RETURN, {time, std::to_string(r.usenum),
                                                           recycleName(r.useitem, false), goods}));
    mRecycleRecordTxt.push_back(Utils::GetTTSText(
        TTS_RECYCLE_RETURN,
        {timeTts, Utils::GetNumberTTSText(r.usenum), recycleName(r.useitem, true), goodsTts}));
  }
  mRecycleRecordIndex = fillBars(labels, mRecycleRecordIndex);
}

std::string NpcPanel::recordTips() {
  std::string text = pageLeadIn();
  // The bar position indexes the texts directly, as in recycleTips.
  if (mRecycleRecordIndex >= 0 && mRecycleRecordIndex < static_cast<int>(mRecycleRecordTxt.size()))
    text += mRecycleRecordTxt[static_cast<std::size_t>(mRecycleRecordIndex)];
  return text;
}

// --- Dream plays -----------------------------------------------------------------------------

std::string NpcPanel::dreamPlayName(int id, bool tts) const {
  const cfg::DreamPlayCfg* play = cfg::DreamPlayCfg::Get(id);
  if (play == nullptr) return {};
  return tts ? Utils::GetTTSText(play->playName, play->playNamePinyin) : play->playName;
}

// Opens the dream plays of one service. A service other than DreamPlot is shown in the DreamTower
// stage. The list is gathered once here, and fillDreamPlays just pages through it, so the page and
// index are reset before it is drawn.
void NpcPanel::OnDreamService(int service) {
  mDreamPlayIndex = 0;
  mItemPage = 0;
  mStage = service == Service::DreamPlot ? Stage::DreamPlot : Stage::DreamTower;
  mDreamPlayList = DreamPlaysOf(service);
  fillDreamPlays();
  tips();
}

void NpcPanel::fillDreamPlays() {
  const int col = Col();
  const int count = static_cast<int>(mDreamPlayList.size());
  mItemPageNum = PageCount(count, col);
  mItemPage = std::clamp(mItemPage, 0, std::max(mItemPageNum - 1, 0));
  std::vector<std::string> labels;
  // A play without a row gives an empty label but keeps its place, so a bar still leads to the
  // right id.
  for (int i = mItemPage * col; i < std::min(count, (mItemPage + 1) * col); ++i)
    labels.push_back(dreamPlayName(mDreamPlayList[static_cast<std::size_t>(i)], false));
  mDreamPlayIndex = fillBars(labels, mDreamPlayIndex);
}

std::string NpcPanel::dreamTips() {
  std::string text = pageLeadIn();
  // mDreamPlayList covers all pages, so the page has to be worked into the index here, unlike in
  // recycleTips.
  const int i = Selected(mItemPage, mDreamPlayIndex);
  if (i >= 0 && i < static_cast<int>(mDreamPlayList.size()))
    text += dreamPlayName(mDreamPlayList[static_cast<std::size_t>(i)], true);
  return text;
}

// Asks for the start and leaves the panel as it is. OnSStartDream closes it on result 0.
void NpcPanel::OnDreamDoubleTap() {
  const int i = Selected(mItemPage, mDreamPlayIndex);
  if (i < 0 || i >= static_cast<int>(mDreamPlayList.size())) return;
  hub::Challenges().StartDream(mDreamPlayList[static_cast<std::size_t>(i)]);
}

// Result 0 closes the panel before the success text is spoken. Results 1 to 5 speak a reason and
// leave the panel open, and other values are ignored. noFinishDreamPlayId is read for result 5, to
// name the play that has to be finished first.
void NpcPanel::OnSStartDream(int result, int noFinishDreamPlayId) {
  switch (result) {
    case 0:
      HideSelf();
      Say(Utils::GetTTSText(TTS_STARTDREAM_SUCCESS));
      return;
    case 1:
      SayResult(Utils::GetTTSText(TTS_STARTDREAM_NOITEM));
      return;
    case 2:
      SayResult(Utils::GetTTSText(TTS_STARTDREAM_NOTIMES));
      return;
    case 3:
      SayResult(Utils::GetTTSText(TTS_STARTDREAM_NOOPEN));
      return;
    case 4:
      SayResult(Utils::GetTTSText(TTS_NOTENTER_DREAM_INTEAM));
      return;
    case 5:
      SayResult(
          Utils::GetTTSText(TTS_NOFINISH_PREPLAY, {dreamPlayName(noFinishDreamPlayId, true)}));
      return;
    default:
      return;
  }
}

// --- Raiding ---------------------------------------------------------------------------------

void NpcPanel::OnRaidingService() {
  // Just asks for the list. The stage changes in OnGetCanRaidingList, once the list is there.
  hub::World().GetCanRaidingList();
}

void NpcPanel::OnGetCanRaidingList() {
  // The list answers the menu's request; in another stage it is not awaited.
  if (mStage != Stage::Menu && mStage != Stage::DreamTowerRaiding) return;
  // An empty list is answered in speech and the stage is kept, so the menu is not replaced by a
  // page without entries.
  if (hub::World().CanRaidingList().empty()) {
    SayResult(Utils::GetTTSText(TTS_NO_CAN_RAIDING_DUPLICATE));
    return;
  }
  mCanRaidingIndex = 0;
  mStage = Stage::DreamTowerRaiding;
  mItemPage = 0;
  fillRaiding();
  tips();
}

// Builds the ids, the shown texts and the spoken texts side by side, then draws one page. Equal
// indexes must mean the same play in all three.
void NpcPanel::fillRaiding() {
  mCanRaidingList.clear();
  mCanRaidingListTxt.clear();
  mCanRaidingListTts.clear();
  for (int id : hub::World().CanRaidingList()) {
    const cfg::DreamPlayCfg* play = cfg::DreamPlayCfg::Get(id);
    // A skipped play is left out before anything is pushed, which keeps the three lists in step.
    // The shown list can therefore be shorter than the one the world service gives.
    if (play == nullptr || play->npcType != Service::DreamTower) continue;
    std::string txt = play->playName + Utils::GetString(TTS_RAIDING_CONSUME);
    std::string tts = Utils::GetTTSText(play->playName, play->playNamePinyin) +
                      Utils::GetTTSText(TTS_RAIDING_CONSUME);
    // The cost is added item by item between the play's name and the closing words, so a play
    // without a valid cost pair gets those two parts alone.
    for (const auto& [item, count] : CostPairs(play->raiding_cost)) {
      txt += Utils::GetString(TTS_NUMBER_ITEM, {std::to_string(count), ItemName(item, false)});
      tts += Utils::GetTTSText(TTS_NUMBER_ITEM,
                               {Utils::GetNumberTTSText(count), ItemName(item, true)});
    }
    txt += Utils::GetString(TTS_RAIDING);
    tts += Utils::GetTTSText(TTS_RAIDING);
    mCanRaidingList.push_back(id);
    mCanRaidingListTxt.push_back(txt);
    mCanRaidingListTts.push_back(tts);
  }
  const int col = Col();
  const int count = static_cast<int>(mCanRaidingList.size());
  mItemPageNum = PageCount(count, col);
  mItemPage = std::clamp(mItemPage, 0, std::max(mItemPageNum - 1, 0));
  std::vector<std::string> labels;
  for (int i = mItemPage * col; i < std::min(count, (mItemPage + 1) * col); ++i)
    labels.push_back(mCanRaidingListTxt[static_cast<std::size_t>(i)]);
  mCanRaidingIndex = fillBars(labels, mCanRaidingIndex);
}

std::string NpcPanel::raidingTips() {
  std::string text = pageLeadIn();
  // The spoken texts cover the whole list here, so the index includes the page.
  const int i = Selected(mItemPage, mCanRaidingIndex);
  if (i >= 0 && i < static_cast<int>(mCanRaidingListTts.size()))
    text += mCanRaidingListTts[static_cast<std::size_t>(i)];
  return text;
}

// Starts a raid on the selected play if the bag covers its cost. mCanControl holds back further
// taps until the outcome has been spoken.
void NpcPanel::OnRaidingDoubleTap() {
  if (!mCanControl) return;
  const int i = Selected(mItemPage, mCanRaidingIndex);
  if (i < 0 || i >= static_cast<int>(mCanRaidingList.size())) return;
  const int id = mCanRaidingList[static_cast<std::size_t>(i)];
  const cfg::DreamPlayCfg* play = cfg::DreamPlayCfg::Get(id);
  if (play == nullptr) return;
  // Cleared after the early returns, because those paths have no speech that would set it again.
  mCanControl = false;
  for (const auto& [item, count] : CostPairs(play->raiding_cost)) {
    // Owning exactly the amount needed is enough: a cost of 5 passes with 5 and fails with 4. The
    // first item that falls short ends the check, so the refusal is spoken once, and control
    // returns when that speech is over.
    if (hub::Bag().GetItemNum(item) >= count) continue;
    TTSInfoPtr info = SayResult(Utils::GetTTSText(TTS_CANNOT_RADING));
    WhenSpoken(info, [this] { mCanControl = true; });
    return;
  }
  // Control stays held after the request; OnSRaiding gives it back.
  hub::World().Rading(id);
}

// Answers a successful raid with a sound and the spoken reward, then allows the next tap once the
// speech has ended. The stage, the page and the selection are kept.
void NpcPanel::OnSRaiding() {
  ProjectUtils::PlayAudio(cfg::Consts::MOUNT_WASH_AUDIO_EFFECT);
  TTSInfoPtr info =
      SayResult(Utils::GetTTSText(TTS_RADING_SUCCEED) + hub::World().RaidingReward(true));
  WhenSpoken(info, [this] { mCanControl = true; });
}

}  // namespace npc
