/*
 * Holds the client's copy of the player's home and keeps it in step with the server. Request
 * methods check the local state first, log and return false when a rule is broken, and otherwise
 * send a message; the state itself changes in the OnS... handlers, which then often raise a
 * HomeEvent for the panels. Init builds the lookup indexes from the config tables before it joins
 * the handlers, because several handlers read those indexes. The SHome snapshot fills the rooms
 * and stores that later replies edit in place, and repeating timers count down production,
 * decoration events and the main-room upgrade. Placing, removing or upgrading a decoration also
 * moves the buddy bonus sums, so those two must change together.
 */
#include "features/home/HomeMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "config/ItemEnums.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/home/HomeNames.h"
#include "features/home/HomegamePanel.h"
#include "features/home/JailPanel.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace home::msg;

namespace home {

// The events are static members, so they exist without a HomeMgr. Those that carry a message hand
// over the server's reply as it came, failures included. OnEquipDeco, OnUnEquipDeco, OnChangeDeco,
// OnUpgradeDeco and OnStartRoomProduce carry just the reply's result code.
engine::Event<const SUpgradeMainRoomKillCD&> HomeEvent::OnUpgradeMainRoomKillCD{
    "HomeEvent.OnUpgradeMainRoomKillCD"};
engine::Event<const SUpgradeMainRoom&> HomeEvent::OnUpgradeMainRoom{"HomeEvent.OnUpgradeMainRoom"};
engine::Event<const SEnterRoom&> HomeEvent::OnEnterRoom{"HomeEvent.OnEnterRoom"};
engine::Event<const SUpgradeRoom&> HomeEvent::OnUpgradeRoom{"HomeEvent.OnUpgradeRoom"};
engine::Event<const SEnterMainRoom&> HomeEvent::OnEnterMainRoom{"HomeEvent.OnEnterMainRoom"};
engine::Event<> HomeEvent::OnLeaveHome{"HomeEvent.OnLeaveHome"};
engine::Event<const SEquipRoomDesign&> HomeEvent::OnEquipRoomDesign{"HomeEvent.OnEquipRoomDesign"};
engine::Event<const SChangeRoomDesign&> HomeEvent::OnChangeRoomDesign{
    "HomeEvent.OnChangeRoomDesign"};
engine::Event<int> HomeEvent::OnEquipDeco{"HomeEvent.OnEquipDeco"};
engine::Event<int> HomeEvent::OnUnEquipDeco{"HomeEvent.OnUnEquipDeco"};
engine::Event<int> HomeEvent::OnChangeDeco{"HomeEvent.OnChangeDeco"};
engine::Event<int> HomeEvent::OnUpgradeDeco{"HomeEvent.OnUpgradeDeco"};
// Carries the instance id of the new design, which a listener can pass to GetRoomDesignInfo: the
// design is stored before the event is raised.
engine::Event<std::int64_t> HomeEvent::OnAddRoomDesignInfo{"HomeEvent.OnAddRoomDesignInfo"};
engine::Event<> HomeEvent::OnGoOutJail{"HomeEvent.OnGoOutJail"};
engine::Event<const SSetDefendBuddy&> HomeEvent::OnSetDefendBuddy{"HomeEvent.OnSetDefendBuddy"};
engine::Event<> HomeEvent::OnUpdateDecoEvent{"HomeEvent.OnUpdateDecoEvent"};
// Carries the result, the result id and the drop of an answered decoration event. It is raised for
// a time-out too, so a listener has to look at the result.
engine::Event<int, int, const drop::msg::DropInfo&> HomeEvent::OnInteractionFinished{
    "HomeEvent.OnInteractionFinished"};
engine::Event<const SGetCanRobPlayers&> HomeEvent::OnCanRobPlayers{"HomeEvent.OnCanRobPlayers"};
engine::Event<const SRobTarget&> HomeEvent::OnRobTarget{"HomeEvent.OnRobTarget"};
engine::Event<const SSetRobTarget&> HomeEvent::OnSetRobTarget{"HomeEvent.OnSetRobTarget"};
engine::Event<> HomeEvent::OnGiveUpRobTarget{"HomeEvent.OnGiveUpRobTarget"};
engine::Event<> HomeEvent::OnRobTargetRoomInfo{"HomeEvent.OnRobTargetRoomInfo"};
engine::Event<int> HomeEvent::OnStartRoomProduce{"HomeEvent.OnStartRoomProduce"};
// Carries the new trap count, and is raised when that count has gone up; a fall changes the room
// silently.
engine::Event<int> HomeEvent::OnRoomSetTrap{"HomeEvent.OnRoomSetTrap"};
engine::Event<const SRoomHarvest&> HomeEvent::OnRoomHarvest{"HomeEvent.OnRoomHarvest"};
engine::Event<const SGetCanStealPlayers&> HomeEvent::OnGetCanStealPlayers{
    "HomeEvent.OnGetCanStealPlayers"};
engine::Event<const SEnterRoomForSteal&> HomeEvent::OnEnterRoomForSteal{
    "HomeEvent.OnEnterRoomForSteal"};
engine::Event<const SRoomSteal&> HomeEvent::OnRoomSteal{"HomeEvent.OnRoomSteal"};

// Drops the listeners of the events defined above. A newly added event needs its own line here, or
// its listeners would outlive a reset.
void HomeEvent::Reset() {
  OnUpgradeMainRoomKillCD.Clear();
  OnUpgradeMainRoom.Clear();
  OnEnterRoom.Clear();
  OnUpgradeRoom.Clear();
  OnEnterMainRoom.Clear();
  OnLeaveHome.Clear();
  OnEquipRoomDesign.Clear();
  OnChangeRoomDesign.Clear();
  OnEquipDeco.Clear();
  OnUnEquipDeco.Clear();
  OnChangeDeco.Clear();
  OnUpgradeDeco.Clear();
  OnAddRoomDesignInfo.Clear();
  OnGoOutJail.Clear();
  OnSetDefendBuddy.Clear();
  OnUpdateDecoEvent.Clear();
  OnInteractionFinished.Clear();
  OnCanRobPlayers.Clear();
  OnRobTarget.Clear();
  OnSetRobTarget.Clear();
  OnGiveUpRobTarget.Clear();
  OnRobTargetRoomInfo.Clear();
  OnStartRoomProduce.Clear();
  OnRoomSetTrap.Clear();
  OnRoomHarvest.Clear();
  OnGetCanStealPlayers.Clear();
  OnEnterRoomForSteal.Clear();
  OnRoomSteal.Clear();
}

namespace {
// Two entries in the same reset group: one clears the event listeners, the other returns the
// manager to its starting state. Both are namespace-scope constants, so they are constructed
// during static initialisation.
const engine::Resets::Entry kEventsEntry{"home::HomeEvent", engine::Resets::kFeatures,
                                         &HomeEvent::Reset};
const engine::Resets::Entry kMgrEntry{"HomeMgr", engine::Resets::kFeatures, &HomeMgr::Reset};

// The value under a path of keys in nested maps; 0 when any key is missing.
template <class M, class K, class... Ks>
int ValueAt(const M& map, const K& key, const Ks&... rest) {
  // Looks up one key and passes the inner map on with the remaining keys, so ValueAt(m, 2, 3)
  // finds m[2] and then 3 inside it. It uses find rather than [], which would insert missing keys
  // and could not work on a const map.
  auto it = map.find(key);
  if (it == map.end()) return 0;
  // The branch must be chosen at compile time: at the last key the mapped value is an int, and a
  // recursive call on it would not compile.
  if constexpr (sizeof...(rest) == 0)
    return it->second;
  else
    return ValueAt(it->second, rest...);
}

// The real time since start-up in whole seconds (truncated), the clock of the upgrade deadline.
int NowSeconds() {
  // The cast drops the fraction, so 12.9 becomes 12. UpgradeEnd and UpgradeSecondsLeft both go
  // through here, which keeps a deadline and the time measured against it on the same scale.
  return static_cast<int>(engine::Clock::RealTime());
}
}  // namespace

// Turns a remaining time from the server into a deadline on the local clock. With 90 seconds left
// at clock 1000 the deadline is 1090, and it needs no ticking down afterwards. The sum is brought
// back into 32 bits because the field that stores it is that wide.
std::int32_t HomeMgr::UpgradeEnd(std::int32_t secondsLeft) {
  return engine::ClampTo<std::int32_t>(engine::Sum(secondsLeft, NowSeconds()));
}

// The inverse of UpgradeEnd: a deadline of 1090 read at clock 1030 gives 60. Past the deadline the
// result is zero or negative, which is why upgradeCutDown tests for less than 1 and not for
// exactly 0. The 64-bit result leaves room for the difference of two 32-bit values.
std::int64_t HomeMgr::UpgradeSecondsLeft(std::int32_t upgradeEnd) {
  return engine::Sum(upgradeEnd, engine::Negated(NowSeconds()));
}

// A function-local static is built on first use. Reset assigns over this object instead of
// replacing it, so a reference obtained earlier still points at the manager.
HomeMgr& HomeMgr::Instance() {
  static HomeMgr ins;
  return ins;
}

// Can be called again: the indexes are rebuilt, the earlier handlers leave before the new ones
// join, and the production timer is replaced. Without removeHandlers a second call would overwrite
// the stored leave functions, and the first set of handlers could no longer be detached.
void HomeMgr::Init() {
  process();
  removeHandlers();
  // The server messages' handlers, in the order the home takes them; each list keeps what it
  // holds.
  leaveHandlers_ = {
      Net::JoinHandler(&HomeMgr::OnSDecoAddition),
      Net::JoinHandler(&HomeMgr::OnSHome),
      Net::JoinHandler(&HomeMgr::OnSRoomDesignInfos),
      Net::JoinHandler(&HomeMgr::OnSUpdateHomeStoreInfo),
      Net::JoinHandler(&HomeMgr::OnSUpdateRoomStoreInfo),
      Net::JoinHandler(&HomeMgr::OnSEquipRoomDesign),
      Net::JoinHandler(&HomeMgr::OnSChangeRoomDesign),
      Net::JoinHandler(&HomeMgr::OnSUpgradeRoom),
      Net::JoinHandler(&HomeMgr::OnSEquipDeco),
      Net::JoinHandler(&HomeMgr::OnSUnequipDeco),
      Net::JoinHandler(&HomeMgr::OnSChangeDeco),
      Net::JoinHandler(&HomeMgr::OnSUpgradeDeco),
      Net::JoinHandler(&HomeMgr::OnSUpgradeMainRoom),
      Net::JoinHandler(&HomeMgr::OnSEnterMainRoom),
      Net::JoinHandler(&HomeMgr::OnSEnterRoom),
      Net::JoinHandler(&HomeMgr::OnSLeaveHome),
      Net::JoinHandler(&HomeMgr::OnSUpgradeMainRoomKillCD),
      Net::JoinHandler(&HomeMgr::OnSMainRoomUpgradeComplete),
      Net::JoinHandler(&HomeMgr::OnSRoomRiped),
      Net::JoinHandler(&HomeMgr::OnSRoomHarvest),
      Net::JoinHandler(&HomeMgr::OnSRoomSetTrap),
      Net::JoinHandler(&HomeMgr::OnSGoToJail),
      Net::JoinHandler(&HomeMgr::OnSGoOutJail),
      Net::JoinHandler(&HomeMgr::OnSJailChat),
      Net::JoinHandler(&HomeMgr::OnSSetDefendBuddy),
      Net::JoinHandler(&HomeMgr::OnSInteractionSelect),
      Net::JoinHandler(&HomeMgr::OnSUpdateDecoEvent),
      Net::JoinHandler(&HomeMgr::OnSAddRoomDesignInfo),
      Net::JoinHandler(&HomeMgr::OnSGetCanRobPlayers),
      Net::JoinHandler(&HomeMgr::OnSGetRobTargetRoomInfo),
      Net::JoinHandler(&HomeMgr::OnSSetRobTarget),
      Net::JoinHandler(&HomeMgr::OnSGiveUpRobTarget),
      Net::JoinHandler(&HomeMgr::OnSRobTarget),
      Net::JoinHandler(&HomeMgr::OnSRobBattleResult),
      Net::JoinHandler(&HomeMgr::OnSGetCanStealPlayers),
      Net::JoinHandler(&HomeMgr::OnSEnterRoomForSteal),
      Net::JoinHandler(&HomeMgr::OnSHomeMap),
      Net::JoinHandler(&HomeMgr::OnSOtherRoomInfo),
      Net::JoinHandler(&HomeMgr::OnSRoomSteal),
      Net::JoinHandler(&HomeMgr::OnSProduceStateChange),
      Net::JoinHandler(&HomeMgr::OnSStartRoomProduce),
      Net::JoinHandler(&HomeMgr::OnSHomeRecord),
      Net::JoinHandler(&HomeMgr::OnSAddOperationRecord),
      Net::JoinHandler(&HomeMgr::OnSAddRobRecord),
      Net::JoinHandler(&HomeMgr::OnSAddStealRecord),
      Net::JoinHandler(&HomeMgr::OnSRemoveRoomDesignInfo),
  };
  // An id of 0 means no timer is running. The old one is cancelled first, since two timers would
  // take production time off twice per tick.
  if (produceTimeId_ != 0) TimeUtil::CancelCall(produceTimeId_);
  produceTimeId_ =
      TimeUtil::RepeatCall(1, 1, [](const std::vector<std::any>&) { Instance().produceCutDown(); });
}

// Each stored function detaches one handler when called. Clearing the list afterwards makes a
// second call harmless.
void HomeMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Puts the manager back to a freshly constructed state. Handlers and timers have to go first,
// because the final assignment overwrites the leave functions and timer ids that are needed to
// detach them.
void HomeMgr::Reset() {
  HomeMgr& ins = Instance();
  ins.removeHandlers();
  for (int id : {ins.produceTimeId_, ins.eventCutDownTimeId_, ins.cutDownTimeId_})
    if (id != 0) TimeUtil::CancelCall(id);
  // Assigning a new object drops the rooms, stores, designs, records and config indexes in one go
  // and returns the timer ids to their initial values. Init has to run again before the index
  // lookups find anything.
  ins = HomeMgr();
}

// --- Indexes -------------------------------------------------------------------------------

void HomeMgr::process() {
  // If two rooms named the same map, the later row would win, because the assignment overwrites.
  mDicMapCfgId2RoomCfgId.clear();
  if (const auto* rows = cfg::RoomCfg::GetAllList())
    for (const auto& row : *rows) mDicMapCfgId2RoomCfgId[row->mapCfgId] = row->id;

  // Points into the table's own first row, so it is valid just as long as the config keeps that
  // row. Users of this pointer test it for null, the case in which the table is empty.
  mHomeConstCfg = nullptr;
  if (const auto* rows = cfg::HomeConstCfg::GetAllList(); rows != nullptr && !rows->empty())
    mHomeConstCfg = rows->front().get();
  if (mHomeConstCfg == nullptr) engine::Log::Error("[HomeMgr.process] cfg.HomeConstCfg has no row");

  mDicRoomTypeLevel2RoomUpgradeCfgId.clear();
  mDicRoomType2MaxLevel.clear();
  if (const auto* rows = cfg::RoomUpgradeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      mDicRoomTypeLevel2RoomUpgradeCfgId[row->roomType][row->level] = row->id;
      // Keeps the highest level per room type without relying on row order. The first row of a
      // type seeds the entry, and later rows can only raise it: levels 1, 3, 2 leave 3.
      auto [it, added] = mDicRoomType2MaxLevel.try_emplace(row->roomType, row->level);
      if (!added && row->level > it->second) it->second = row->level;
    }
  }

