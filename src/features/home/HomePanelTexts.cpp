// The home panel's texts: the tip spoken after every step (the state's heading on entering it or
// after an idle pause, then the selected entry with what stands behind it), the paged headings of
// the bar lists, and the figures of the home, the main room's upgrade, the rooms and the designs.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/TextTables.h"
#include "features/home/HomePanelCommon.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"

namespace home {

using namespace panel;

namespace {

using M = HomePanel::Menu;

// Lists the menus that stand for a request under way. tips() is silent in them, so a new waiting
// menu must be added here; otherwise TipText would send it to its default branch and speak a rob
// tip in the middle of the wait.
bool IsWaiting(M m) {
  switch (m) {
    case M::UpMainRoomLeveling:
    case M::EnterRoomIng:
    case M::SetBuddyIng:
    case M::GetCanRobIng:
    case M::RobIng:
    case M::WaiveRob:
    case M::SetRobIng:
    case M::GetNeighborIng:
    case M::EnterRoomForStealIng:
    case M::Useing:
      return true;
    default:
      return false;
  }
}

// Each cost ends in a comma, so the pieces can be joined directly with the text that follows.
// Amounts of 200 and 50 give the first name, 200, a comma, the second name, 50, a comma. No costs
// give an empty string.
std::string Costs(const std::vector<cfg::HomeResAmount>& costs) {
  std::string text;
  for (const cfg::HomeResAmount& c : costs)
    text += GetResTypeName(c.resType, true) + N(c.amount) + ",";
  return text;
}

// Text `id` formatted with `args`, each empty argument left out together with the separator
// ("，" or ",") after its place: a name with no text is not heard as an empty pause. The names'
// look-ups log the ids they have no text for.
std::string WithoutEmptyParts(int id, const Utils::TextArgs& args) {
  const cfg::Strings* row = cfg::Strings::Get(id);
  if (row == nullptr) return {};
  // A copy is edited, because the table row is shared and const.
  std::string format = row->content;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only the format is cut, never the argument list, so the remaining place numbers still match
    // their arguments. With argument 1 empty, "{0},{1},{2}" becomes "{0},{2}", and {2} still finds
    // the third argument.
    if (!args[i].Text().empty()) continue;
    const std::string place = "{" + std::to_string(i) + "}";
    const std::size_t at = format.find(place);
    if (at == std::string::npos) continue;
    std::size_t end = at + place.size();
    // The wide comma takes several bytes in UTF-8, so the length is measured for each separator
    // instead of assuming one character. At most one separator is removed; a place at the very end
    // of the format simply matches none.
    for (const char* separator : {"，", ","})
      if (format.compare(end, std::char_traits<char>::length(separator), separator) == 0) {
        end += std::char_traits<char>::length(separator);
        break;
      }
    format.erase(at, end - at);
  }
  return Utils::GetString(format, args);
}

}  // namespace

void HomePanel::RepeatTip() {
  // Setting the flag again brings back the headings, which TipText and PagedHead otherwise leave
  // out, so a repeated tip sounds like the first one after entering the menu.
  mFristTime = true;
  tips();
}

void HomePanel::tips() {
  if (IsWaiting(mMenu)) return;
  SpeakTip(TipText());
}

// Composes the tip for the current menu, usually as heading plus selected label plus details. It
// isn't a pure query: through PagedHead it can clear mFirstInPage, so calling it twice for one
// step may lose the page announcement.
std::string HomePanel::TipText() {
  // Both helpers give an empty string once mFristTime is off, so moving between entries speaks
  // only the entry. `colon` also sets the heading apart from the label that follows.
  auto plain = [this](int id) { return mFristTime ? T(id) : std::string(); };
  auto colon = [this](int id) { return mFristTime ? T(id) + ":" : std::string(); };
  switch (mMenu) {
    case M::Menu:
      return plain(TTS_MENU) + Label(mMenus);
    case M::HomeBag:
      return colon(TTS_HOME_BAG) + Label(mHomeBags);
    case M::GrabRes:
      // The introduction is fetched only while its entry is selected. Valid() is tested first,
      // here and in the cases below, so Selected() is not asked of a menu without a selection.
      return colon(TTS_RESOURCE) + Label(mGrabRes) +
             (mGrabRes.Valid() && mGrabRes.Selected() == GrabResType::PlayExplain
                  ? hub::Guide().GetIntro(kRobExplain)
                  : std::string());
    case M::StealRes:
      return colon(TTS_STEAL_RES) + Label(mStealRes) +
             (mStealRes.Valid() && mStealRes.Selected() == StealResMenu::PlayExplain
                  ? hub::Guide().GetIntro(kStealExplain)
                  : std::string());
    case M::LeaveMainRoom:
      return T(TTS_YET_LEAVE_MAIN_ROOM);
    case M::EquipRoom:
      return T(TTS_EQUIP_SHEJITU);
    case M::Info:
      return colon(TTS_INFO) + Label(mInfos) +
             (mInfos.Valid() ? InfoTip(mInfos.Selected()) : std::string());
    case M::MainRoom: {
      std::string text = plain(TTS_MAIN_ROOM) + Label(mMainRooms);
      // The main room's data can be absent; then only the label is spoken, without the level
      // figures.
      const msg::MainRoomInfo* main = Mgr().MainRoom();
      if (main && mMainRooms.Valid() && mMainRooms.Selected() == MainRoomType::Info)
        text += T(TTS_MAIN_ROOM_NOW_LEVEL, {N(main->level), N(Mgr().GetOpenNewRoomLevel())});
      return text;
    }
    case M::MainRoomUpLevel:
      return plain(TTS_UP_LEVEL) + Label(mMainRoomUplevels) +
             (mMainRoomUplevels.Valid() ? MainRoomUpLevelTip(mMainRoomUplevels.Selected())
                                        : std::string());
    case M::RoomList:
      return PagedHead(T(TTS_ROOM_LIST)) + RoomListTip();
    case M::HomeAttribute:
      // The heading is the label of the entry still selected in the info menu, so mInfos must keep
      // its selection while this menu is open.
      return (mFristTime ? Label(mInfos) + ":" : std::string()) + Label(mHomeAttributes);
    case M::HomeRecord:
      return PagedHead(T(TTS_HOME_OPERATION_RECORD_MENU)) + ListTip();
    case M::ChangePlan:
    case M::EquipRoomDesign:
    case M::PlanList:
      return PagedHead(T(TTS_PLAN_LIST)) + ListTip();
    case M::DecorateList:
      return PagedHead(T(TTS_DECORATE_LIST)) + ListTip();
    case M::RestsList:
      return PagedHead(T(TTS_RESTE_LIST)) + ListTip();
    // Both attribute lists share one heading, the label selected in mHomeAttributes; ListTip tells
    // them apart by mMenu.
    case M::HomeAttributeBuddy:
    case M::HomeAttiirbuteAdd:
      return PagedHead(Label(mHomeAttributes)) + ListTip();
    case M::RoomInfo: {
      // Headed by the room's own name: this is the menu of any room, not the main room's.
      const cfg::RoomCfg* room = cfg::RoomCfg::Get(mRoomInfo.roomCfgId);
      const std::string head =
          room ? Utils::GetTTSText(room->name, room->pinyin) + ":" : colon(TTS_MAIN_ROOM);
      // The room's name is worked out on each call but spoken only on the first tip, as the other
      // headings are.
      return (mFristTime ? head : std::string()) + Label(mRoomTypes) +
             (mRoomTypes.Valid() ? RoomInfoTip(mRoomTypes.Selected()) : std::string());
    }
    case M::CaoZuoMenu:
      return Label(mCaoZuos);
    case M::UseNum:
      // The hint on how to change the number comes only with the first tip, while the number
      // itself is spoken after each change.
      return plain(TTS_JIA_JIAN_TISHI) + T(TTS_USE_NUM, {N(mUseNum)});
    case M::Neighbor:
    case M::NeighborType:
    case M::HomeStealRecord:
      return StealTip();
    default:
      // Any menu without a case above ends here, so a menu added without its own case would be
      // answered by the rob texts.
      return RobTip();
  }
}