  mDicDecoTypeQualityLevel2DecoUpgradeCfgId.clear();
  mDicDecoTypeQuality2MaxLevel.clear();
  if (const auto* rows = cfg::DecoUpgradeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      // Decorations need one key more than rooms, because costs and maximum levels differ by
      // quality as well as by type.
      mDicDecoTypeQualityLevel2DecoUpgradeCfgId[row->decoType][row->decoQuality][row->level] =
          row->id;
      auto& byQuality = mDicDecoTypeQuality2MaxLevel[row->decoType];
      // The same running maximum as for rooms, kept separately for each quality of the type.
      auto [it, added] = byQuality.try_emplace(row->decoQuality, row->level);
      if (!added && row->level > it->second) it->second = row->level;
    }
  }

  mDicDecoCfgIdLevel2DecoGainUpgradeCfgId.clear();
  if (const auto* rows = cfg::DecoGainUpgradeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      auto& byLevel = mDicDecoCfgIdLevel2DecoGainUpgradeCfgId[row->decoCfgId];
      // A decoration should have one gain row per level. try_emplace does not overwrite, so on a
      // duplicate the first row stays in use and the later one is merely logged.
      if (!byLevel.try_emplace(row->level, row->id).second)
        engine::Log::Error(
            "[HomeMgr.process] DecoGainUpgradeCfg one cfg exist same level decoGainUpgradeCfg=" +
            std::to_string(row->id));
    }
  }
}

// --- Lookups -------------------------------------------------------------------------------

bool HomeMgr::IsRoomMap(int mapCfgId) const {
  return mDicMapCfgId2RoomCfgId.count(mapCfgId) != 0;
}

bool HomeMgr::IsMainRoomMap(int mapCfgId) const {
  return mHomeConstCfg != nullptr && mHomeConstCfg->mainRoomMapCfgId == mapCfgId;
}

// Gives -1 for a map that belongs to no room, unlike the ValueAt lookups below, which give 0.
// Callers must not mix the two conventions.
int HomeMgr::GetRoomCfgIdByMapCfgId(int mapCfgId) const {
  auto it = mDicMapCfgId2RoomCfgId.find(mapCfgId);
  return it == mDicMapCfgId2RoomCfgId.end() ? -1 : it->second;
}

// A type without upgrade rows gives 0.
int HomeMgr::GetRoomUpgradeMaxLevel(int roomType) const {
  return ValueAt(mDicRoomType2MaxLevel, roomType);
}

int HomeMgr::GetDecoUpgradeMaxLevel(int decoType, int decoQuality) const {
  return ValueAt(mDicDecoTypeQuality2MaxLevel, decoType, decoQuality);
}

// Returns a row id, not the row: the caller passes it to RoomUpgradeCfg::Get and checks the result
// for null. An unknown type or level comes back as 0.
int HomeMgr::GetRoomUpgradeCfgId(int roomType, int level) const {
  return ValueAt(mDicRoomTypeLevel2RoomUpgradeCfgId, roomType, level);
}

int HomeMgr::GetDecoUpgradeCfgId(int decoType, int decoQuality, int level) const {
  return ValueAt(mDicDecoTypeQualityLevel2DecoUpgradeCfgId, decoType, decoQuality, level);
}

// The pointer leads into the live map, so writes through it change the stored room. OnSHome clears
// that map, so the pointer must not be kept across server messages.
RoomInfo* HomeMgr::GetRoomInfo(int roomCfgId) {
  auto it = mDicRoomInfos.find(roomCfgId);
  return it == mDicRoomInfos.end() ? nullptr : &it->second;
}

// Null means that the home has no store for this kind of resource, which hasRes treats as not
// being able to pay.
HomeStoreInfo* HomeMgr::GetHomeStoreInfo(int resType) {
  auto it = mDicHomeStoreInfos.find(resType);
  return it == mDicHomeStoreInfos.end() ? nullptr : &it->second;
}

// Unlike GetHomeStoreInfo this demands that the store exists: at() throws std::out_of_range when
// it does not. updateStore uses it to adjust the home-wide maximum.
HomeStoreInfo& HomeMgr::UpdateHomeStoreInfo(int resType) {
  return mDicHomeStoreInfos.at(resType);
}

RoomDesignInfo* HomeMgr::GetRoomDesignInfo(std::int64_t roomDesignInsId) {
  auto it = mDicRoomDesignInfos.find(roomDesignInsId);
  return it == mDicRoomDesignInfos.end() ? nullptr : &it->second;
}

// Gives the room's own event list, not a copy, so the caller sees later changes and can make its
// own. The last element is the current event. GetRoomDecoEvent is the copying counterpart.
std::vector<DecoEventInfo>* HomeMgr::BuddyEvents(int roomCfgId) {
  RoomInfo* room = GetRoomInfo(roomCfgId);
  return room == nullptr ? nullptr : &room->decoEventInfolist;
}

// Changes nothing; it logs an error when the room is unknown.
void HomeMgr::InitRoomScene(int roomCfgId) {
  if (GetRoomInfo(roomCfgId) == nullptr)
    engine::Log::Error("[HomeMgr.InitRoomScene] roomInfo is not exist, roomCfgId=" +
                       std::to_string(roomCfgId));
}

// Splits a comma-separated list into integers, strictly. "3, 14 ,7" gives 3, 14 and 7, since
// spaces around a number are allowed, while "3,,7" and "12x" throw std::invalid_argument. An empty
// text counts as one empty piece and throws too, and a number too large for int makes stoi throw
// std::out_of_range.
std::vector<int> HomeMgr::GetIntStringToIntList(const std::string& str) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = str.find(',', start);
    // substr takes npos as "up to the end", which covers the last piece, the one without a comma
    // behind it.
    const std::string piece = str.substr(start, comma == std::string::npos ? comma : comma - start);
    std::size_t used = 0;
    const int value = std::stoi(piece, &used);  // raises std::invalid_argument on no number
    // stoi stops at the first character that is not part of the number, so what follows has to be
    // checked by hand. The cast is needed because isspace is undefined for negative char values.
    for (std::size_t i = used; i < piece.size(); ++i)
      if (!std::isspace(static_cast<unsigned char>(piece[i])))
        throw std::invalid_argument("not an integer: " + piece);
    out.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// --- Buddy bonuses -------------------------------------------------------------------------

int HomeMgr::GetDecoGainUpgradeCfgId(int decoCfgId, int level) const {
  return ValueAt(mDicDecoCfgIdLevel2DecoGainUpgradeCfgId, decoCfgId, level);
}

// Computes the bonus sums from nothing out of the decorations now standing. It adds through
// UpdateBuddyGainProp with no old row, so the rooms must already be stored and the map must start
// empty, or existing sums would be counted twice.
void HomeMgr::rebuildBuddyGains() {
  mDicBuddyCfgIdPropType2Value.clear();
  for (const auto& [id, room] : mDicRoomInfos)
    for (const auto& [pos, deco] : room.mapDecoPos2DecoInfo)
      if (deco.decoCfgId > 0)
        if (int gain = GetDecoGainUpgradeCfgId(deco.decoCfgId, deco.level); gain != 0)
          UpdateBuddyGainProp(0, gain);
}

// Moves the per-buddy bonus sums from one gain row to another; 0 stands for no row on that side.
// If a buddy's sum for a property is 20 and a row worth 5 is replaced by one worth 8, the sum goes
// to 15 and then to 23. The old row must be one that was added earlier, otherwise the subtraction
// does not balance.
void HomeMgr::UpdateBuddyGainProp(int oldGainUpgradeCfg, int newGainUpgradeCfgId) {
  // Two nones change nothing: the sums of the other decorations stay.
  if (oldGainUpgradeCfg == 0 && newGainUpgradeCfgId == 0) return;
  if (const auto* old = cfg::DecoGainUpgradeCfg::Get(oldGainUpgradeCfg)) {
    // One row can serve several buddies, and each of them loses the same value.
    for (int buddy : GetIntStringToIntList(old->buddyCfgIdString)) {
      auto b = mDicBuddyCfgIdPropType2Value.find(buddy);
      // Nothing was ever added for this buddy, so there is nothing to take back. The error is
      // logged and the remaining buddies of the row are still handled.
      if (b == mDicBuddyCfgIdPropType2Value.end()) {
        engine::Log::Error("[HomeMgr.UpdateBuddyGainProp] exist not add prop deco, deco=" +
                           std::to_string(old->decoCfgId));
        continue;
      }
      auto p = b->second.find(old->buddyPropType);
      if (p == b->second.end()) {
        engine::Log::Error("[HomeMgr.UpdateBuddyGainProp] exist not add prop type, deco=" +
                           std::to_string(old->decoCfgId));
        continue;
      }
      p->second -= old->buddyPropValue;
      // A sum that falls to 0 or below is removed, so GetBuddyGainAllProp lists just the
      // properties that still give something.
      if (p->second < 1) b->second.erase(p);
    }
  }
  // Here [] is wanted: a missing buddy or property starts at 0 and then receives the value.
  if (const auto* row = cfg::DecoGainUpgradeCfg::Get(newGainUpgradeCfgId))
    for (int buddy : GetIntStringToIntList(row->buddyCfgIdString))
      mDicBuddyCfgIdPropType2Value[buddy][row->buddyPropType] += row->buddyPropValue;
}