// Gives one of three results: on the first tip, the heading with the page count and current page;
// on the first tip after a page change, the page alone; otherwise nothing. The middle case clears
// mFirstInPage, so the page is not repeated while the player moves within it.
std::string HomePanel::PagedHead(const std::string& head) {
  if (mFristTime) return head + ":" + ProjectUtils::GetPageTips(mPageNum, mPage);
  if (!mFirstInPage) return {};
  mFirstInPage = false;
  return ProjectUtils::GetPageTips(mPage);
}

std::string HomePanel::ListTip() {
  const int* bar = ListBar();
  // A menu without a bar gives -1, which the bounds test in each case turns into an empty tip.
  const int at = bar ? ListIndex(*bar) : -1;
  switch (mMenu) {
    case M::HomeRecord: {
      if (at < 0 || at >= static_cast<int>(mHomeOperationRecordInfosList.size())) return {};
      const msg::HomeOperationRecordInfo& r = mHomeOperationRecordInfosList[at];
      return T(TTS_HOME_OPERATION_RECORD_INFO,
               {GetHomeOperationRecordType(r.operationType, true),
                Utils::GetOneTime(r.time, true, true), Chosen(r.content, r.contentPinyin)});
    }
    case M::ChangePlan:
    case M::EquipRoomDesign:
    case M::PlanList: {
      // The two menus that choose a design for a room read mRoomDesignList, while the plan list
      // has its own mRoomSheJiTuList. Both hold instance ids, which DesignTip resolves.
      const auto& list = mMenu == M::PlanList ? mRoomSheJiTuList : mRoomDesignList;
      if (at < 0 || at >= static_cast<int>(list.size())) return {};
      return DesignTip(list[at]);
    }
    case M::DecorateList: {
      if (at < 0 || at >= static_cast<int>(mRoomJiaJuList.size())) return {};
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(mRoomJiaJuList[at]);
      // The same id is looked up in two tables. The item row is required, as it holds the name and
      // description; the decoration row is optional and adds only type and quality.
      const cfg::DecoCfg* deco = cfg::DecoCfg::Get(mRoomJiaJuList[at]);
      if (item == nullptr) return {};
      std::string text = Utils::GetTTSText(item->name, item->namePinyin);
      if (deco != nullptr)
        text += T(TTS_DECO_TYPE, {GetDecoTypeName(deco->type, true)}) + "," +
                T(TTS_DECO_QUALITY, {GetDecoQualityName(deco->quality, true)}) + ",";
      return text + Utils::GetTTSText(item->desc, item->descPinyin);
    }
    case M::RestsList: {
      if (at < 0 || at >= static_cast<int>(mRoomZaXiangList.size())) return {};
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(mRoomZaXiangList[at]);
      if (item == nullptr) return {};
      // The list holds ids only, so the amount is asked of the bag each time and follows what the
      // player holds now.
      return Utils::GetTTSText(item->name, item->namePinyin) +
             Utils::GetTTSText(item->desc, item->descPinyin) +
             T(TTS_ZAXIANG_NUM, {N(hub::Bag().GetItemNum(mRoomZaXiangList[at]))});
    }
    case M::HomeAttributeBuddy: {
      if (at < 0 || at >= static_cast<int>(mDecoBuddyAddItionList.size())) return {};
      const int type = mDecoBuddyAddItionList[at];
      // The value is stored in hundredths: 250 is spoken from 2.5. Dividing by 100.0 rather than
      // 100 keeps the fraction.
      return T(TTS_ADD_BUDDY,
               {GetBuddyPropType(type, true),
                Utils::GetNumberTTSText(
                    Decimal(Mgr().GetBuddyAdditionInfo(type).buddyPropValue / 100.0), false)});
    }
    case M::HomeAttiirbuteAdd: {
      if (at < 0 || at >= static_cast<int>(mDecoAddItionList.size())) return {};
      // The bonuses are matched to mDecoAddItionList by position, not by type, so both must keep
      // the same order. Where the manager's list is shorter, a default entry stands in and the row
      // is still spoken.
      const std::vector<msg::ExtraDropInfo>& adds = Mgr().GetAdditionInfo(0);
      const msg::ExtraDropInfo e =
          at < static_cast<int>(adds.size()) ? adds[at] : msg::ExtraDropInfo{};
      // The two figures have different scales: the probability is divided by 100, the multiplier
      // by 10000.0, so 15000 is spoken from 1.5.
      return T(TTS_ADD_DECO, {GetExtraDropType(mDecoAddItionList[at], true), N(e.extraProb / 100),
                              Utils::GetNumberTTSText(Decimal(e.extraDropMul / 10000.0), false)});
    }
    default:
      return {};
  }
}