// --- Snapshot and stores -------------------------------------------------------------------

void HomeMgr::OnSHome(SHome& msg) {
  mHasPlayedGame = msg.hasPlayedGame;
  mDicRoomInfos.clear();
  mDicHomeStoreInfos.clear();
  mDicBuddyCfgIdPropType2Value.clear();
  mainRoom_ = std::make_unique<MainRoomInfo>(std::move(msg.mainRoomInfo));
  for (RoomInfo& room : msg.setRoomInfos) {
    // The key is copied out before the room is moved into the map.
    const int id = room.roomCfgId;
    mDicRoomInfos.insert_or_assign(id, std::move(room));
  }
  // The event timer is started once and kept across later snapshots. Starting another one each
  // time would take several units off an event per tick.
  if (eventCutDownTimeId_ == 0)
    eventCutDownTimeId_ =
        TimeUtil::RepeatCall(1, 1, [](const std::vector<std::any>&) { Instance().eventCutDown(); });
  // The map is the working copy of the stores: later store messages and updateStore change it and
  // leave mainRoom_->setRes as it arrived.
  for (const HomeStoreInfo& store : mainRoom_->setRes)
    mDicHomeStoreInfos.insert_or_assign(store.resType, store);
  if (mainRoom_->isUpgrading) {
    // The message carries seconds left, but from here on the field holds a deadline on the local
    // clock. Code that reads upgradeLeftTime while an upgrade runs has to go through
    // UpgradeSecondsLeft.
    mainRoom_->upgradeLeftTime = UpgradeEnd(mainRoom_->upgradeLeftTime);
    startUpgradeCutDown();
  }
  // Must come after the rooms are stored, since the sums are read from their decorations.
  rebuildBuddyGains();
}

// Replaces the bag of designs. The map gives access by instance id, while designOrder_ remembers
// the order in which the designs came; both have to hold the same ids.
void HomeMgr::OnSRoomDesignInfos(SRoomDesignInfos& msg) {
  mDicRoomDesignInfos.clear();
  designOrder_.clear();
  for (RoomDesignInfo& design : msg.setRoomDesignInfo) {
    const std::int64_t id = design.instanceId;
    // insert_or_assign reports true for a new key. A repeated id therefore updates the design but
    // is not listed a second time.
    if (mDicRoomDesignInfos.insert_or_assign(id, std::move(design)).second)
      designOrder_.push_back(id);
  }
}

// Takes the design out of the map and the order list together, because the list methods below call
// at() for each id in the list and would throw on an orphan. An unknown id is ignored.
void HomeMgr::removeDesign(std::int64_t instanceId) {
  if (mDicRoomDesignInfos.erase(instanceId) != 0) std::erase(designOrder_, instanceId);
}

// Adds one design to the end of the bag. An id that is already there throws before designOrder_ is
// touched, so map and list still agree, and no event is raised.
void HomeMgr::OnSAddRoomDesignInfo(const SAddRoomDesignInfo& msg) {
  const std::int64_t id = msg.roomDesignInfo.instanceId;
  if (!mDicRoomDesignInfos.try_emplace(id, msg.roomDesignInfo).second)
    throw std::invalid_argument("[HomeMgr.OnSAddRoomDesignInfo] design already in the bag, insId=" +
                                std::to_string(id));
  designOrder_.push_back(id);
  HomeEvent::OnAddRoomDesignInfo.Raise(id);
}

void HomeMgr::OnSRemoveRoomDesignInfo(const SRemoveRoomDesignInfo& msg) {
  for (std::int64_t id : msg.roomDesignInstanceIdList) removeDesign(id);
}

// A copy in arrival order, so the caller can go through it while the bag changes.
std::vector<std::int64_t> HomeMgr::GetAllRoomDesignList() const {
  return designOrder_;
}

// Keeps arrival order. A design whose config row is missing matches no type and is left out.
std::vector<std::int64_t> HomeMgr::GetRoomDesignListforType(int type) const {
  std::vector<std::int64_t> out;
  for (std::int64_t id : designOrder_) {
    // at() relies on designOrder_ and the map holding the same ids.
    const cfg::RoomDesignCfg* row =
        cfg::RoomDesignCfg::Get(mDicRoomDesignInfos.at(id).roomDesignCfgId);
    if (row != nullptr && row->roomType == type) out.push_back(id);
  }
  return out;
}

// Lists the bag's designs that the trading rules accept, as copies. Two designs of the same kind
// both appear, because each instance is traded on its own.
std::vector<RoomDesignInfo> HomeMgr::GetCanDealRoomDesignInBag() const {
  constexpr int kDealRoomDesign = 5;  // cfg::DropType RoomDesign, the trading row's kind
  std::vector<RoomDesignInfo> out;
  for (std::int64_t id : designOrder_) {
    const RoomDesignInfo& design = mDicRoomDesignInfos.at(id);
    // Equipping one's own design takes it out of the bag, so an equipped one here is unexpected:
    // it is logged and not offered for trade.
    if (design.isEquiped) {
      engine::Log::Error("have isEquiped RoomDesignInfo in mDicRoomDesignInfos,insId=" +
                         std::to_string(id));
      continue;
    }
    if (hub::Trade().CanDeal(kDealRoomDesign, design.roomDesignCfgId)) out.push_back(design);
  }
  return out;
}

// Lists the kinds of design that can be recycled, not the single instances: three unequipped
// copies of one design give one entry. GetRoomDesignNum then tells how many there are.
std::vector<int> HomeMgr::GetRecycleRomeDesignList() const {
  std::vector<int> out;
  for (std::int64_t id : designOrder_) {
    const RoomDesignInfo& design = mDicRoomDesignInfos.at(id);
    if (design.isEquiped) continue;
    const cfg::RoomDesignCfg* row = cfg::RoomDesignCfg::Get(design.roomDesignCfgId);
    if (row == nullptr || row->recycleValue <= 0) continue;
    // A linear search keeps the entries distinct and in first-seen order, which sorting would
    // lose.
    if (std::find(out.begin(), out.end(), design.roomDesignCfgId) == out.end())
      out.push_back(design.roomDesignCfgId);
  }
  return out;
}

// Counts the unequipped designs of one kind, using the same "not equipped" rule as
// GetRecycleRomeDesignList.
int HomeMgr::GetRoomDesignNum(int romedesignCfgid) const {
  int n = 0;
  for (const auto& [id, design] : mDicRoomDesignInfos)
    if (!design.isEquiped && design.roomDesignCfgId == romedesignCfgid) ++n;
  return n;
}

// Adds up the points of the main room's level, each furnished room's design and level, and each
// placed decoration's level. A main room worth 100 and a room with design 20, level 5 and one
// decoration worth 3 give 128. It is 0 until the home function is open.
int HomeMgr::GetHomePoint() const {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Home)) return 0;
  int point = 0;
  if (mainRoom_ != nullptr)
    if (const auto* main = cfg::MainRoomUpgradeCfg::Get(mainRoom_->level)) point += main->point;
  for (const auto& [roomId, room] : mDicRoomInfos) {
    // A room without a design adds nothing at all: the loop skips its level and its decorations as
    // well.
    if (room.roomDesignInfo.instanceId < 1) continue;
    // The design row supplies the type for the upgrade lookup, so without it neither the room's
    // level nor its decorations can be counted.
    const cfg::RoomDesignCfg* design = cfg::RoomDesignCfg::Get(room.roomDesignInfo.roomDesignCfgId);
    if (design == nullptr) continue;
    point += design->point;
    if (const auto* up =
            cfg::RoomUpgradeCfg::Get(GetRoomUpgradeCfgId(design->roomType, room.level)))
      point += up->point;
    for (const auto& [pos, deco] : room.mapDecoPos2DecoInfo) {
      if (deco.decoCfgId < 1) continue;
      const cfg::DecoCfg* row = cfg::DecoCfg::Get(deco.decoCfgId);
      if (row == nullptr) continue;
      if (const auto* up =
              cfg::DecoUpgradeCfg::Get(GetDecoUpgradeCfgId(row->type, row->quality, deco.level)))
        point += up->point;
    }
  }
  return point;
}

// Tells whether adding the amount would overflow the store. With 90 of 100 held, adding 10 just
// fits and gives false, while 11 gives true. A resource without a store counts as full, and an
// amount below 1 never exceeds.
bool HomeMgr::AddSomeResIsExceedMax(int resType, std::int64_t wantAddResNumber) const {
  auto it = mDicHomeStoreInfos.find(resType);
  if (it == mDicHomeStoreInfos.end()) return true;
  if (wantAddResNumber < 1) return false;
  return it->second.max < engine::Sum(it->second.cur, wantAddResNumber);
}

// Replaces the whole store entry, or creates it if this kind of resource was not known yet.
void HomeMgr::OnSUpdateHomeStoreInfo(const SUpdateHomeStoreInfo& msg) {
  mDicHomeStoreInfos.insert_or_assign(msg.homeStoreInfo.resType, msg.homeStoreInfo);
}

// Changes the store of a single room; the home-wide entry is updated by its own message.
void HomeMgr::OnSUpdateRoomStoreInfo(const SUpdateRoomStoreInfo& msg) {
  if (RoomInfo* room = replyRoom(msg.roomCfgId, "OnSUpdateRoomStoreInfo"))
    room->roomStoreInfo = msg.roomStoreInfo;
}

// --- Countdowns ----------------------------------------------------------------------------

void HomeMgr::produceCutDown() {
  for (auto& [id, room] : mDicRoomInfos) {
    ProduceStateInfo& state = room.produceStateInfo;
    if (state.isProducing && state.leftTime > 0) --state.leftTime;
  }
}

// Counts down the current event of each room and reports its end to the server once. A lefttime of
// 2 goes to 1, then to 0, and the third tick sends the message and stores -1. As -1 matches
// neither branch, later ticks leave the event alone.
void HomeMgr::eventCutDown() {
  for (auto& [id, room] : mDicRoomInfos) {
    if (room.decoEventInfolist.empty()) continue;
    // New events are appended, so the last one is the current one; older events in the list are
    // not counted.
    DecoEventInfo& current = room.decoEventInfolist.back();
    if (current.lefttime >= 1) {
      --current.lefttime;
    } else if (current.lefttime == 0) {
      // The update for the next event arrives later through OnSUpdateDecoEvent. Setting -1 right
      // away keeps the next tick from sending the same request again.
      DecoEventEnd(id);
      current.lefttime = -1;
    }
  }
}

// Replaces a running timer instead of adding a second one. The caller stores the new deadline
// first, because the timer's check reads it from mainRoom_.
void HomeMgr::startUpgradeCutDown() {
  if (cutDownTimeId_ != 0) TimeUtil::CancelCall(cutDownTimeId_);
  cutDownTimeId_ =
      TimeUtil::RepeatCall(1, 1, [](const std::vector<std::any>&) { Instance().upgradeCutDown(); });
}

// Does nothing until the deadline is reached. It then asks the server to confirm and stops the
// timer, so one deadline leads to one request. The level and isUpgrading stay as they are until
// SMainRoomUpgradeComplete arrives.
void HomeMgr::upgradeCutDown() {
  if (mainRoom_ == nullptr || UpgradeSecondsLeft(mainRoom_->upgradeLeftTime) >= 1) return;
  OnCMainRoomUpgradeComplete();
  stopUpgradeCutDown();
}

// Setting the id to 0 afterwards matters: startUpgradeCutDown and Reset would otherwise try to
// cancel a timer that is already gone.
void HomeMgr::stopUpgradeCutDown() {
  if (cutDownTimeId_ != 0) TimeUtil::CancelCall(cutDownTimeId_);
  cutDownTimeId_ = 0;
}

// --- Main room and rooms -------------------------------------------------------------------

namespace {
// The highest main-room level: the last row's in file order (0 without rows).
int MaxMainRoomLevel() {
  const auto* rows = cfg::MainRoomUpgradeCfg::GetAllList();
  return rows == nullptr || rows->empty() ? 0 : rows->back()->level;
}
}  // namespace

// Adds the rooms an upgrade has opened; a room with a known id is overwritten. The rooms are
// moved, so afterwards they should be read from the map and not from the caller's vector.
void HomeMgr::addRooms(std::vector<RoomInfo>& rooms) {
  for (RoomInfo& room : rooms) {
    const int id = room.roomCfgId;
    mDicRoomInfos.insert_or_assign(id, std::move(room));
  }
}

// Asks to start the main-room upgrade. The caller passes the level it believes is current, and a
// mismatch is refused, so a panel showing an old level cannot start an upgrade. Further conditions
// are that no upgrade is running, that the level is not the last one and that the cost is in the
// stores.
bool HomeMgr::OnCUpgradeMainRoom(int level) {
  if (mainRoom_ == nullptr || level != mainRoom_->level) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoom] no exist this level=" + std::to_string(level));
    return false;
  }
  if (mainRoom_->isUpgrading) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoom] MainRoom.isUpgrading is true");
    return false;
  }
  if (level == MaxMainRoomLevel()) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoom] is max level=" + std::to_string(level));
    return false;
  }
  // The row of the current level holds the cost of leaving it. A missing row is refused in the
  // same way as stores that are too low.
  const cfg::MainRoomUpgradeCfg* row = cfg::MainRoomUpgradeCfg::Get(level);
  if (row == nullptr || !hasRes(row->listCostResAmount)) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoom] homeRes is not enough ");
    return false;
  }
  CUpgradeMainRoom req;
  req.curLevel = level;
  OnlineMgr::Ins().Send<SUpgradeMainRoom>(req);
  return true;
}

// Success means that the upgrade has started, not that it is done. The deadline must be set before
// the timer starts. The event is raised on failure too, so that the panel can show the result.
void HomeMgr::OnSUpgradeMainRoom(const SUpgradeMainRoom& msg) {
  if (msg.result == SUpgradeMainRoom::Success && mainRoom_ != nullptr) {
    mainRoom_->level = msg.level;
    mainRoom_->isUpgrading = true;
    mainRoom_->upgradeLeftTime = UpgradeEnd(msg.upgradeLeftTime);
    startUpgradeCutDown();
  }
  HomeEvent::OnUpgradeMainRoom.Raise(msg);
}

// Gives the price of finishing the running upgrade at once, from the remaining time. It reads the
// row of the next level: at level 4 that is row 5. Without a main room or a next row the price
// falls back to 1.
std::int64_t HomeMgr::KillCDGold() const {
  if (mainRoom_ == nullptr) return 1;
  const cfg::MainRoomUpgradeCfg* next = cfg::MainRoomUpgradeCfg::Get(mainRoom_->level + 1);
  if (next == nullptr) return 1;
  return cfg::MainRoomUpgradeCfg::CutShortGold(*next,
                                               UpgradeSecondsLeft(mainRoom_->upgradeLeftTime));
}

// Asks to finish the upgrade for gold. Level and gold are checked here against local values; the
// request carries the level but not the price, so the amount is not agreed with the server by this
// message.
bool HomeMgr::OnCUpgradeMainRoomKillCD(int level) {
  if (mainRoom_ == nullptr || level != mainRoom_->level) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoomKillCD] no exist this level=" +
                       std::to_string(level));
    return false;
  }
  const std::int64_t gold = KillCDGold();
  if (hub::Role().Gold() < gold) {
    engine::Log::Error("[HomeMgr.OnCUpgradeMainRoomKillCD] not have gold, gold=" +
                       std::to_string(gold));
    return false;
  }
  CUpgradeMainRoomKillCD req;
  req.curLevel = level;
  OnlineMgr::Ins().Send<SUpgradeMainRoomKillCD>(req);
  return true;
}

// Completes the upgrade at once: the new level, the newly opened rooms, and no deadline any more.
// The timer is stopped because it would otherwise find the cleared deadline expired and send a
// completion request. Listeners are told last, when the state is already new.
void HomeMgr::OnSUpgradeMainRoomKillCD(SUpgradeMainRoomKillCD& msg) {
  if (msg.result == SUpgradeMainRoomKillCD::Success && mainRoom_ != nullptr) {
    mainRoom_->level = msg.level;
    mainRoom_->isUpgrading = false;
    mainRoom_->upgradeLeftTime = 0;
    addRooms(msg.setNewRoomInfos);
    stopUpgradeCutDown();
  }
  HomeEvent::OnUpgradeMainRoomKillCD.Raise(msg);
}

void HomeMgr::OnCMainRoomUpgradeComplete() {
  OnlineMgr::Ins().Send(CIsMainRoomUpgradeComplete{});
}

// The confirmation asked for by upgradeCutDown. It ends the upgrade and stores the opened rooms
// but raises no event, so a view that shows the level has to read it from the manager.
void HomeMgr::OnSMainRoomUpgradeComplete(SMainRoomUpgradeComplete& msg) {
  if (mainRoom_ != nullptr) {
    mainRoom_->level = msg.newLevel;
    mainRoom_->isUpgrading = false;
    mainRoom_->upgradeLeftTime = 0;
  }
  addRooms(msg.setNewRoomInfos);
}

// Asks to upgrade one room. The room has to exist, have a design, be below the highest level of
// its type and have its cost covered by the home stores.
bool HomeMgr::UpgradeRoom(int roomCfgId) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    engine::Log::Info("[HomeMgr.UpgradeRoom] no exist this roomCfgId=" + id);
    return false;
  }
  if (!hasDesign(*room)) {
    engine::Log::Info("[HomeMgr.UpgradeRoom] this roomCfgId=" + id + "not have design");
    return false;
  }
  if (room->level == GetRoomUpgradeMaxLevel(room->roomType)) {
    engine::Log::Info("[HomeMgr.UpgradeRoom] this roomCfgId=" + id + " in max level");
    return false;
  }
  // The cost of the next step sits in the row of the room's current type and level.
  const cfg::RoomUpgradeCfg* up =
      cfg::RoomUpgradeCfg::Get(GetRoomUpgradeCfgId(room->roomType, room->level));
  // A room's cost of nothing needs no store, as the home panel checks it.
  if (up == nullptr || !hasRes(up->listCostResAmount, true)) {
    engine::Log::Info("[HomeMgr.UpgradeRoom] upgrade res not enough");
    return false;
  }
  CUpgradeRoom req;
  req.roomCfgId = roomCfgId;
  req.curLevel = room->level;
  OnlineMgr::Ins().Send<SUpgradeRoom>(req);
  return true;
}

// Applies the new level and the position it may have opened. The level has to be set before
// updateStore, which looks up the store size by the room's level.
void HomeMgr::OnSUpgradeRoom(const SUpgradeRoom& msg) {
  RoomInfo* found = nullptr;
  if (msg.result == SUpgradeRoom::Success &&
      (found = replyRoom(msg.roomCfgId, "OnSUpgradeRoom")) != nullptr) {
    RoomInfo& room = *found;
    room.level = msg.level;
    // A negative openPos means that this level opened no position. try_emplace adds an empty
    // position and leaves one that already exists, with its decoration, untouched.
    if (msg.openPos >= 0) room.mapDecoPos2DecoInfo.try_emplace(msg.openPos);
    updateStore(room);
  }
  HomeEvent::OnUpgradeRoom.Raise(msg);
}

// Refuses while the player is in a team, in a battle, or on a map that is neither a normal one nor
// a room. An unknown map is refused as well. Allowing room maps lets the player go back from a
// room to the main room.
bool HomeMgr::OnCEnterMainRoom() {
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[HomeMgr.OnCEnterMainRoom] TeamState is InTeam");
    return false;
  }
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::Role().MapCfgId());
  if (map == nullptr || (map->type != cfg::MapType::Normal && map->type != cfg::MapType::Room)) {
    engine::Log::Error("[HomeMgr.OnCEnterMainRoom] MapType is not Normal");
    return false;
  }
  if (hub::Battle().InBattle()) {
    engine::Log::Error("[HomeMgr.OnCEnterMainRoom] is InBattle");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterMainRoom>(CEnterMainRoom{});
  return true;
}

void HomeMgr::OnSEnterMainRoom(const SEnterMainRoom& msg) {
  HomeEvent::OnEnterMainRoom.Raise(msg);
}

// The same team and battle rules as for the main room, but the room must be known, and the map
// type is not checked here.
bool HomeMgr::OnCEnterRoom(int roomCfgId) {
  if (GetRoomInfo(roomCfgId) == nullptr) {
    engine::Log::Error("[HomeMgr.OnCEnterRoom] not have roomCfgId=" + std::to_string(roomCfgId));
    return false;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[HomeMgr.OnCEnterRoom] TeamState is not  NotInTeam");
    return false;
  }
  if (hub::Battle().InBattle()) {
    engine::Log::Error("[HomeMgr.OnCEnterRoom] is InBattle");
    return false;
  }
  CEnterRoom req;
  req.roomCfgId = roomCfgId;
  OnlineMgr::Ins().Send<SEnterRoom>(req);
  return true;
}

void HomeMgr::OnSEnterRoom(const SEnterRoom& msg) {
  HomeEvent::OnEnterRoom.Raise(msg);
}

void HomeMgr::OnCLeaveHome() {
  OnlineMgr::Ins().Send(CLeaveHome{});
}

void HomeMgr::OnSLeaveHome(const SLeaveHome&) {
  HomeEvent::OnLeaveHome.Raise();
}

// Lists the ids of the rooms the home has now; rooms not yet opened by the main room are not in
// the map.
std::vector<int> HomeMgr::GetRoomList() const {
  std::vector<int> out;
  for (const auto& [id, room] : mDicRoomInfos) out.push_back(id);
  return out;
}

// Without a main room the search starts from level 0.
int HomeMgr::GetOpenNewRoomLevel() const {
  return cfg::MainRoomUpgradeCfg::NextRoomOpeningLevel(mainRoom_ == nullptr ? 0 : mainRoom_->level);
}

// --- Designs and decorations ---------------------------------------------------------------

namespace {
void Refuse(const std::string& line) {
  engine::Log::Info(line);
}
}  // namespace

// Both ids must be set: one names the design owned, the other its config row. A room that fails
// this cannot take decorations or be upgraded.
bool HomeMgr::hasDesign(const RoomInfo& room) {
  return room.roomDesignInfo.instanceId >= 1 && room.roomDesignInfo.roomDesignCfgId >= 1;
}

// Checks that each cost is covered by its home store. A missing store means "cannot pay", even for
// an amount of 0, unless freeNeedsNoStore is true and such entries are skipped. The entries are
// compared one by one and nothing is deducted.
bool HomeMgr::hasRes(const std::vector<cfg::HomeResAmount>& costs, bool freeNeedsNoStore) {
  for (const cfg::HomeResAmount& cost : costs) {
    if (freeNeedsNoStore && cost.amount < 1) continue;
    const HomeStoreInfo* store = GetHomeStoreInfo(cost.resType);
    if (store == nullptr || store->cur < cost.amount) return false;
  }
  return true;
}