std::string HomePanel::DesignTip(std::int64_t instanceId) {
  const msg::RoomDesignInfo* d = Mgr().GetRoomDesignInfo(instanceId);
  // A missing design leaves the row null too, so the single test below covers both and `d` may be
  // used after it.
  const cfg::RoomDesignCfg* row = d ? cfg::RoomDesignCfg::Get(d->roomDesignCfgId) : nullptr;
  if (row == nullptr) return {};
  std::string text =
      Utils::GetTTSText(row->name, row->pinyin) +
      T(TTS_ROOMDESIGN_DESCRIBE, {N(static_cast<std::int64_t>(d->mapDecoPosInfo.size()))});
  // One phrase for each place, so a kind used twice is heard twice; RoomInfoTip's attribute entry
  // counts the kinds instead.
  for (const auto& [key, pos] : d->mapDecoPosInfo)
    text += T(TTS_ROOMDESIGN_DECOTYPE, {GetDecoTypeName(pos.decoType, true)});
  return text;
}

// Only the room count and the resources have figures; the other entries give an empty tip and are
// heard by their label alone.
std::string HomePanel::InfoTip(InfoType entry) const {
  if (entry == InfoType::RoomNum)
    return T(TTS_INFO_ROOM_NUM, {N(static_cast<std::int64_t>(Mgr().GetRoomList().size())),
                                 N(Mgr().GetOpenNewRoomLevel())});
  if (entry != InfoType::ResNum) return {};
  std::string list;
  // Tells "no store at all" from "stores that are empty": a store with 0 in it still counts and is
  // spoken with its 0.
  bool any = false;
  for (int t = 0; t <= 3; ++t) {
    const msg::HomeStoreInfo* store = Mgr().GetHomeStoreInfo(t);
    // A resource type without a store is left out of the list, not spoken as zero.
    if (store == nullptr) continue;
    any = true;
    list += GetResTypeName(t, true) + N(store->cur) + ",";
  }
  return T(any ? TTS_NOW_HAVE : TTS_NO_HAVE_RES) + list;
}