// Refreshes what stands at one position in the scene. The position is an index into the room's
// spot list, so it is checked against the list's size first. Callers pass 0 for a position that
// has become empty.
void HomeMgr::resetSpot(int roomCfgId, int pos, int decoCfgId) {
  const cfg::RoomCfg* row = cfg::RoomCfg::Get(roomCfgId);
  if (row == nullptr || pos < 0 || pos >= static_cast<int>(row->listSpotCfgId.size())) {
    engine::Log::Error("[HomeMgr.resetSpot] no spot for roomCfgId=" + std::to_string(roomCfgId) +
                       " pos=" + std::to_string(pos));
    return;
  }
  const int spot = row->listSpotCfgId[static_cast<std::size_t>(pos)];
  // The old spot is removed before it is added again under the same id with its new content.
  hub::World().RemoveSpot(spot);
  hub::World().AddSpot(spot, decoCfgId);
}

// Prepares a room's positions after its design changed. The old decorations lose their bonus and
// their place in the scene, then the positions of the new design are opened. The caller must have
// stored the new design first but left the old decorations in place, since both are read here.
void HomeMgr::openRoomDecoPos(RoomInfo& room) {
  for (const auto& [pos, deco] : room.mapDecoPos2DecoInfo) {
    if (deco.decoCfgId <= 0) continue;
    // The bonus is withdrawn while the decoration and its level can still be read; after the clear
    // below nothing would tell which gain row had been added.
    if (int gain = GetDecoGainUpgradeCfgId(deco.decoCfgId, deco.level); gain != 0)
      UpdateBuddyGainProp(gain, 0);
    resetSpot(room.roomCfgId, pos, 0);
  }
  room.mapDecoPos2DecoInfo.clear();
  // A position opens when the room has reached its unlock level. A room at level 3 whose design
  // has positions unlocking at 1, 3 and 5 gets the first two, both empty.
  for (const auto& [pos, info] : room.roomDesignInfo.mapDecoPosInfo)
    if (info.unlockLevel <= room.level) room.mapDecoPos2DecoInfo[pos] = DecoInfo{};
}

// Sets the size of a room's store from its level and carries the difference over to the home
// store. If the room goes from 100 to 150 and the home maximum was 300, the latter becomes 350.
// Working with the difference keeps the other rooms' shares and makes a repeated call harmless.
void HomeMgr::updateStore(RoomInfo& room) {
  const cfg::RoomCfg* row = cfg::RoomCfg::Get(room.roomCfgId);
  const cfg::RoomUpgradeCfg* up =
      cfg::RoomUpgradeCfg::Get(GetRoomUpgradeCfgId(room.roomType, room.level));
  if (row == nullptr || up == nullptr) {
    engine::Log::Error("[HomeMgr.updateStore] no row for roomCfgId=" +
                       std::to_string(room.roomCfgId));
    return;
  }
  room.roomStoreInfo.resType = row->produceResType;
  // The old maximum has to be read before it is overwritten, or the difference would always be 0.
  const std::int64_t oldMax = room.roomStoreInfo.max;
  room.roomStoreInfo.max = up->storeAmount;
  UpdateHomeStoreInfo(row->produceResType).max += room.roomStoreInfo.max - oldMax;
}

// Asks to put a design from the bag into a room. The design's config type has to match the room's
// type; a design without a config row is refused like one of the wrong type.
bool HomeMgr::EquipRoomDesign(int roomCfgId, std::int64_t roomDesignInsId) {
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.EquipRoomDesign] no exist this roomCfgId=" + std::to_string(roomCfgId));
    return false;
  }
  const RoomDesignInfo* design = GetRoomDesignInfo(roomDesignInsId);
  if (design == nullptr) {
    Refuse("[HomeMgr.EquipRoomDesign] not have this roomDesignInsId=" +
           std::to_string(roomDesignInsId));
    return false;
  }
  const cfg::RoomDesignCfg* row = cfg::RoomDesignCfg::Get(design->roomDesignCfgId);
  if (row == nullptr || row->roomType != room->roomType) {
    Refuse("[HomeMgr.EquipRoomDesign] roomType != roomDesignType");
    return false;
  }
  CEquipRoomDesign req;
  req.roomCfgId = roomCfgId;
  req.roomDesignInsId = roomDesignInsId;
  OnlineMgr::Ins().Send<SEquipRoomDesign>(req);
  return true;
}

// The design is stored first, because openRoomDecoPos reads its positions. The room's level does
// not change, but updateStore runs here as well, so that the store gets its kind of resource and
// its size.
void HomeMgr::OnSEquipRoomDesign(SEquipRoomDesign& msg) {
  RoomInfo* found = nullptr;
  if (msg.result == SEquipRoomDesign::Success &&
      (found = replyRoom(msg.roomCfgId, "OnSEquipRoomDesign")) != nullptr) {
    RoomInfo& room = *found;
    room.roomDesignInfo = msg.roomDesignInfo;
    // A design of the player's own leaves the bag now that it hangs in the room. One with another
    // owner is not looked for there.
    if (room.roomDesignInfo.ownerId == hub::Role().RoleId())
      removeDesign(room.roomDesignInfo.instanceId);
    openRoomDecoPos(room);
    updateStore(room);
  }
  HomeEvent::OnEquipRoomDesign.Raise(msg);
}

// Replaces the design of a room that already has one; without one the request is refused, and
// EquipRoomDesign is the way in. The request names both the old and the new instance.
bool HomeMgr::ChangeRoomDesign(int roomCfgId, std::int64_t newRoomDesignInsId) {
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.ChangeRoomDesign] no exist this roomCfgId=" + std::to_string(roomCfgId));
    return false;
  }
  if (room->roomDesignInfo.instanceId < 1) {
    Refuse("[HomeMgr.ChangeRoomDesign] this roomCfgId=" + std::to_string(roomCfgId) +
           " not have design");
    return false;
  }
  const RoomDesignInfo* design = GetRoomDesignInfo(newRoomDesignInsId);
  if (design == nullptr) {
    Refuse("[HomeMgr.ChangeRoomDesign] not have this roomDesignInsId=" +
           std::to_string(newRoomDesignInsId));
    return false;
  }
  const cfg::RoomDesignCfg* row = cfg::RoomDesignCfg::Get(design->roomDesignCfgId);
  if (row == nullptr || row->roomType != room->roomType) {
    Refuse("[HomeMgr.ChangeRoomDesign] roomType != roomDesignType");
    return false;
  }
  CChangeRoomDesign req;
  req.roomCfgId = roomCfgId;
  req.newRoomDesignInsId = newRoomDesignInsId;
  req.oldRoomDesignInsId = room->roomDesignInfo.instanceId;
  OnlineMgr::Ins().Send<SChangeRoomDesign>(req);
  return true;
}

// As in OnSEquipRoomDesign, the new design must be stored before the positions are opened anew.
// The store is left alone, since its size depends on the room's type and level and not on the
// design.
void HomeMgr::OnSChangeRoomDesign(SChangeRoomDesign& msg) {
  RoomInfo* found = nullptr;
  if (msg.result == SChangeRoomDesign::Success &&
      (found = replyRoom(msg.roomCfgId, "OnSChangeRoomDesign")) != nullptr) {
    RoomInfo& room = *found;
    room.roomDesignInfo = msg.newRoomDesignInfo;
    if (room.roomDesignInfo.ownerId == hub::Role().RoleId())
      removeDesign(room.roomDesignInfo.instanceId);
    openRoomDecoPos(room);
  }
  HomeEvent::OnChangeRoomDesign.Raise(msg);
}

// Asks to place a decoration on an empty position. Two maps take part: the design's mapDecoPosInfo
// says which positions exist and what type each takes, while the room's mapDecoPos2DecoInfo says
// which are open and what stands there.
bool HomeMgr::EquipDeco(int roomCfgId, int pos, int decoCfgId) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.EquipDeco] no exist this roomCfgId=" + id);
    return false;
  }
  if (!hasDesign(*room)) {
    Refuse("[HomeMgr.EquipDeco] this roomCfgId=" + id + "not have design");
    return false;
  }
  auto offered = room->roomDesignInfo.mapDecoPosInfo.find(pos);
  if (offered == room->roomDesignInfo.mapDecoPosInfo.end()) {
    Refuse("[HomeMgr.EquipDeco] this roomCfgId=" + id + "design not have this pos");
    return false;
  }
  const cfg::DecoCfg* deco = cfg::DecoCfg::Get(decoCfgId);
  if (deco == nullptr || deco->type != offered->second.decoType) {
    Refuse("[HomeMgr.EquipDeco] this room design pos decoType != decoCfgId type");
    return false;
  }
  // A position the room has not opened holds nothing the player could place on.
  auto opened = room->mapDecoPos2DecoInfo.find(pos);
  if (opened == room->mapDecoPos2DecoInfo.end() || opened->second.decoCfgId != 0) {
    Refuse("[HomeMgr.EquipDeco] this pos have deco");
    return false;
  }
  // The decoration must be in the bag; its config id serves as the item id there.
  if (hub::Bag().GetItemNum(decoCfgId) < 1) {
    Refuse("[HomeMgr.EquipDeco] not have decoCfgId=" + std::to_string(decoCfgId));
    return false;
  }
  CEquipDeco req;
  req.roomCfgId = roomCfgId;
  req.pos = pos;
  req.decoCfgId = decoCfgId;
  OnlineMgr::Ins().Send<SEquipDeco>(req);
  return true;
}

// Finds the room a reply talks about and logs an error when it is unknown, with the name of the
// calling handler in the line. Handlers call it after checking for success, so a failed reply is
// not logged as a missing room.
RoomInfo* HomeMgr::replyRoom(int roomCfgId, const char* where) {
  RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr)
    engine::Log::Error(std::string("[HomeMgr.") + where +
                       "] no roomCfgId=" + std::to_string(roomCfgId));
  return room;
}

// Finds the open position a reply talks about. An unknown room and a position that is not open
// both give null and the same log line. The pointer leads into the room's map, so the handler
// edits the decoration in place.
DecoInfo* HomeMgr::placedAt(int roomCfgId, int pos, const char* where) {
  if (RoomInfo* room = GetRoomInfo(roomCfgId)) {
    auto it = room->mapDecoPos2DecoInfo.find(pos);
    if (it != room->mapDecoPos2DecoInfo.end()) return &it->second;
  }
  engine::Log::Error(std::string("[HomeMgr.") + where + "] no position " + std::to_string(pos) +
                     " in roomCfgId=" + std::to_string(roomCfgId));
  return nullptr;
}

// A newly placed decoration starts at level 1, so the bonus added is the one of its level 1 row. A
// decoration without a gain row changes no sums. Listeners get the result whether or not anything
// was placed.
void HomeMgr::OnSEquipDeco(const SEquipDeco& msg) {
  DecoInfo* placed = nullptr;
  if (msg.result == SEquipDeco::Success &&
      (placed = placedAt(msg.roomCfgId, msg.pos, "OnSEquipDeco")) != nullptr) {
    *placed = DecoInfo{msg.decoCfgId, 1, msg.ownerId};
    resetSpot(msg.roomCfgId, msg.pos, msg.decoCfgId);
    if (int gain = GetDecoGainUpgradeCfgId(msg.decoCfgId, 1); gain != 0)
      UpdateBuddyGainProp(0, gain);
  }
  HomeEvent::OnEquipDeco.Raise(msg.result);
}

// Asks to clear a position. The request names the decoration the client believes is there, taken
// from the room's state.
bool HomeMgr::UnequipDeco(int roomCfgId, int pos) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.UnequipDeco] no exist this roomCfgId=" + id);
    return false;
  }
  if (!hasDesign(*room)) {
    Refuse("[HomeMgr.UnequipDeco] this roomCfgId=" + id + "not have design");
    return false;
  }
  auto opened = room->mapDecoPos2DecoInfo.find(pos);
  if (opened == room->mapDecoPos2DecoInfo.end()) {
    Refuse("[HomeMgr.UnequipDeco] this roomCfgId=" + id + "design not have this pos");
    return false;
  }
  CUnequipDeco req;
  req.roomCfgId = roomCfgId;
  req.pos = pos;
  req.decoCfgId = opened->second.decoCfgId;
  OnlineMgr::Ins().Send<SUnequipDeco>(req);
  return true;
}

void HomeMgr::OnSUnequipDeco(const SUnequipDeco& msg) {
  DecoInfo* placed = nullptr;
  if (msg.result == SUnequipDeco::Success &&
      (placed = placedAt(msg.roomCfgId, msg.pos, "OnSUnequipDeco")) != nullptr) {
    DecoInfo& deco = *placed;
    // The level is saved before the position is emptied, because it decides which gain row has to
    // be withdrawn.
    const int level = deco.level;
    deco = DecoInfo{};
    resetSpot(msg.roomCfgId, msg.pos, 0);
    if (int gain = GetDecoGainUpgradeCfgId(msg.decoCfgId, level); gain != 0)
      UpdateBuddyGainProp(gain, 0);
  }
  HomeEvent::OnUnEquipDeco.Raise(msg.result);
}

// Asks to replace the decoration at an open position. Unlike EquipDeco it does not ask for the
// position to be empty; the type and bag checks apply to the new decoration.
bool HomeMgr::ChangeDeco(int roomCfgId, int pos, int decoCfgId) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.ChangeDeco] no exist this roomCfgId=" + id);
    return false;
  }
  if (!hasDesign(*room)) {
    Refuse("[HomeMgr.ChangeDeco] this roomCfgId=" + id + "not have design");
    return false;
  }
  auto opened = room->mapDecoPos2DecoInfo.find(pos);
  if (opened == room->mapDecoPos2DecoInfo.end()) {
    Refuse("[HomeMgr.ChangeDeco] this roomCfgId=" + id + "design not have this pos");
    return false;
  }
  auto offered = room->roomDesignInfo.mapDecoPosInfo.find(pos);
  const cfg::DecoCfg* deco = cfg::DecoCfg::Get(decoCfgId);
  if (offered == room->roomDesignInfo.mapDecoPosInfo.end() || deco == nullptr ||
      deco->type != offered->second.decoType) {
    Refuse("[HomeMgr.ChangeDeco] this room design pos decoType != decoCfgId type");
    return false;
  }
  if (hub::Bag().GetItemNum(decoCfgId) < 1) {
    Refuse("[HomeMgr.ChangeDeco] not have decoCfgId=" + std::to_string(decoCfgId));
    return false;
  }
  CChangeDeco req;
  req.roomCfgId = roomCfgId;
  req.pos = pos;
  req.newDecoCfgId = decoCfgId;
  req.oldDecoCfgId = opened->second.decoCfgId;
  OnlineMgr::Ins().Send<SChangeDeco>(req);
  return true;
}

void HomeMgr::OnSChangeDeco(const SChangeDeco& msg) {
  DecoInfo* placed = nullptr;
  if (msg.result == SChangeDeco::Success &&
      (placed = placedAt(msg.roomCfgId, msg.pos, "OnSChangeDeco")) != nullptr) {
    DecoInfo& deco = *placed;
    // The old gain row must be found before the position is overwritten. An empty position or a
    // decoration without a row gives 0, and then the update just adds the new bonus.
    const int oldGain = GetDecoGainUpgradeCfgId(deco.decoCfgId, deco.level);
    deco = DecoInfo{msg.newDecoCfgId, 1, msg.ownerId};
    resetSpot(msg.roomCfgId, msg.pos, msg.newDecoCfgId);
    // One call withdraws the old bonus and adds that of the new decoration at level 1.
    UpdateBuddyGainProp(oldGain, GetDecoGainUpgradeCfgId(msg.newDecoCfgId, 1));
  }
  HomeEvent::OnChangeDeco.Raise(msg.result);
}

// Asks to raise a placed decoration by one level. The request carries the current level and not
// the wanted one.
bool HomeMgr::UpgradeDeco(int roomCfgId, int pos) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    Refuse("[HomeMgr.UpgradeDeco] no exist this roomCfgId=" + id);
    return false;
  }
  if (!hasDesign(*room)) {
    Refuse("[HomeMgr.UpgradeDeco] this roomCfgId=" + id + "not have design");
    return false;
  }
  auto opened = room->mapDecoPos2DecoInfo.find(pos);
  if (opened == room->mapDecoPos2DecoInfo.end()) {
    Refuse("[HomeMgr.UpgradeDeco] this roomCfgId=" + id + "design not have this pos");
    return false;
  }
  const DecoInfo& deco = opened->second;
  const cfg::DecoCfg* row = cfg::DecoCfg::Get(deco.decoCfgId);
  // An empty position has nothing to upgrade: it counts as at its highest level.
  if (row == nullptr || deco.level == GetDecoUpgradeMaxLevel(row->type, row->quality)) {
    Refuse("[HomeMgr.UpgradeDeco] this decoCfgId=" + std::to_string(deco.decoCfgId) +
           "in max level");
    return false;
  }
  const cfg::DecoUpgradeCfg* up =
      cfg::DecoUpgradeCfg::Get(GetDecoUpgradeCfgId(row->type, row->quality, deco.level));
  if (up == nullptr || !hasRes(up->listCostResAmount)) {
    Refuse("[HomeMgr.UpgradeDeco] upgrade res not enough");
    return false;
  }
  CUpgradeDeco req;
  req.roomCfgId = roomCfgId;
  req.pos = pos;
  req.curLevel = deco.level;
  OnlineMgr::Ins().Send<SUpgradeDeco>(req);
  return true;
}

// Stores the new level and swaps the bonus of the level just below for the new one: when level 4
// arrives, the level 3 row is withdrawn and the level 4 row is added.
void HomeMgr::OnSUpgradeDeco(const SUpgradeDeco& msg) {
  DecoInfo* placed = nullptr;
  if (msg.result == SUpgradeDeco::Success &&
      (placed = placedAt(msg.roomCfgId, msg.pos, "OnSUpgradeDeco")) != nullptr) {
    DecoInfo& deco = *placed;
    deco.level = msg.level;
    UpdateBuddyGainProp(GetDecoGainUpgradeCfgId(deco.decoCfgId, msg.level - 1),
                        GetDecoGainUpgradeCfgId(deco.decoCfgId, msg.level));
  }
  HomeEvent::OnUpgradeDeco.Raise(msg.result);
}

// Sorts a position into four cases: Error when the room has no design or the design lacks the
// position, NotOpen when the design has it but the room's level has not unlocked it, then Equip or
// Unequip by whether something stands there. The order matters, because "not open" has a meaning
// just for a position the design offers.
HomeMgr::DecoStage HomeMgr::GetDecoEquipStage(int roomCfgId, int pos) {
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr || room->roomDesignInfo.instanceId < 1 ||
      room->roomDesignInfo.mapDecoPosInfo.count(pos) == 0)
    return DecoStage::Error;
  auto opened = room->mapDecoPos2DecoInfo.find(pos);
  if (opened == room->mapDecoPos2DecoInfo.end()) return DecoStage::NotOpen;
  return opened->second.decoCfgId >= 1 ? DecoStage::Equip : DecoStage::Unequip;
}

// Lists the decorations in the bag that fit one type, best quality first and the smaller id first
// among equals. Ids 10, 12 and 11 with qualities 3, 5 and 5 come out as 11, 12, 10.
std::vector<int> HomeMgr::GetCanEquipDecoList(int decoType) const {
  std::vector<int> out;
  for (int id : hub::Bag().GetItemCfgIdList(cfg::ItemType::HomeDeco))
    if (const cfg::DecoCfg* row = cfg::DecoCfg::Get(id); row != nullptr && row->type == decoType)
      out.push_back(id);
  // The comparison uses the rows without a null check, because the loop above kept just ids that
  // have one.
  std::sort(out.begin(), out.end(), [](int a, int b) {
    const cfg::DecoCfg* ra = cfg::DecoCfg::Get(a);
    const cfg::DecoCfg* rb = cfg::DecoCfg::Get(b);
    if (ra->quality != rb->quality) return ra->quality > rb->quality;
    return a < b;
  });
  return out;
}

// The answer has three forms: -2 when there is no upgrade row for this type, quality and level, -1
// when the cost can be paid, and otherwise the kind of the first resource that is short. Costs
// below 1 need no store here.
int HomeMgr::DecoCanUpgrade(int decoType, int quality, int level) {
  const cfg::DecoUpgradeCfg* up =
      cfg::DecoUpgradeCfg::Get(GetDecoUpgradeCfgId(decoType, quality, level));
  if (up == nullptr) return -2;
  for (const cfg::HomeResAmount& cost : up->listCostResAmount) {
    if (cost.amount < 1) continue;
    const HomeStoreInfo* store = GetHomeStoreInfo(cost.resType);
    if (store == nullptr || store->cur < cost.amount) return cost.resType;
  }
  return -1;
}

// --- Defenders and decoration events ------------------------------------------------------

bool HomeMgr::SetSetDefendBuddy(int buddyCfgId, std::int64_t buddyOwnerId, int roomCfgId) {
  const std::vector<int> owned = hub::Buddies().GetBuddiesCfgIdList();
  if (std::find(owned.begin(), owned.end(), buddyCfgId) == owned.end()) {
    engine::Log::Error("[HomeMgr.SetSetDefendBuddy] do not have buddy, buddyCfgId=" +
                       std::to_string(buddyCfgId));
    return false;
  }
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    engine::Log::Error("[HomeMgr.SetSetDefendBuddy] do not have room, roomCfgId=" +
                       std::to_string(roomCfgId));
    return false;
  }
  if (!room->roomDesignInfo.isEquiped) {
    engine::Log::Error("[HomeMgr.SetSetDefendBuddy] not equip design, roomCfgId=" +
                       std::to_string(roomCfgId));
    return false;
  }
  if (buddyOwnerId != hub::Role().RoleId()) {
    engine::Log::Error("[HomeMgr.SetSetDefendBuddy] buddyOwnerId is not roleId, buddyOwnerId=" +
                       std::to_string(buddyOwnerId));
    return false;
  }
  for (const auto& [id, r] : mDicRoomInfos)
    if (r.homeBuddyInfo.buddyCfgId == buddyCfgId) {
      engine::Log::Error("[HomeMgr.SetSetDefendBuddy] buddy is taken, buddycfgId=" +
                         std::to_string(buddyCfgId));
      return false;
    }
  CSetDefendBuddy req;
  req.roomCfgId = roomCfgId;
  req.buddyOwnerId = buddyOwnerId;
  req.buddyCfgId = buddyCfgId;
  OnlineMgr::Ins().Send<SSetDefendBuddy>(req);
  return true;
}

void HomeMgr::OnSSetDefendBuddy(const SSetDefendBuddy& msg) {
  if (msg.result == SSetDefendBuddy::Success)
    if (RoomInfo* room = GetRoomInfo(msg.roomCfgId)) {
      // The entry is reset first, so that nothing of the previous defender remains in the fields
      // the message does not fill.
      room->homeBuddyInfo = HomeBuddyInfo{};
      room->homeBuddyInfo.buddyCfgId = msg.buddyCfgId;
      room->homeBuddyInfo.star = msg.buddyStar;
      room->homeBuddyInfo.ownerId = msg.buddyOwnerId;
    }
  HomeEvent::OnSetDefendBuddy.Raise(msg);
}

// Gives the owned buddies that are not defending a room, the same ones that would pass the "taken"
// check in SetSetDefendBuddy. The list is a copy, so erasing from it does not affect the buddies
// themselves.
std::vector<int> HomeMgr::GetBuddyList() const {
  std::vector<int> out = hub::Buddies().GetBuddiesCfgIdList();
  for (const auto& [id, room] : mDicRoomInfos) std::erase(out, room.homeBuddyInfo.buddyCfgId);
  return out;
}