// Speaks the upgrade's state for the selected way of paying. A running upgrade is handled first
// and returns, so the costs further down are heard only when none is under way.
std::string HomePanel::MainRoomUpLevelTip(MainRoomUplevelType entry) const {
  const msg::MainRoomInfo* main = Mgr().MainRoom();
  if (main == nullptr) return {};
  const int level = main->level;
  // Null when the table has no row above the current level. The branch for a running upgrade must
  // therefore allow for it, as the maximum level is tested only afterwards.
  const cfg::MainRoomUpgradeCfg* next = cfg::MainRoomUpgradeCfg::Get(level + 1);
  if (main->isUpgrading) {
    const std::int64_t left = HomeMgr::UpgradeSecondsLeft(main->upgradeLeftTime);
    // The time has run out but the upgrade is still marked as running: the resource entry
    // announces the level reached and its rewards, while the other entries go on to the progress
    // text.
    if (entry == MainRoomUplevelType::ResLevel && left < 1)
      return T(TTS_UPGRADE_SUCCESS, {N(level + 1)}) + Rewards(next);
    std::string text = T(TTS_MAIN_ROOM_UP_LEVEL_ING, {N(level), Duration(left)});
    if (entry == MainRoomUplevelType::GoldLevel) {
      // The gold to finish now is the share of time left times the full price, rounded down. With
      // 900 of 3600 seconds left and a price of 50, 0.25 * 50 = 12.5 gives 12. The cast to double
      // matters, since whole-number division would give 0 for any time shorter than the full one.
      // Testing costTime first avoids dividing by zero.
      const std::int64_t gold = next && next->costTime > 0 && left > 0
                                    ? static_cast<std::int64_t>(static_cast<double>(left) /
                                                                next->costTime * next->costGold)
                                    : 0;
      text += T(TTS_COST_GOLD, {N(gold)});
    }
    return text;
  }
  if (next == nullptr) return T(TTS_MAINROOM_MAX_LEVEL);
  std::string text = T(TTS_MAIN_ROOM_UP_LEVEL, {N(level)});
  if (entry == MainRoomUplevelType::ResLevel) {
    // The resources are those the double tap checks: the current level's row names what an
    // upgrade from it costs; the next level's row its time.
    const cfg::MainRoomUpgradeCfg* row = cfg::MainRoomUpgradeCfg::Get(level);
    // At level 3 the amounts come from row 3 and the time below from row 4. If row 3 is missing,
    // the amounts are left out and the time is still spoken.
    if (row != nullptr) text += Costs(row->listCostResAmount);
    return text + T(TTS_MAIN_ROOM_UP_LEVEL_2, {Duration(next->costTime)});
  }
  return text + Costs(next->listCostResAmount) +
         T(TTS_MAIN_ROOM_UP_LEVEL_COST_GOLD, {N(next->costGold)});
}

// Adds detail as far as the data reaches: the name from the table, then the level, then the
// production state. Each missing piece ends the tip or skips its part, without hiding what is
// already known.
std::string HomePanel::RoomListTip() const {
  const int at = ListIndex(mRoomIndex);
  if (at < 0 || at >= static_cast<int>(mRoomList.size())) return {};
  const cfg::RoomCfg* row = cfg::RoomCfg::Get(mRoomList[at]);
  if (row == nullptr) return {};
  std::string text = Utils::GetTTSText(row->name, row->pinyin);
  // A listed room the manager has no details for is spoken by its name alone.
  const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomList[at]);
  if (room == nullptr) return text;
  // An instance id below 1 means the room has no design. The type then comes from the room's row,
  // and no production state follows.
  if (room->roomDesignInfo.instanceId < 1)
    return text + T(TTS_NO_DESIGN_MENU, {GetRoomTypeName(row->roomType, true), N(room->level)});
  // If the design's row is missing, its quality, type and the room's level are skipped, but the
  // production state is still spoken.
  const cfg::RoomDesignCfg* design = cfg::RoomDesignCfg::Get(room->roomDesignInfo.roomDesignCfgId);
  if (design != nullptr)
    text += T(TTS_ROOM_MENU, {GetDesignQualityName(design->roomQuality, true),
                              GetRoomTypeName(design->roomType, true), N(room->level)});
  const msg::ProduceStateInfo& p = room->produceStateInfo;
  return text + T(p.isProducing   ? TTS_SHENGCHANGZHONG
                  : p.haveHarvest ? TTS_WEI_SHENGCHAN
                                  : TTS_WEI_SHOUQU);
}