// Tells the server that the room's current event has run out. eventCutDown calls it when the
// remaining time is used up.
void HomeMgr::DecoEventEnd(int roomCfgId) {
  if (GetRoomInfo(roomCfgId) == nullptr) {
    engine::Log::Info("[HomeMgr.DecoEventEnd] do not exist this roomCfgId=" +
                      std::to_string(roomCfgId));
    return;
  }
  CUpdateDecoEvent end;
  end.roomCfgId = roomCfgId;
  OnlineMgr::Ins().Send(end);
}

// Appends the room's next event, which thereby becomes the current one for the countdown and for
// BuddyInteraction.
void HomeMgr::OnSUpdateDecoEvent(const SUpdateDecoEvent& msg) {
  RoomInfo* room = GetRoomInfo(msg.roomCfgId);
  if (room == nullptr) {
    engine::Log::Info("[HomeMgr.OnSUpdateDecoEvent] do not exist this roomCfgId=" +
                      std::to_string(msg.roomCfgId));
    return;
  }
  std::vector<DecoEventInfo>& events = room->decoEventInfolist;
  // A room's first event is stored without telling the panels.
  if (events.empty()) {
    events.push_back(msg.decoEvent);
    return;
  }
  const int max = mHomeConstCfg == nullptr ? 0 : mHomeConstCfg->buddyEventMaxNumber;
  // When the list is full, the oldest event makes room, so the newest stays last. With a limit of
  // 3, events 1, 2, 3 and a new 4 become 2, 3, 4.
  if (static_cast<int>(events.size()) == max) events.erase(events.begin());
  events.push_back(msg.decoEvent);
  HomeEvent::OnUpdateDecoEvent.Raise();
}

std::vector<DecoEventInfo> HomeMgr::GetRoomDecoEvent(int roomId) const {
  auto it = mDicRoomInfos.find(roomId);
  return it == mDicRoomInfos.end() ? std::vector<DecoEventInfo>{} : it->second.decoEventInfolist;
}

// Answers the current event of a room. The id must be that of the last event in the list, so an
// answer chosen for an event that has since been replaced is refused.
bool HomeMgr::BuddyInteraction(int roomCfgId, int decoEventId, int selectIndex) {
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr || room->decoEventInfolist.empty()) {
    engine::Log::Info("[HomeMgr.Interaction] do not exist this roomCfgId=" +
                      std::to_string(roomCfgId));
    return false;
  }
  if (room->decoEventInfolist.back().decoEventId != decoEventId) {
    engine::Log::Info("[HomeMgr.Interaction] no exist this decoEvent=" +
                      std::to_string(decoEventId));
    return false;
  }
  // Only one of the event's own options answers it.
  const cfg::DecoEvent* event = cfg::DecoEvent::Get(decoEventId);
  if (event == nullptr || selectIndex < 0 ||
      selectIndex >= static_cast<int>(event->allSelect.size())) {
    engine::Log::Info("[HomeMgr.Interaction] no exist this select=" + std::to_string(selectIndex));
    return false;
  }
  CInteractionSelect req;
  req.roomCfgId = roomCfgId;
  req.decoEventId = decoEventId;
  req.selectIndex = selectIndex;
  OnlineMgr::Ins().Send<SInteractionSelect>(req);
  return true;
}

// Any result but a time-out marks the current event as answered. The event is raised in either
// case, with the result, so a view can close after a time-out too.
void HomeMgr::OnSInteractionSelect(const SInteractionSelect& msg) {
  if (msg.result != SInteractionSelect::TimeOut)
    if (RoomInfo* room = GetRoomInfo(msg.roomCfgId);
        room != nullptr && !room->decoEventInfolist.empty())
      room->decoEventInfolist.back().hadInteraction = true;
  HomeEvent::OnInteractionFinished.Raise(msg.result, msg.resultId, msg.dropInfo);
}

// --- Records and additions ----------------------------------------------------------------

void HomeMgr::OnSHomeRecord(const SHomeRecord& msg) {
  mHomeOperationRecordInfoList = msg.operationInfos;
  mHomeRobRecordInfoList = msg.robInfos;
  mHomeStealRecordInfoList = msg.stealInfos;
}

void HomeMgr::OnSAddOperationRecord(const SAddOperationRecord& msg) {
  mHomeOperationRecordInfoList.insert(mHomeOperationRecordInfoList.begin(), msg.operationRecord);
}

void HomeMgr::OnSAddRobRecord(const SAddRobRecord& msg) {
  mHomeRobRecordInfoList.insert(mHomeRobRecordInfoList.begin(), msg.robRecord);
}

void HomeMgr::OnSAddStealRecord(const SAddStealRecord& msg) {
  mHomeStealRecordInfoList.insert(mHomeStealRecordInfoList.begin(), msg.stealRecord);
}

void HomeMgr::GetDecoBuddyAddition() {
  // The summary of what stands now: each placed decoration's gain row at its level, summed by
  // property kind.
  mdicBuddyAdditions.clear();
  for (const auto& [roomId, room] : mDicRoomInfos)
    for (const auto& [pos, deco] : room.mapDecoPos2DecoInfo) {
      if (deco.decoCfgId == 0) continue;
      // The lookup gives 0 for a decoration without a gain row, and the null check then leaves it
      // out.
      const cfg::DecoGainUpgradeCfg* row =
          cfg::DecoGainUpgradeCfg::Get(GetDecoGainUpgradeCfgId(deco.decoCfgId, deco.level));
      if (row == nullptr) continue;
      // The first decoration of a property kind creates the entry, and later ones add to it: two
      // rows of 5 and 8 for the same kind give 13. These totals are per kind over the whole home,
      // while mDicBuddyCfgIdPropType2Value holds them per buddy.
      BuddyAddition& add = mdicBuddyAdditions[row->buddyPropType];
      add.buddyPropType = row->buddyPropType;
      add.buddyPropValue += row->buddyPropValue;
    }
}

// Rebuilds the summary before listing its kinds. GetBuddyAdditionInfo reads the same summary
// without refreshing it, so call this first to get current values.
std::vector<int> HomeMgr::GetDecoBuddyAddItionList() {
  GetDecoBuddyAddition();
  std::vector<int> out;
  for (const auto& [type, add] : mdicBuddyAdditions) out.push_back(type);
  return out;
}

HomeMgr::BuddyAddition HomeMgr::GetBuddyAdditionInfo(int subType) const {
  auto it = mdicBuddyAdditions.find(subType);
  return it == mdicBuddyAdditions.end() ? BuddyAddition{} : it->second;
}

// Requests the extra drops of the decorations. GetDecoAddItionList shows the previous answer until
// OnSDecoAddition has stored the new one.
void HomeMgr::GetDecoAdd() {
  OnlineMgr::Ins().Send<SDecoAddition>(CDecoAddition{});
}

void HomeMgr::OnSDecoAddition(const SDecoAddition& msg) {
  mDicAddition = msg.extraDropInfo;
}

std::vector<int> HomeMgr::GetDecoAddItionList() const {
  std::vector<int> out;
  for (const ExtraDropInfo& info : mDicAddition) out.push_back(info.type);
  return out;
}

// Gives 0 for a buddy or property without a bonus, so the value can be added without a check.
int HomeMgr::GetBuddyGainProp(int buddyCfgId, int propType) const {
  return ValueAt(mDicBuddyCfgIdPropType2Value, buddyCfgId, propType);
}

std::map<int, int> HomeMgr::GetBuddyGainAllProp(int buddyCfgId) const {
  auto b = mDicBuddyCfgIdPropType2Value.find(buddyCfgId);
  return b == mDicBuddyCfgIdPropType2Value.end() ? std::map<int, int>{} : b->second;
}

// --- Robbing ------------------------------------------------------------------------------

void HomeMgr::GetCanRobPlayers() {
  OnlineMgr::Ins().Send<SGetCanRobPlayers>(CGetCanRobPlayers{});
}

// The list is stored before the event is raised, so a listener may read it from the message or
// from the manager.
void HomeMgr::OnSGetCanRobPlayers(const SGetCanRobPlayers& msg) {
  mCanRobPlayers = msg.canRobPlayers;
  HomeEvent::OnCanRobPlayers.Raise(msg);
}

void HomeMgr::SetRobTarget(std::int64_t targetRoleId) {
  CSetRobTarget req;
  req.targetRoleId = targetRoleId;
  OnlineMgr::Ins().Send<SSetRobTarget>(req);
}

void HomeMgr::OnSSetRobTarget(const SSetRobTarget& msg) {
  HomeEvent::OnSetRobTarget.Raise(msg);
}

void HomeMgr::GetRobTargetRoomInfo() {
  OnlineMgr::Ins().Send<SGetRobTargetRoomInfo>(CGetRobTargetRoomInfo{});
}

// Stores the chosen target with its rooms, resources and remaining attempts. A role id below 1
// brings no target: the stored one is left as it is, but listeners are still told that the answer
// has come.
void HomeMgr::OnSGetRobTargetRoomInfo(const SGetRobTargetRoomInfo& msg) {
  if (msg.roleId < 1) {
    HomeEvent::OnRobTargetRoomInfo.Raise();
    return;
  }
  // The target is built completely in a local and then moved into place, so nothing of an earlier
  // target's rooms is mixed in.
  RobTargetStruct target;
  target.roleId = msg.roleId;
  target.name = msg.name;
  target.pinyin = msg.pinyin;
  target.leftRobTimes = msg.leftRobTimes;
  target.mainLevel = msg.mainRoomLevel;
  target.resType2Number = {msg.resType2Number.begin(), msg.resType2Number.end()};
  // The rooms are keyed by config id because RobTarget looks them up that way.
  for (const RobTargetRoomInfo& room : msg.roomInfos) target.roomInfo[room.roomCfgId] = room;
  mMyRobTarget = std::move(target);
  HomeEvent::OnRobTargetRoomInfo.Raise();
}

// Asks to rob one room of the stored target, so OnSGetRobTargetRoomInfo has to have filled it
// before. A defendType of -1 marks a room that cannot be robbed and is refused like an unknown
// one.
bool HomeMgr::RobTarget(int targetRoomCfgId, int buddyCfgId) {
  auto room = mMyRobTarget.roomInfo.find(targetRoomCfgId);
  if (room == mMyRobTarget.roomInfo.end() || room->second.defendType == -1) {
    engine::Log::Info("[HomeMgr.RobTarget] this room not have design");
    return false;
  }
  CRobTarget req;
  req.buddyCfgId = buddyCfgId;
  req.targetRoomCfgId = targetRoomCfgId;
  OnlineMgr::Ins().Send<SRobTarget>(req);
  return true;
}

// Uses up one attempt on the target. With 3 left it becomes 2; with 1 left, the target is cleared
// completely, and RobTarget then refuses its rooms.
void HomeMgr::countRob() {
  if (mMyRobTarget.leftRobTimes > 1)
    --mMyRobTarget.leftRobTimes;
  else
    mMyRobTarget = RobTargetStruct{};
}

void HomeMgr::OnSRobTarget(const SRobTarget& msg) {
  // Counts the attempt here when the resources came with the reply itself. A battle's attempt is
  // counted in OnSRobBattleResult.
  if (msg.result == SRobTarget::SuccessAndGetRes) countRob();
  HomeEvent::OnRobTarget.Raise(msg);
}