// The order of the tests matters: the entry for going in needs no figures, and after it a room
// without an equipped design gives the same notice for every remaining entry, so the cases below
// can count on a design being equipped.
std::string HomePanel::RoomInfoTip(RoomType entry) const {
  if (entry == RoomType::Into) return {};
  if (!mRoomInfo.roomDesignInfo.isEquiped) return T(TTS_NO_SHEJITU);
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(mRoomInfo.roomCfgId);
  if (room == nullptr) return {};
  const int level = mRoomInfo.level;
  // The upgrade row for the current level, which may be missing; the cases that use it fall back
  // to 0 or to an empty name.
  const cfg::RoomUpgradeCfg* now =
      cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, level));
  switch (entry) {
    case RoomType::UpLevel: {
      std::string text = T(TTS_ROOM_SHENGJI, {N(level)});
      // At the highest level there is no next row, so the costs are left out and only the opening
      // and closing texts are heard.
      if (const cfg::RoomUpgradeCfg* next =
              cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, level + 1)))
        for (const cfg::HomeResAmount& c : next->listCostResAmount)
          text += T(TTS_ROOM_JIBEN_XINXI_TWO, {GetResTypeName(c.resType, true), N(c.amount)});
      return text + T(TTS_ROOM_SHENGJI_TWO);
    }
    case RoomType::Store:
      return T(TTS_ROOM_CANGKU, {N(mRoomInfo.roomStoreInfo.max), N(mRoomInfo.roomStoreInfo.cur),
                                 N(now ? now->storeProtectAmount : 0)});
    case RoomType::Attribute: {
      const cfg::RoomDesignCfg* design =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      // Quality and resource names can be empty here, so their places are cut from the format. The
      // order of the arguments must match the numbered places in the text.
      std::string text = WithoutEmptyParts(
          TTS_ROOM_JIBEN_XINXI,
          {Utils::GetTTSText(room->name, room->pinyin),
           design ? GetRoomTypeQualityName(design->roomQuality, true) : std::string(), N(level),
           N(Mgr().GetRoomUpgradeMaxLevel(room->roomType)),
           now ? GetResTypeName(now->produceResType, true) : std::string(),
           GetRoomTypeName(room->roomType, true)});
      // The design's places counted by kind, in the order each kind first comes.
      std::vector<std::pair<int, int>> kinds;
      for (const auto& place : mRoomInfo.roomDesignInfo.mapDecoPosInfo) {
        const int decoType = place.second.decoType;
        // A plain search through the pairs keeps the kinds in order of first appearance, which a
        // sorted map would lose. Places of kinds 5, 2, 5 become (5, 2) and (2, 1), so kind 5 is
        // spoken first with a count of 2.
        auto it = std::find_if(kinds.begin(), kinds.end(),
                               [decoType](const auto& k) { return k.first == decoType; });
        if (it == kinds.end())
          kinds.emplace_back(decoType, 1);
        else
          ++it->second;
      }
      for (const auto& [kind, count] : kinds)
        text += T(TTS_ROOM_JIBEN_XINXI_TWO, {GetDecoTypeName(kind, true), N(count)});
      return text;
    }
    case RoomType::ChangePlan: {
      // While the room is producing, this notice replaces the design's description.
      if (mRoomInfo.produceStateInfo.isProducing) return T(TTS_ROOM_NO_SHEJITU);
      const cfg::RoomDesignCfg* design =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      // The design is named as the player's: no spouse's name is known to the home.
      return T(TTS_ROOM_SHEJITU,
               {Chosen(hub::Role().Name(), hub::Role().NamePinyin()),
                design ? GetDesignQualityName(design->roomQuality, true) : std::string(),
                design ? GetRoomTypeName(design->roomType, true) : std::string()});
    }
    default:
      return {};
  }
}
}  // namespace home