// An attempt is used up whether the battle was won or lost, so it is counted before the check for
// a win. A win then queues a reward view.
void HomeMgr::OnSRobBattleResult(const SRobBattleResult& msg) {
  countRob();
  if (!msg.isWin) return;
  // The text is built twice: one version for the screen with plain digits, one for speech with the
  // resource name and numbers in spoken form. Both must be extended together, as is done for the
  // extra amount below.
  std::string shown = Utils::GetString(
      TTS_ROB_NUM, {GetResTypeName(msg.resType, false), std::to_string(msg.resNumber)});
  std::string spoken = Utils::GetTTSText(
      TTS_ROB_NUM, {GetResTypeName(msg.resType, true), Utils::GetNumberTTSText(msg.resNumber)});
  if (msg.systemNumber > 0) {
    shown += Utils::GetString(TTS_BAOCANG_NUM, {std::to_string(msg.systemNumber)});
    spoken += Utils::GetTTSText(TTS_BAOCANG_NUM, {Utils::GetNumberTTSText(msg.systemNumber)});
  }
  auto reward = std::make_shared<SimpleRewardViewContext>();
  reward->rewardContext->title = Utils::GetString(TTS_ROB_MENU);
  reward->rewardContext->info = shown;
  reward->rewardContext->tts = spoken;
  // The queue can be missing, in which case the reward is not shown.
  if (ViewQueue* queue = ProjectUtils::GetViewQueue()) queue->Add(reward);
}

void HomeMgr::GiveUpRobTarget() {
  OnlineMgr::Ins().Send<SGiveUpRobTarget>(CGiveUpRobTarget{});
}

// Clears the target before telling the listeners, so that they already find none.
void HomeMgr::OnSGiveUpRobTarget(const SGiveUpRobTarget&) {
  mMyRobTarget = RobTargetStruct{};
  HomeEvent::OnGiveUpRobTarget.Raise();
}

// --- Production, traps, harvest, stealing and the jail -------------------------------------

void HomeMgr::StartProduce(int roomCfgId, int durationIndex) {
  CStartRoomProduce req;
  req.roomCfgId = roomCfgId;
  req.durationIndex = durationIndex;
  OnlineMgr::Ins().Send<SStartRoomProduce>(req);
}

// Starts from a fresh state, so that harvest values of the previous production do not remain.
// isProducing and leftTime together let produceCutDown count this room.
void HomeMgr::OnSStartRoomProduce(const SStartRoomProduce& msg) {
  if (msg.result == SStartRoomProduce::Success)
    if (RoomInfo* room = GetRoomInfo(msg.roomCfgId)) {
      room->produceStateInfo = ProduceStateInfo{};
      room->produceStateInfo.isProducing = true;
      room->produceStateInfo.durationIndex = msg.durationIndex;
      room->produceStateInfo.leftTime = msg.leftTime;
    }
  HomeEvent::OnStartRoomProduce.Raise(msg.result);
}

// The production is finished. isProducing and haveHarvest are both false and leftAmount holds the
// yield, which are the three conditions Harvest checks.
void HomeMgr::OnSRoomRiped(const SRoomRiped& msg) {
  RoomInfo* room = GetRoomInfo(msg.roomCfgId);
  if (room == nullptr) return;
  ProduceStateInfo& state = room->produceStateInfo;
  state.isProducing = false;
  state.haveHarvest = false;
  state.harvestAmount = msg.amount;
  state.leftAmount = msg.amount;
  state.durationIndex = msg.durationIndex;
  state.leftTime = 0;
}

// Replaces the whole production state with the server's, without raising an event.
void HomeMgr::OnSProduceStateChange(const SProduceStateChange& msg) {
  if (RoomInfo* room = GetRoomInfo(msg.roomCfgId)) room->produceStateInfo = msg.produceState;
}

// Asks to set traps in a furnished room. The number must be held in the bag and be positive; the
// two checks are separate, because a negative number would pass the comparison with the stock.
bool HomeMgr::SetTrap(int roomCfgId, int trapNum) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    engine::Log::Info("[HomeMgr.SetTrap] roomInfo is not exist, roomCfgId=" + id);
    return false;
  }
  if (room->roomDesignInfo.roomDesignCfgId < 1) {
    engine::Log::Info("[HomeMgr.SetTrap] no room desgin, roomCfgId=" + id);
    return false;
  }
  const std::int64_t held =
      hub::Bag().GetItemNum(mHomeConstCfg == nullptr ? 0 : mHomeConstCfg->trapItemCfgId);
  if (held < trapNum) {
    engine::Log::Info("[HomeMgr.SetTrap] do not have enough traps, roomCfgId=" + id +
                      ", curTrapNum=" + std::to_string(held));
    return false;
  }
  if (trapNum <= 0) {
    engine::Log::Info("[HomeMgr.SetTrap] illegal trap num, roomCfgId=" + id);
    return false;
  }
  CRoomSetTrap req;
  req.roomCfgId = roomCfgId;
  req.trapNum = trapNum;
  OnlineMgr::Ins().Send<SRoomSetTrap>(req);
  return true;
}

void HomeMgr::OnSRoomSetTrap(const SRoomSetTrap& msg) {
  RoomInfo* room = GetRoomInfo(msg.roomCfgId);
  if (room == nullptr) return;
  // The comparison has to be made before the stored count is overwritten.
  const bool rose = msg.trapNum > room->trapNum;
  room->trapNum = msg.trapNum;
  if (rose) HomeEvent::OnRoomSetTrap.Raise(msg.trapNum);
}

// Asks to collect a finished production. It is refused if it was collected already, is still
// running or has nothing left. The force flag is not judged here but passed on to the server.
bool HomeMgr::Harvest(int roomCfgId, bool force) {
  const std::string id = std::to_string(roomCfgId);
  const RoomInfo* room = GetRoomInfo(roomCfgId);
  if (room == nullptr) {
    engine::Log::Info("[HomeMgr.Harvest] roomInfo is not exist, roomCfgId=" + id);
    return false;
  }
  const ProduceStateInfo& state = room->produceStateInfo;
  if (state.haveHarvest) {
    engine::Log::Info("[HomeMgr.Harvest] harvest already, roomCfgId=" + id);
    return false;
  }
  if (state.isProducing) {
    engine::Log::Info("[HomeMgr.Harvest] producing, roomCfgId=" + id);
    return false;
  }
  if (state.leftAmount <= 0) {
    engine::Log::Info("[HomeMgr.Harvest] nothing left to harvest, roomCfgId=" + id);
    return false;
  }
  CRoomHarvest req;
  req.roomCfgId = roomCfgId;
  req.force = force;
  OnlineMgr::Ins().Send<SRoomHarvest>(req);
  return true;
}

// Brings the room to the state after collecting: nothing left, not producing, and -1 as "no
// duration chosen". With haveHarvest set, Harvest refuses until a new state arrives for the room.
void HomeMgr::OnSRoomHarvest(const SRoomHarvest& msg) {
  if (RoomInfo* room = GetRoomInfo(msg.roomCfgId)) {
    ProduceStateInfo& state = room->produceStateInfo;
    state.haveHarvest = true;
    state.leftAmount = 0;
    state.leftTime = 0;
    state.isProducing = false;
    state.durationIndex = -1;
  }
  HomeEvent::OnRoomHarvest.Raise(msg);
}

void HomeMgr::GetCanStealPlayers() {
  OnlineMgr::Ins().Send<SGetCanStealPlayers>(CGetCanStealPlayers{});
}

void HomeMgr::OnSGetCanStealPlayers(const SGetCanStealPlayers& msg) {
  HomeEvent::OnGetCanStealPlayers.Raise(msg);
}

void HomeMgr::EnterRoomForSteal(std::int64_t roleId, int roomId) {
  CEnterRoomForSteal req;
  req.homeRoleId = roleId;
  req.roomCfgId = roomId;
  OnlineMgr::Ins().Send<SEnterRoomForSteal>(req);
}

void HomeMgr::OnSEnterRoomForSteal(const SEnterRoomForSteal& msg) {
  HomeEvent::OnEnterRoomForSteal.Raise(msg);
}

void HomeMgr::OnSHomeMap(const SHomeMap& msg) {
  mHomeMap = HomeMap{msg.roomCfgId, msg.inOtherHome, msg.roleId, msg.otherName, msg.otherPinyin};
}

// Holds the other player's room apart from mDicRoomInfos, so visiting a home does not touch the
// player's own rooms.
void HomeMgr::OnSOtherRoomInfo(const SOtherRoomInfo& msg) {
  mStealRoomInfo = StealRoomInfo{msg.otherRoomInfo, msg.leftStealTime, msg.canStealNumber};
}

void HomeMgr::RoomSteal(std::int64_t roleId, int roomId) {
  CRoomSteal req;
  req.homeRoleId = roleId;
  req.roomCfgId = roomId;
  OnlineMgr::Ins().Send<SRoomSteal>(req);
}

// On success the gains are announced in a notice; the event is raised for every result.
void HomeMgr::OnSRoomSteal(const SRoomSteal& msg) {
  if (msg.result == SRoomSteal::GameSuccess) {
    const std::string name = GetResTypeName(msg.resType, true);
    const std::string steal = Utils::GetTTSText(TTS_STEAL);
    auto num = [](std::int64_t n) { return Utils::GetNumberTTSText(n); };
    const std::string text =
        msg.systemNumber < 1
            ? Utils::GetTTSText(TTS_NO_SYSTEM_NUMBER, {steal, num(msg.resNumber), name})
            : Utils::GetTTSText(
                  TTS_HAVE_SYSTEM_NUMBER,
                  {steal, steal, num(static_cast<std::int64_t>(msg.resNumber) + msg.systemNumber),
                   name, name, num(msg.systemNumber), name, num(msg.resNumber), name});
    if (ViewQueue* queue = ProjectUtils::GetViewQueue())
      queue->Add(std::make_shared<NoticeViewContext>(text));
  }
  HomeEvent::OnRoomSteal.Raise(msg);
}

// Notes the remaining jail time together with the clock at that moment, so JailLeftTime can work
// out the rest without a timer.
void HomeMgr::OnSGoToJail(const SGoToJail& msg) {
  jaillefttime_ = msg.leftTime;
  curtime_ = engine::Clock::RealTime();
  ViewManager::GetInstance().HideView<HomegamePanel>();
}

// The jail panel hears the release before both jail panels hide.
void HomeMgr::OnSGoOutJail(const SGoOutJail&) {
  HomeEvent::OnGoOutJail.Raise();
  ViewManager::GetInstance().HideView<JailPanel>();
  ViewManager::GetInstance().HideView<JailChatPanel>();
}

// Subtracts the whole seconds that have passed since the jail message. With 300 left at clock 50
// and a clock of 80.6 now, 30 have passed and 270 remain. The value is not cut off at 0, so it
// turns negative when the time is over.
int HomeMgr::JailLeftTime() const {
  return jaillefttime_ - static_cast<int>(engine::Clock::RealTime() - curtime_);
}

// Sends just the id of a recorded voice message. The jail's players hear it through OnSJailChat.
void HomeMgr::JailChat(const std::string& fileId) {
  CJailChat req;
  req.fileId = fileId;
  OnlineMgr::Ins().Send(req);
}

void HomeMgr::OnSJailChat(const SJailChat& msg) {
  // Heard only in the jail: a voice message that arrives elsewhere is dropped. The controller
  // plays only the voice service's own ids.
  if (mHomeConstCfg == nullptr || hub::Role().MapCfgId() != mHomeConstCfg->jailMapCfgId) return;
  if (VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController())
    voice->Play(msg.fileId);
}

// Clears what belongs to the current role: records, summaries, robbing and stealing data and the
// jail time. Rooms, stores and the bag of designs are not touched here, since OnSHome and
// OnSRoomDesignInfos replace them as a whole. Handlers, timers and config indexes also stay, so
// Init is not needed afterwards, unlike after Reset.
void HomeMgr::ClearRoleState() {
  mHomeOperationRecordInfoList.clear();
  mHomeRobRecordInfoList.clear();
  mHomeStealRecordInfoList.clear();
  mdicBuddyAdditions.clear();
  mDicAddition.clear();
  mMyRobTarget = RobTargetStruct{};
  mCanRobPlayers.clear();
  mHomeMap = HomeMap{};
  mStealRoomInfo = StealRoomInfo{};
  jaillefttime_ = 0;
  curtime_ = 0;
}

}  // namespace home
